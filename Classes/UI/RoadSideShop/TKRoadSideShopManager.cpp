// TKRoadSideShopManager: the slots' load and sales, further slots, collected coins, the free
// advert, the blinking icon and the three requests with their one resend.
#include "TKRoadSideShopManager.h"

#include <cmath>
#include <initializer_list>

#include "Classes/Backend/Models/TKRoadsideShop.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Backend/Models/TKVGRoadsideShopProduct.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/InAppPopUp/TKInAppPopUp.h"
#include "Classes/UI/NewsPaper/TKMailBoxManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/UI/RoadSideShop/TKUIRoadsideShop.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "virtual_goods/network/VGResponse.h"

namespace {

// Quest action of collecting a roadside sale.
constexpr int kQuestActionCollectRoadsideSale = 15;

// The scan stops at the first slot whose status is in the list. A null list gives false, and so
// does one where no slot matches; entries of another type are passed over.
bool anySlotIn(KWArray* slots, std::initializer_list<tk_kShopSlotStatus> statuses) {
  for (int i = 0; slots && i < slots->count(); ++i) {
    auto* slot = dynamic_cast<TKShopSlotModel*>(slots->getValueAtIndex(i));
    if (!slot) continue;
    for (tk_kShopSlotStatus status : statuses)
      if (slot->getStatus() == status) return true;
  }
  return false;
}

// A missing user gives an empty id rather than a null access, so slots and request bodies can
// still be built before a user is there.
std::string playerFacebookId() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? user->getFacebookId() : std::string();
}

}  // namespace

// The list exists from the start, so a new manager reports 0 slots, not the -1 that stands for no
// list.
TKRoadSideShopManager::TKRoadSideShopManager() : m_shopSlots(KWMakeRef<KWArray>()) {}

// The scheduler and the request handlers both refer to this object: one-shot selectors name it as
// their target and the handlers were made with it as delegate. Both ties are cut here, or a
// pending tick or a late reply could call into a destroyed manager.
TKRoadSideShopManager::~TKRoadSideShopManager() {
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) scheduler->unscheduleAllForTarget(this);
  for (Request* request : {&m_fetch, &m_add, &m_remove}) {
    if (request->handler) request->handler->invalidate();
  }
}

// ---- the stall and its slots ----

TKRoadsideShop* TKRoadSideShopManager::getRoadSideShopModel() const {
  // Each link of the chain may be absent, and the null is carried down to a single check. Only the
  // stall at index 0 is used, even if the farm holds several.
  TKFarmManager* farms = TKGameState::sharedGameState()->getFarmManager();
  TKFarm* farm = farms ? farms->getCurrentFarm() : nullptr;
  KWArray* stalls = farm ? farm->getroadsideShops() : nullptr;
  if (!stalls || stalls->count() == 0) return nullptr;
  return dynamic_cast<TKRoadsideShop*>(stalls->getValueAtIndex(0));
}

// Callers must handle null, and each picks its own fallback: the waiting interval becomes 0,
// getBuyAdCost gives 1 and getAdvertPriceNow gives 0.
TKVGRoadsideShopProduct* TKRoadSideShopManager::getStallRow() const {
  TKRoadsideShop* stall = getRoadSideShopModel();
  return stall ? stall->getMetaModel() : nullptr;
}

// The position counts from 0 while the slot's id text counts from 1, so position 3 gets the id
// "4". Position must equal the index the slot is about to take in the list, because replies are
// matched to slots by using their position as an index.
void TKRoadSideShopManager::appendEmptySlot(int position, const std::string& facebookId) {
  KWRef<TKShopSlotModel> slot = KWRef<TKShopSlotModel>::adopt(
      new TKShopSlotModel(std::to_string(position + 1), "", static_cast<uint16_t>(position), 0, 0,
                          kShopSlotStatusEmpty, 0, facebookId));
  addObject(slot.get());
}

void TKRoadSideShopManager::loadAvaliableSoltsFromModel() {
  TKRoadsideShop* stall = getRoadSideShopModel();
  // This check comes before the list is emptied, so a call without a stall leaves the present
  // slots as they were.
  if (!stall) return;
  // A reload rebuilds the list, so the slots stay one per position.
  if (m_shopSlots) m_shopSlots->emptyVector();
  const std::string facebookId = playerFacebookId();
  // With three available slots this appends positions 0, 1 and 2 with the ids "1", "2" and "3",
  // all empty until a shop-items reply fills them.
  for (int i = 0; i < stall->getAvaliableSlotsCount(); ++i) appendEmptySlot(i, facebookId);
}

