// TKRacoon: the raccoon of the daily-login card game. Here so far: the node the layout reader makes
// (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "engine/Layer.h"

class TKRacoon : public engine::Layer {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKRacoon* create();
  bool init() override;
};
