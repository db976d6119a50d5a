// TesseraX: the game's entry to the partner services SDK. Here so far: the start of the player's
// membership after the social login.
#pragma once

#include <string>

class TesseraX {
 public:
  // Made on first use, never destroyed.
  static TesseraX* sharedInstance();

  // The SDK starts the player's membership with the invite code.
  void initializeTesseraMembership(const std::string& inviteCode, bool flag);

 private:
  TesseraX() = default;
};