void TKRoadSideShopManager::addObject(TKShopSlotModel* slot) {
  if (!slot) return;
  if (!m_shopSlots) m_shopSlots = KWMakeRef<KWArray>();
  m_shopSlots->addValue(slot);
}

// The bounds check covers negative and too large indexes, so callers can pass a position straight
// from a reply and test the result for null.
TKShopSlotModel* TKRoadSideShopManager::getSlotAtIndex(int index) const {
  if (!m_shopSlots || index < 0 || index >= m_shopSlots->count()) return nullptr;
  return dynamic_cast<TKShopSlotModel*>(m_shopSlots->getValueAtIndex(index));
}

// The difference between -1 and 0 matters to the length checks on replies: with no list, even an
// empty reply counts as too long, since -1 is less than 0.
int TKRoadSideShopManager::getAvaliableSlotsCount() const { return m_shopSlots ? m_shopSlots->count() : -1; }

// The stored slot is filled from the given one and not exchanged for it, so pointers already held
// to the stored slot still refer to the one in the list.
void TKRoadSideShopManager::updateSlotAtIndex(int index, TKShopSlotModel* slot) {
  if (TKShopSlotModel* stored = getSlotAtIndex(index)) stored->populate(slot);
}

void TKRoadSideShopManager::changeSlotStatusAtIndex(int index, tk_kShopSlotStatus status) {
  if (TKShopSlotModel* stored = getSlotAtIndex(index)) stored->setStatus(status);
}

// ---- server replies ----

// A slot map that the slot would reject changes nothing: it is read into a scratch slot first,
// so one bad entry neither stops the rest nor leaves a slot half read. Null when it is refused.
TKShopSlotModel* TKRoadSideShopManager::slotForEntry(KWArray* items, int index, const char* what) {
  KWMap* item = asKWMap(items->getValueAtIndex(index));
  if (!item) {
    KWLog::log("\n LOG: TKRoadSideShopManager:: %s entry %d is no map; skipped", what, index);
    return nullptr;
  }
  const std::string cid = item->getStringValueForKey("cid", "");
  // The default of -1 turns a missing position into a negative one, so a single test refuses both.
  const int position = item->getIntValueForKey("position", -1);
  if (position < 0) {
    KWLog::log("\n LOG: TKRoadSideShopManager:: %s slot %s has no position; skipped", what, cid.c_str());
    return nullptr;
  }
  // The entry's own position chooses the slot, not its place in the reply, so the entries may come
  // in any order.
  TKShopSlotModel* slot = getSlotAtIndex(position);
  if (!slot) {
    KWLog::log("\n LOG: TKRoadSideShopManager:: %s slot %s names position %d beyond the %d slots; skipped", what,
               cid.c_str(), position, getAvaliableSlotsCount());
    return nullptr;
  }
  // Only the scratch slot is written here. The real slot is returned untouched, which lets
  // updateFromServer compare its old status and creation time before it decides to overwrite them.
  if (!KWMakeRef<TKShopSlotModel>()->populate(item)) {
    KWLog::log("\n LOG: TKRoadSideShopManager:: %s slot %s at position %d is incomplete; skipped", what, cid.c_str(),
               position);
    return nullptr;
  }
  return slot;
}

