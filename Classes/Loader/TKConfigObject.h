// The game's configuration reply object: hands the reply's "CustomConfig" to the game constants.
#pragma once

#include "virtual_goods/loader/VGConfigObject.h"

class TKConfigObject : public VGConfigObject {
 public:
  TKConfigObject() = default;
  void populateCustomObj(KWMap* reply) override;
};
