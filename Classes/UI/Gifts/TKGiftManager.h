// TKGiftManager: the player's received gifts and the boxes they put on the farm; one per game
// state. Here so far: the two calls of the gift box sprite, which leave a trace, taking the
// server's gift boxes (kept as read) and the postman's delivery of one box: the postman is made
// and held, reads the box being delivered, has it placed and reports his leaving.
// Not built yet: gift models read from the server, the list of boxes waiting for a delivery spot
// (so the postman is not called again for a next box), opening boxes and the gift catalogue.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

class TKGiftModel;
class TKPostManUI;

class TKGiftManager : public KWObject {
 public:
  TKGiftManager();
  ~TKGiftManager() override;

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

  // ---- delivery by the postman ----
  // A delivery is under way: lets go of the previous postman, makes a new one, holds him and
  // starts his walk in.
  void callPostManToDeliverGifts();
  // The box the postman brings now (its location is the point chosen for it), or none.
  TKGiftModel* getPlaceAbleGiftModel() const { return m_placeableGift.get(); }
  // The box the next postman brings (retained), or none.
  void setPlaceAbleGiftModel(TKGiftModel* gift);
  // Puts the box being delivered onto the farm at its point and forgets it; nothing without one.
  void placeGiftNearHome();
  // The postman has left: the delivery is over and its box forgotten.
  void handlePostManLeavingFarm();
  bool isPostManBusy() const { return m_postManBusy; }
  // The postman of the current or last delivery, or none.
  TKPostManUI* getPostMan() const { return m_postMan.get(); }

 private:
  KWRef<KWArray> m_giftBoxes;
  bool m_postManBusy = false;
  engine::RefPtr<TKPostManUI> m_postMan;
  // Held while the postman brings it, so it cannot go before he puts it down.
  KWRef<TKGiftModel> m_placeableGift;
};