bool TKRoadSideShopManager::loadFromServer(KWArray* items) {
  if (!items) return false;
  // Only a reply longer than the list is refused as a whole: 4 items for 3 slots read nothing.
  // With 2 items for 3 slots both are tried, and the slot that no entry names keeps what it had.
  if (getAvaliableSlotsCount() < items->count()) {
    KWLog::log("\n LOG: TKRoadSideShopManager:: %d shop items for %d slots; nothing read", items->count(),
               getAvaliableSlotsCount());
    return false;
  }
  TKGameState* state = TKGameState::sharedGameState();
  // The version filter applies only during a visit; on any other farm each entry goes straight to
  // slotForEntry. An entry whose meta_id finds no product in the catalogue also passes the filter,
  // because there is no version range to compare.
  const bool visiting = state->getGameMode() == kGameModeVisitingNeighbour;
  const float version = KWUtil::getBundledVersion();
  for (int i = 0; i < items->count(); ++i) {
    KWMap* item = asKWMap(items->getValueAtIndex(i));
    if (item && visiting) {
      // A good this app version does not know stays off the visited stall.
      auto* product = dynamic_cast<VGProduct*>(VGObject::getObjectForKey(item->getStringValueForKey("meta_id", "")));
      if (product && !TKUtil::doVersionExistsBetween(version, product->getMinVersion(), product->getMaxVersion()))
        continue;
    }
    if (TKShopSlotModel* slot = slotForEntry(items, i, "shop items")) slot->populate(item);
  }
  // Entries skipped on the way do not change the result. False is returned only for a null list or
  // one longer than the slots, and the fetch reply then leaves the newspaper and the icon alone.
  return true;
}

void TKRoadSideShopManager::updateFromServer(KWArray* items) {
  if (!items) return;
  if (getAvaliableSlotsCount() < items->count()) {
    KWLog::log("\n LOG: TKRoadSideShopManager:: %d sold reports for %d slots; none applied", items->count(),
               getAvaliableSlotsCount());
    return;
  }
  for (int i = 0; i < items->count(); ++i) {
    TKShopSlotModel* slot = slotForEntry(items, i, "sold report");
    if (!slot) continue;
    // The map cannot be null here, since slotForEntry returns a slot only after the same entry
    // passed that test.
    KWMap* item = asKWMap(items->getValueAtIndex(i));
    // A report about a sale already marked sold, or about an earlier sale of a refilled slot,
    // changes nothing.
    if (slot->getStatus() == kShopSlotStatusSold) continue;
    // The creation time identifies the sale. If a slot was refilled at time 500 and a report still
    // carries 400, the two differ and the new batch stays on sale.
    if (TKShopSlotModel::createdAtOf(item) != static_cast<int64_t>(slot->getcreatedAtTime())) continue;
    slot->populate(item);
  }
}

// This must run after the reply has been read into the slots, as it trusts their present status.
// The newspaper receives the meta ids of the slots still advertised, and an empty list when none
// are, together with the neighbour's user id.
void TKRoadSideShopManager::removeInvalidUsersFromNewspaper() {
  TKGameState* state = TKGameState::sharedGameState();
  if (state->getGameMode() != kGameModeVisitingNeighbour) return;
  TKUser* neighbour = state->getNeighborUser();
  TKMailBoxManager* newspaper = state->getNewsPaperManager();
  if (!neighbour || !newspaper) return;
  KWRef<KWArray> advertised = KWMakeRef<KWArray>();
  for (int i = 0; i < getAvaliableSlotsCount(); ++i) {
    TKShopSlotModel* slot = getSlotAtIndex(i);
    if (slot && slot->getStatus() == kShopSlotStatusAdvertised)
      advertised->addValue(KWMakeRef<KWString>(slot->getMetaId()).get());
  }
  newspaper->removeInvalidUsersFromNewspaper(neighbour->getUserId(), advertised.get());
}

// ---- further slots and collected coins ----

