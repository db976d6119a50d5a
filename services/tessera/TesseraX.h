// TesseraX: the game's entry to the partner services SDK. For now it carries the SDK's purchase
// calls, which the purchase bridge uses when the partner SDK is switched on, and the start of the
// player's membership; the SDK's purchase results go straight to the purchase bridge
// (TesseraBridge.cpp).
#pragma once

#include <string>

class TesseraX {
 public:
  // Made on first use.
  static TesseraX* sharedInstance();
  // Drops the shared instance; the next call makes a fresh one (see TKSingletons).
  static void purgeSharedInstance();

  // The SDK starts buying the product; the outcome comes back through its purchase callbacks.
  void buyProduct(const std::string& productId);
  // The SDK clears its pending-buy marker.
  void removePending();
  // The SDK consumes its pending purchases; each comes back through its purchase callbacks.
  void consumePendingItem();
  // The SDK starts the player's membership with the invite code (after the social login: the
  // player's own code and true).
  void initializeTesseraMembership(const std::string& inviteCode, bool flag);

 private:
  TesseraX() = default;
};
