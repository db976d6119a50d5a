// TKRoadSideShopManager: the sale slots of one farm's roadside stall, in slot order: their load
// from the server, the sales the server reports, further slots, the coins of sold batches, the
// free-advert clock and the stall's blinking icon. Every game state owns one, a visit's another.
#pragma once

#include <string>

#include "Classes/Backend/Models/TKShopSlotModel.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"

class KWArray;
class KWMap;
class TKResourceChecker;
class TKRoadsideShop;
class TKVGRoadsideShopProduct;
class VGRequestHandler;

class TKRoadSideShopManager : public engine::Ref, public VGRequestHandlerDelegate {
 public:
  // The state of each of the three requests.
  enum RequestState {
    kRequestNeverSent = 0,
    kRequestSucceeded = 1,
    kRequestGivenUp = 2,
    kRequestFetchRunning = 3,  // only the fetch
  };
  static constexpr int kRequestTag = 1;
  // Failures of one request before it is given up: the first send and one resend.
  static constexpr int kMaxFailures = 2;

  TKRoadSideShopManager();
  ~TKRoadSideShopManager() override;

  // A typed or shown price: a whole number of at most nine digits, or -1.
  static int parsePrice(const std::string& text);

  // The first stall of the farm on screen, or none.
  TKRoadsideShop* getRoadSideShopModel() const;
  // Appends one empty slot per available slot of that stall; nothing without a stall.
  void loadAvaliableSoltsFromModel();
  // GET "user/<id>/shop/items" (the visited neighbour's while visiting), unless one is running.
  void getShopSlotItemsFromServer();
  // Applies a shop-items reply; false when it is longer than the slots or a map is unreadable.
  bool loadFromServer(KWArray* items);
  // Applies sales that a game-state reply reports; a report for a slot refilled since, or one
  // already sold, changes nothing.
  void updateFromServer(KWArray* items);

  void addObject(TKShopSlotModel* slot);
  KWArray* getShopSlots() const { return m_shopSlots.get(); }
  TKShopSlotModel* getSlotAtIndex(int index) const;
  // The number of slots; -1 without a list.
  int getAvaliableSlotsCount() const;
  void updateSlotAtIndex(int index, TKShopSlotModel* slot);
  void changeSlotStatusAtIndex(int index, tk_kShopSlotStatus status);
  // Adds an empty slot when the player has the friends, gems or coins of amount; gems and coins are
  // charged. Short of currency, the purchase popup opens on its gems tab.
  bool addNewSlot(tk_kAddMoreCells kind, int amount);
  // Credits the coins of a sold batch; the caller empties the slot.
  void CollectSoldItemReward(TKShopSlotModel* slot);
  // Sets the stall sprite's blinking icon from the slots of the farm on screen.
  void showBlinkNotificationOnshop();

  bool getIsFreeAdAvaliable() const;
  // Seconds until the free advert is available; 0 when it is.
  int getFreeAdAvaliableDiff() const;
  // Gems of an advert bought early; 1 without the stall's catalogue row.
  int getBuyAdCost() const;
  // The free advert's cost prorated over the seconds still to wait, rounded up; the whole cost
  // while any wait is left when the row gives no interval, 0 without a row.
  int getAdvertPriceNow(int secondsLeft) const;
  // The catalogue row of the stall on screen, or none.
  TKVGRoadsideShopProduct* getStallRow() const;
  // One tick of a panel's free-advert countdown: the time left and the advert's price now on the
  // labels. True, with the timer label hidden, once the free advert is available.
  bool showFreeAdvertCountdown(engine::LabelTTF* timerLabel, engine::LabelTTF* priceLabel);
  // Pays price gems for an advert now when the checker allows it (its popups answer a refusal):
  // the gems are logged under reason, the HUD redrawn and the free-advert clock restarted.
  static bool payForAdvert(int price, TKResourceChecker* checker, const char* reason);

  void setIsRoadSideShopOpened(bool opened) { m_shopOpened = opened; }
  bool getIsRoadSideShopOpened() const { return m_shopOpened; }

  // POST "user/<id>/shop/add" with the slot's change map.
  void sendAddItemCallToServer(TKShopSlotModel* slot);
  // POST "user/<id>/shop/remove" with the stall's and the slot's client ids.
  void sendRemoveShopItemCall(TKShopSlotModel* slot);

  void vgRequestSucess(VGRequestHandler* request) override;
  void vgRequestFailed(VGRequestHandler* request, unsigned int code) override;

  int getFetchState() const { return m_fetch.state; }
  int getAddState() const { return m_add.state; }
  int getRemoveState() const { return m_remove.state; }

 private:
  // One request with its tries: the fetch has no body.
  struct Request {
    int retries = 0;
    KWRef<KWMap> body;
    KWRef<VGRequestHandler> handler;
    int state = kRequestNeverSent;
  };

  void startRequest(Request& request, const std::string& path);
  // Drops the request and sends it again below the failure limit; true when it was resent.
  bool retry(Request& request, const std::string& path);
  std::string fetchPath() const;
  std::string ownPath(const char* tail) const;
  void appendEmptySlot(int position, const std::string& facebookId);
  // The slot a reply's entry fills, or null (logged with the entry and the reason) when the entry
  // is no complete slot map of a slot this stall has.
  TKShopSlotModel* slotForEntry(KWArray* items, int index, const char* what);
  // Prunes the visited neighbour's adverts whose slots are no longer on sale.
  void removeInvalidUsersFromNewspaper();
  // One-shot selectors at the next scheduler tick.
  void sendSelctorCallToUpdate(engine::SEL_SCHEDULE selector, float delay);
  void addItemToShop(float dt);
  void removeItemFromShop(float dt);

  KWRef<TKShopSlotModel> m_currentSlot;
  // The slots whose request succeeded, kept for the one-shot selectors that finish them.
  KWRef<TKShopSlotModel> m_addedSlot;
  KWRef<TKShopSlotModel> m_removedSlot;
  Request m_fetch;
  Request m_remove;
  Request m_add;
  KWRef<KWArray> m_shopSlots;
  bool m_shopOpened = false;
};