bool TKRoadSideShopManager::addNewSlot(tk_kAddMoreCells kind, int amount) {
  TKGameState* state = TKGameState::sharedGameState();
  TKUser* user = state->getUser();
  bool qualifies = false;
  switch (kind) {
    case kAddMoreCellsFriends:
      // Here amount is a number of friends, not a price: with an amount of 5, a count of 5 is
      // enough and 4 is refused without a popup.
      qualifies = TKSocialManagerTwo::getSharedInstance()->getFBAndInviteFriendsCount() >= amount;
      if (!qualifies) return false;
      break;
    case kAddMoreCellsGems:
      qualifies = user && user->getBucks() >= amount;
      if (!qualifies) {
        // Short of gems, the purchase popup goes through the popup manager; without a manager no
        // popup is made, but the tap sound still plays and the slot is still refused.
        TKPopUpManager* popups = state->getPopUpManager();
        if (TKInAppPopUp* purchase = popups ? TKInAppPopUp::getInstance(kGPremiumItemTypeGems) : nullptr) {
          purchase->setTag(kPopUpTagCurrencyShopFromStall);
          popups->addAndShowPopUp(purchase);
        }
        SoundManager::sharedSoundManager()->playButtonTapMusic();
        return false;
      }
      break;
    case kAddMoreCellsCoins:
      qualifies = user && user->getCoins() >= amount;
      if (!qualifies) {
        // Short of coins, the popup is added directly to the HUD layer at its own z-order instead
        // of through the popup manager, so it appears only while a HUD exists.
        TKControlLayer* hud = TKControlLayer::existingControlLayer();
        if (TKInAppPopUp* purchase = hud ? TKInAppPopUp::getInstance(kGPremiumItemTypeGems) : nullptr) {
          purchase->setTag(kPopUpTagCurrencyShopFromStall);
          hud->addChild(purchase, kZOrderRoadsideCurrencyShop);
        }
        return false;
      }
      break;
    default:
      return false;
  }
  // The present count is the next free position: with 4 slots the new one gets position 4 and the
  // id "5".
  appendEmptySlot(getAvaliableSlotsCount(), "");
  // Slots earned through friends cost nothing, so this return has to come before the charge;
  // otherwise the friend count would be taken off as currency.
  if (kind == kAddMoreCellsFriends) return true;
  const kGPremiumItemType currency = kind == kAddMoreCellsGems ? kGPremiumItemTypeGems : kGPremiumItemTypeCoins;
  TKMainController::updateAndLogCurrency(amount, kGArithmaticOperationTypeSubtract, currency, "ROADSIDEPURCHASESLOT");
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->updatePlayerHud();
  return true;
}

void TKRoadSideShopManager::CollectSoldItemReward(TKShopSlotModel* slot) {
  if (!slot) return;
  KWRef<TKShopSlotModel> held = KWRef<TKShopSlotModel>::retain(slot);
  const int32_t price = static_cast<int32_t>(slot->getPrice());
  TKMainController::updateAndLogCurrency(price, kGArithmaticOperationTypeAdd, kGPremiumItemTypeCoins,
                                         "ROADSIDESOLDITEMREWARD");
  TKAnalyticsManager::sharedTKAnalyticsManager()->logRoadSideAddOrCollect("ROADSIDECOLLECTCOINS", slot->getMetaId(),
                                                                          slot->getQuantity(), price);
  if (TKQuestManager* quests = TKGameState::sharedGameState()->getQuestManager())
    quests->performQuestAction(kQuestActionCollectRoadsideSale, TKQuestManager::kNoItemKey, price);
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->updatePlayerHud();
}

void TKRoadSideShopManager::showBlinkNotificationOnshop() {
  TKMainController* controller = TKMainController::getMainController();
  TKUIRoadsideShop* stall = controller ? controller->getRoadSideShopUIInstance() : nullptr;
  if (!stall) return;
  // The icon's meaning depends on whose farm is shown. At a neighbour's it signals goods to buy,
  // on the own farm coins to collect. In any other mode blink stays false, which switches the icon
  // off.
  bool blink = false;
  switch (TKGameState::sharedGameState()->getGameMode()) {
    case kGameModeVisitingNeighbour:
      blink = anySlotIn(getShopSlots(), {kShopSlotStatusAdvertised, kShopSlotStatusOnSale});
      break;
    case kGameModeOwnFarm:
      blink = anySlotIn(getShopSlots(), {kShopSlotStatusSold});
      break;
    default:
      break;
  }
  stall->updateBlinksoldNotificationIcon(blink);
}

// ---- the free advert ----

bool TKRoadSideShopManager::getIsFreeAdAvaliable() const {
  TKVGRoadsideShopProduct* row = getStallRow();
  TKUserState* stats = TKGameState::sharedGameState()->getUserStats();
  const int64_t now = VGGameLoader::sharedInstance()->getServerTime();
  // Without a stats record the last use counts as time 0, so the whole server time has passed
  // since. With an interval of 300, 299 seconds is too early and 300 is enough.
  const int32_t since = static_cast<int32_t>(now - (stats ? stats->getLastFreeAdUseTime() : 0));
  return since >= (row ? row->getFreeAdTimeInterval() : 0);
}

