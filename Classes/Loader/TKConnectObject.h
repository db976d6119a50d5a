// The game's connect reply object: loads the player's game state from the reply.
#pragma once

#include "virtual_goods/loader/VGConnectObject.h"

class TKConnectObject : public VGConnectObject {
 public:
  TKConnectObject() = default;
  // True when the game state loaded from the reply.
  bool populateCustomObj(KWMap* reply) override;
};
