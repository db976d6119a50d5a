// TKGiftManager: the gifts on offer (catalogue "2_9"), the gift boxes of one farm, their delivery
// by the walking postman to the two spots beside the home, opening a box (gems and one random
// content, the opening picture) and collecting it, and the new-gift-cards badge. One per game
// state; callers reach it through TKGameState::getGiftManager.
#pragma once

#include <string>

#include "Classes/Farm/GridPoint.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

class TKGiftModel;
class TKPostManUI;
class TKVGGiftCatalogItem;

class TKGiftManager : public KWObject {
 public:
  // The delivery spots, tried in this order.
  static constexpr GridPoint kFirstSpot{18, 16};
  static constexpr GridPoint kSecondSpot{19, 16};

  // Reads the new-gift-card state from "voucher_count", then the catalogue.
  TKGiftManager();
  ~TKGiftManager() override;

  // ---- catalogue ----
  // Fills the catalogue list from category "2_9" by display order, unless it is there already.
  // The lookups below call it too: a manager made before the stores were read finds them later.
  void loadGiftMeta();
  // Drops the catalogue list and fills it again (after a language change).
  void reloadGiftMeta();
  // A new array (the caller releases it) of the gifts on offer at this version and server time;
  // empty without a catalogue.
  KWArray* getAvailableGiftsR();
  // The first catalogue gift with that key, or none.
  TKVGGiftCatalogItem* getGiftItemForKey(const std::string& key);

  // ---- boxes ----
  // Replaces the box list with the stored boxes; false (and no list) for an empty or null array.
  // Entries without "cid" or "meta_id", with a cid that is not a decimal number or repeating an
  // earlier cid are skipped with a log line; a cell off the farm counts as undelivered.
  bool loadFromServer(KWArray* giftBoxes);
  // The first box with that client id and its index; none and -1 when absent.
  TKGiftModel* getGiftModelForKey(const std::string& clientId, int& index) const;
  // The greatest client id of the list; 0 without boxes.
  int getGiftModelMaxCount() const;
  KWArray* getGiftBoxes() const { return m_giftBoxes.get(); }

  // ---- buying ----
  // A new box for the gift (vouchers already taken), then a delivery if one can start.
  void handleGiftPurchase(TKVGGiftCatalogItem* gift);
  // The gift that waits for the missing vouchers to be bought.
  void setPendingGiftItem(TKVGGiftCatalogItem* gift);
  TKVGGiftCatalogItem* getPendingGiftItem() const { return m_pendingGift.get(); }
  // Buys the waiting gift, if any, and forgets it.
  void handlePurchaseForPendingGift();

  // ---- delivery by the postman ----
  // Starts the next delivery when the postman is idle, a spot is free and a box waits.
  void callPostManIfGiftsPending();
  // A delivery is under way: lets go of the previous postman, makes a new one, holds him and
  // starts his walk in.
  void callPostManToDeliverGifts();
  // The box the postman brings now (its location is the spot chosen for it), or none.
  TKGiftModel* getPlaceAbleGiftModel() const { return m_placeableGift.get(); }
  void setPlaceAbleGiftModel(TKGiftModel* gift);
  // Puts the box being delivered onto the farm at its spot and forgets it; nothing without one.
  void placeGiftNearHome();
  // The postman has left: the delivery is over; the next one may start.
  void handlePostManLeavingFarm();
  // Puts every delivered box of the list on the farm, then starts a delivery if one can start.
  void placeAlreadyRecievedGiftBoxes();
  bool isPostManBusy() const { return m_postManBusy; }
  // The postman of the current or last delivery, or none.
  TKPostManUI* getPostMan() const { return m_postMan.get(); }

  // ---- opening and collecting ----
  // The box with that client id was tapped: it opens (rewards granted, picture shown).
  void handleGiftBoxTapped(const std::string& clientId);
  // Grants the gift's gems and one random content and shows the opening picture at the cell.
  void awardGiftItemForMetaId(const std::string& metaId, GridPoint at);
  // The opening picture was touched: the rewards fly to the HUD and the box leaves the farm.
  void handleGiftAnimationTapped(GridPoint at);
  void playAwardAnimationEffect(const std::string& itemKey, int gems, int quantity, GridPoint at);
  // Takes the gift box sprite at the cell off the farm; nothing when no box stands there.
  void removeGiftBoxFromGrid(GridPoint at);
  // A box left the farm: the next delivery may start.
  void handleGiftBoxRemoved();
  int getLastGems() const { return m_lastGems; }
  int getLastQuantity() const { return m_lastQuantity; }
  std::string getItemKey() const { return m_lastItemKey; }

  // ---- new gift cards ----
  void setAnyNewGiftCard(bool any) { m_anyNewGiftCard = any; }
  bool isAnyNewGiftCard() const { return m_anyNewGiftCard; }
  void setNewGiftCardCount(int count) { m_newGiftCardCount = count; }
  int getNewGiftCardCount() const { return m_newGiftCardCount; }
  // Shows or hides the badge on the gift catalogue object.
  void addBlinkingSpriteOnPosition();
  void removeBlinkingSprite();

 private:
  // The first free delivery spot, or (-99, -99).
  static GridPoint freeDeliverySpot();
  void grantContent(const std::string& itemKey, int type, int quantity);
  void showOpeningPicture(const std::string& itemKey, GridPoint at);

  int m_lastGems = -1;
  int m_lastQuantity = -1;
  std::string m_lastItemKey;
  bool m_anyNewGiftCard = false;
  int m_newGiftCardCount = -1;
  bool m_postManBusy = false;
  engine::RefPtr<TKPostManUI> m_postMan;
  KWRef<KWArray> m_catalogue;
  KWRef<KWArray> m_giftBoxes;
  // Held while the postman brings it, so it cannot go before he puts it down.
  KWRef<TKGiftModel> m_placeableGift;
  // Held, so that a catalogue reloaded in the meantime cannot free it.
  KWRef<TKVGGiftCatalogItem> m_pendingGift;
};
