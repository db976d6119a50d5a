// TKGiftManager: the player's received gifts and the boxes they put on the farm; one per game
// state. Here so far: the two calls of the gift box sprite, which leave a trace; the gift list,
// placing boxes and opening them are not built yet.
#pragma once

#include <string>

#include "KWObject.h"

class TKGiftManager : public KWObject {
 public:
  // The box of the gift with that client id was tapped.
  void handleGiftBoxTapped(const std::string& clientId);
  // A box left the farm.
  void handleGiftBoxRemoved();
};