int TKRoadSideShopManager::getFreeAdAvaliableDiff() const {
  TKVGRoadsideShopProduct* row = getStallRow();
  TKUserState* stats = TKGameState::sharedGameState()->getUserStats();
  const int64_t now = VGGameLoader::sharedInstance()->getServerTime();
  // A last use after the clock gives a difference that, unsigned, passes every interval.
  const uint32_t since = static_cast<uint32_t>(now - (stats ? stats->getLastFreeAdUseTime() : 0));
  const uint32_t interval = row ? row->getFreeAdTimeInterval() : 0;
  // The comparison guards the unsigned subtraction from wrapping. With an interval of 300, 100
  // seconds passed leave 200, while 300 or more leave 0.
  return since < interval ? static_cast<int>(interval - since) : 0;
}

// This is the full catalogue price whatever the time left; getAdvertPriceNow gives the one that
// falls as the wait runs down.
int TKRoadSideShopManager::getBuyAdCost() const {
  TKVGRoadsideShopProduct* row = getStallRow();
  return row ? row->getFreeAdCost() : 1;
}

bool TKRoadSideShopManager::showFreeAdvertCountdown(engine::LabelTTF* timerLabel, engine::LabelTTF* priceLabel) {
  if (getIsFreeAdAvaliable()) {
    // Written again unchanged: the stats record counts as changed.
    if (TKUserState* stats = TKGameState::sharedGameState()->getUserStats())
      stats->setLastFreeAdUseTime(stats->getLastFreeAdUseTime());
    TKNodeText::setShown(timerLabel, false);
    return true;
  }
  // The time left is read once and used for both labels, so the price shown always belongs to the
  // time shown beside it.
  const int left = getFreeAdAvaliableDiff();
  TKNodeText::setShown(timerLabel, true);
  TKNodeText::setText(timerLabel, TKUtil::getFormattedTime(left));
  TKNodeText::setText(priceLabel, std::to_string(getAdvertPriceNow(left)));
  return false;
}

bool TKRoadSideShopManager::payForAdvert(int price, TKResourceChecker* checker, const char* reason) {
  // A missing checker counts as a refusal, and nothing has been charged by then. The charge comes
  // before the HUD redraw so that the redraw picks up the new balance.
  if (!checker || !checker->canPurchaseItemWithPrice(price, kGPremiumItemTypeGems, true, false)) return false;
  TKMainController::updateAndLogCurrency(price, kGArithmaticOperationTypeSubtract, kGPremiumItemTypeGems, reason);
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->updatePlayerHud();
  if (TKUserState* stats = TKGameState::sharedGameState()->getUserStats()) stats->setLastFreeAdUseTime(0);
  return true;
}

int TKRoadSideShopManager::parsePrice(const std::string& text) {
  // Nine digits reach at most 999999999, which fits a 32-bit int, so stoi below cannot throw for
  // range. The digit test rules out signs, spaces and points: "007" gives 7, "-5" and "12a" give
  // -1.
  if (text.empty() || text.size() > 9) return -1;
  for (char c : text)
    if (c < '0' || c > '9') return -1;
  return std::stoi(text);
}

int TKRoadSideShopManager::getAdvertPriceNow(int secondsLeft) const {
  TKVGRoadsideShopProduct* row = getStallRow();
  const float cost = row ? static_cast<float>(row->getFreeAdCost()) : 0.0f;
  const float interval = row ? static_cast<float>(row->getFreeAdTimeInterval()) : 0.0f;
  // No interval: nothing to prorate over.
  if (interval <= 0) return secondsLeft > 0 ? static_cast<int>(cost) : 0;
  // With a cost of 10 and an interval of 300, 100 seconds left come to about 3.33 and are rounded
  // up to 4. One second left still costs 1, and only a wait of 0 costs nothing.
  const float perSecond = cost / interval;
  const float prorated = perSecond * static_cast<float>(secondsLeft);
  return static_cast<int>(std::ceil(prorated));
}

// ---- requests ----

std::string TKRoadSideShopManager::fetchPath() const {
  TKGameState* state = TKGameState::sharedGameState();
  TKUser* user = state->getGameMode() == kGameModeVisitingNeighbour ? state->getNeighborUser() : state->getUser();
  return user ? TKUtil::userPath(user->getUserId(), "/shop/items") : std::string();
}

