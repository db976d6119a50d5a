// TKGiftManager: the player's received gifts and the boxes they put on the farm; one per game
// state. Here so far: the two calls of the gift box sprite, which leave a trace, and taking the
// server's gift boxes (kept as read); gift models, placing boxes and opening them are not built
// yet.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class TKGiftManager : public KWObject {
 public:
  // The box of the gift with that client id was tapped.
  void handleGiftBoxTapped(const std::string& clientId);
  // A box left the farm.
  void handleGiftBoxRemoved();

  // Completes the gift purchase that waited for vouchers. No purchase is kept pending yet, so
  // there is nothing to complete.
  void handlePurchaseForPendingGift() {}

  // Takes the server's gift boxes; false for a null or empty array.
  bool loadFromServer(KWArray* giftBoxes);
  KWArray* getServerGiftBoxes() const { return m_giftBoxes.get(); }

 private:
  KWRef<KWArray> m_giftBoxes;
};