std::string TKRoadSideShopManager::ownPath(const char* tail) const {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? TKUtil::userPath(user->getUserId(), tail) : std::string();
}

void TKRoadSideShopManager::startRequest(Request& request, const std::string& path) {
  // A request has at most one live handler. The old one is invalidated and dropped first, and
  // since replies are matched by handler pointer, a late answer from it would match nothing.
  if (request.handler) request.handler->invalidate();
  request.handler = KWRef<VGRequestHandler>();
  if (path.empty()) {
    KWLog::log("\n LOG: TKRoadSideShopManager:: no user for the request");
    request.state = kRequestGivenUp;
    return;
  }
  // The body decides the method, so senders must set it before they call this. The fetch never
  // sets one and therefore goes out as a GET.
  const kKWRequestMethod method = request.body ? kKWRequestMethodPost : kKWRequestMethodGet;
  request.handler = KWRef<VGRequestHandler>::adopt(new VGRequestHandler(this, path, kRequestTag, method, false));
  // The request may answer before start returns; hold it until then.
  KWRef<VGRequestHandler> keep = request.handler;
  keep->start(request.body.get());
}

void TKRoadSideShopManager::getShopSlotItemsFromServer() {
  if (m_fetch.state == kRequestFetchRunning) return;
  // The state is set before the start because startRequest may change it at once, to given up for
  // an empty path or to succeeded through an immediate answer. Set afterwards, it would overwrite
  // that and block later fetches. It stays running through a resend, so no second fetch begins
  // meanwhile.
  m_fetch.state = kRequestFetchRunning;
  startRequest(m_fetch, fetchPath());
}

void TKRoadSideShopManager::sendAddItemCallToServer(TKShopSlotModel* slot) {
  if (!slot) return;
  // The slot is kept until the reply arrives, because the items are taken from storage only once
  // the server has accepted the sale.
  m_currentSlot = KWRef<TKShopSlotModel>::retain(slot);
  KWRef<KWArray> items = KWMakeRef<KWArray>();
  items->addValue(KWRef<KWMap>::adopt(slot->getMapR()).get());
  // The body stays in the request while it is under way, so a resend posts the same map and does
  // not read the slot again.
  m_add.body = KWMakeRef<KWMap>();
  m_add.body->setKeyValue("shop_items", items.get());
  m_add.body->setKeyValue("facebook_id", KWMakeRef<KWString>(playerFacebookId()).get());
  startRequest(m_add, ownPath("/shop/add"));
}

void TKRoadSideShopManager::sendRemoveShopItemCall(TKShopSlotModel* slot) {
  if (!slot) return;
  // As with an add, the slot waits here for the answer; its coins are credited by
  // removeItemFromShop only after the server has confirmed the removal.
  m_currentSlot = KWRef<TKShopSlotModel>::retain(slot);
  TKRoadsideShop* stall = getRoadSideShopModel();
  m_remove.body = KWMakeRef<KWMap>();
  m_remove.body->setKeyValue("shop_id", KWMakeRef<KWString>(stall ? stall->getClientId() : std::string()).get());
  m_remove.body->setKeyValue("cid", KWMakeRef<KWString>(slot->getClientId()).get());
  startRequest(m_remove, ownPath("/shop/remove"));
}

void TKRoadSideShopManager::vgRequestSucess(VGRequestHandler* request) {
  // The work below calls into other objects and may replace the stored handler, so both this
  // manager and the request are held until the method returns.
  engine::RefPtr<TKRoadSideShopManager> self = engine::RefPtr<TKRoadSideShopManager>::retain(this);
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(request);
  if (request && request == m_fetch.handler.get()) {
    VGResponse* response = request->getResponse();
    KWObject* value = response ? response->getResponseMap() : nullptr;
    if (value) {
      if (loadFromServer(asKWArray(value))) {
        removeInvalidUsersFromNewspaper();
        // The stall is mostly placed before the reply: its icon follows the slots read.
        if (TKGameState::sharedGameState()->getRoadsideShopMananger() == this) showBlinkNotificationOnshop();
      } else {
        KWLog::log("\n LOG: ********** Shop items Parsing Fail");
      }
    }
    // Any answer ends the fetch as succeeded, even one without a usable list; only a failed
    // request is sent again.
    m_fetch.retries = 0;
    m_fetch.state = kRequestSucceeded;
    return;
  }
  if (request && request == m_add.handler.get()) {
    // The slot moves to its own field, which frees m_currentSlot for the next send while the
    // selector still waits for its tick.
    m_addedSlot = m_currentSlot;
    m_currentSlot = KWRef<TKShopSlotModel>();
    m_add.retries = 0;
    m_add.state = kRequestSucceeded;
    sendSelctorCallToUpdate(ENGINE_SCHEDULE_SEL(TKRoadSideShopManager::addItemToShop), 0);
    return;
  }
  if (request && request == m_remove.handler.get()) {
    m_removedSlot = m_currentSlot;
    m_currentSlot = KWRef<TKShopSlotModel>();
    m_remove.body = KWRef<KWMap>();
    m_remove.retries = 0;
    m_remove.state = kRequestSucceeded;
    // The coins are credited from the scheduler and not inside the reply callback, so the popups,
    // quests and HUD are not touched while the handler is still on the call stack.
    sendSelctorCallToUpdate(ENGINE_SCHEDULE_SEL(TKRoadSideShopManager::removeItemFromShop), 0);
  }
}

bool TKRoadSideShopManager::retry(Request& request, const std::string& path) {
  // The first failure raises the count to 1, below the limit of 2, and the request is sent again.
  // The second raises it to 2, so the request is given up and its body released.
  ++request.retries;
  if (request.handler) request.handler->invalidate();
  request.handler = KWRef<VGRequestHandler>();
  if (request.retries < kMaxFailures) {
    startRequest(request, path);
    return true;
  }
  request.state = kRequestGivenUp;
  request.body = KWRef<KWMap>();
  return false;
}

void TKRoadSideShopManager::vgRequestFailed(VGRequestHandler* request, unsigned int code) {
  // The retry drops the stored handler that is reporting this failure, so without the extra
  // reference it could be destroyed while its own call is still running.
  engine::RefPtr<TKRoadSideShopManager> self = engine::RefPtr<TKRoadSideShopManager>::retain(this);
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(request);
  if (!request) return;
  KWLog::log("\n LOG: TKRoadSideShopManager:: request failed with %u", code);
  if (request == m_fetch.handler.get()) {
    retry(m_fetch, fetchPath());
    return;
  }
  if (request == m_add.handler.get()) {
    // While a resend is under way the slot must stay, since the success branch needs it. Once the
    // request is given up it is released, and as storage is touched only after a success, there is
    // nothing to put back.
    if (!retry(m_add, ownPath("/shop/add"))) m_currentSlot = KWRef<TKShopSlotModel>();
    return;
  }
  if (request == m_remove.handler.get()) {
    if (!retry(m_remove, ownPath("/shop/remove"))) m_currentSlot = KWRef<TKShopSlotModel>();
  }
}

// ---- one-shot selectors ----

void TKRoadSideShopManager::sendSelctorCallToUpdate(engine::SEL_SCHEDULE selector, float delay) {
  // An interval of 0 with 0 repeats makes the call run once, and a delay of 0 puts it on the next
  // tick.
  engine::Director::getInstance()->getScheduler()->scheduleSelector(selector, this, 0, 0, delay, false);
}

void TKRoadSideShopManager::addItemToShop(float) {
  // The field is cleared before the work starts, so a second run finds no slot and the items
  // cannot be taken from storage twice.
  KWRef<TKShopSlotModel> slot = m_addedSlot;
  m_addedSlot = KWRef<TKShopSlotModel>();
  if (!slot) return;
  if (TKCentralStorageWrapper* storage = TKCentralStorageWrapper::sharedStorageWrapper())
    storage->consumeItemForKey(slot->getMetaId(), slot->getQuantity(), engine::Point(0, 0));
}

void TKRoadSideShopManager::removeItemFromShop(float) {
  // As in addItemToShop, the slot is taken out of its field first; here that keeps one confirmed
  // removal from paying its coins twice.
  KWRef<TKShopSlotModel> slot = m_removedSlot;
  m_removedSlot = KWRef<TKShopSlotModel>();
  if (slot) CollectSoldItemReward(slot.get());
}
