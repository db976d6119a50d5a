// The analytics manager: the sending path, the event table, the counters, the farm snapshot,
// the marketing SDK calls and the currency records.
#include "TKAnalyticsManager.h"

#include <cstdlib>
#include <utility>

#include "services/marketing/ApsalarX.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWFloat.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "TKAnalyticsDto.h"
#include "TKAnalyticsHooks.h"
#include "services/tessera/TesseraX.h"
#include "platform/engine/Array.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "services/marketing/marketingSdksX.h"
#include "services/marketing/nGageX.h"
#include "platform/os/os.h"

namespace {

// Turns game events into field maps, sends them as JSON text to the Tessera and Apsalar SDKs, and
// builds currency records for a log queue. The table-driven loggers pass an ordered argument list
// to logRow, which finds the event's row, starts from the player's common fields, adds the row's
// own and calls logAnalyticsEvent. Apsalar events and currency records wait as TKAnalyticsDto
// objects in m_deliveries until their timer fires and deliveryDone removes them. Figures and
// switches come from TKAnalyticsHooks, where an empty hook counts as off, 0 or empty.
KWSharedSlot<TKAnalyticsManager> sShared;

// Seconds between scheduling a delivery and its selector call, so the SDK call and the queue
// hand-over run from the scheduler and not inside the game code that logged the event.
const float kDeliveryDelay = 0.1f;
// Storage types as the storageCapacity hook takes them. logStorageFullEventId compares its
// caller's number with the barn's as well, so these values must stay in step with both.
const int32_t kStorageBarn = 1;
const int32_t kStorageSilo = 2;

TKAnalyticsHooks& hooks() { return TKAnalyticsHooks::shared(); }

// ---- the event table ----

// Every logger that adds fields of a fixed shape has one row.
enum Event {
  // Adds no fields beyond the common ones. It is also the table's first row, which rowOf returns
  // for an event it cannot find.
  kCommonInfo,
  kSession,
  kUIOpen,
  kFriendRequest,
  kLevelUp,
  kInviteCode,
  kTreeRevive,
  kTrainLeaderBoard,
  kTrainOrdersAddNew,
  kClearForm,
  kTutorial,
  kAchievementComplete,
  kGameHack,
  kTreeDieAndChop,
  kMakerQueueFull,
  kMakerCollectAndAddProduct,
  kProductionQueueSlotAdded,
  kSpeedup,
  kCoinsShortCut,
  kExpansionStatus,
  kStorageFull,
  kStorageUpgrade,
  kPurchasedStorageUpgradeItem,
  kPurchasedExpansionItem,
  kInApp,
  kTOfferWallGems,
  kSpecialOffer,
  kItemSale,
  kLockedMysteryBoxOpened,
  kUnLockedMysteryBoxOpened,
  kFreeLoginBonusAvailed,
  kOfferedLoginBonus,
  kPremiumLoginBonusUsed,
  kNpc,
  kRoadSideAddOrCollect,
  kRoadSideBuy,
  kNewsPaperClick,
  kSaleDeletedOrSpeedUp,
  kNewSlotAdded,
  kVisitFriendOrFollower,
  kMessages,
  kGiftCatalog,
  kTrainGetNow,
  kTrainCastOff,
  kTrainAskHelpOrder,
  kTrainHelpOrder,
  kTrainFullFillOrder,
  kTrainOrdersCompleteShipment,
  kCoinsShortCutForObject,
  kSpeedupUse,
  kUpgradeStart,
  kEventCount
};

// The boxed type an argument takes in the map, whatever type the caller passed: boxed() converts,
// so a number given as text can still go out as an integer.
enum class Box { kText, kInt, kLong, kFloat };

// Where a field's value comes from: an argument, or a figure of the player or the farm.
enum class From {
  kArg,       // argument `arg` under `key`
  kKeyedArg,  // argument `arg` under the key in argument `keyArg`; left out when that key is empty
  kSilo,      // the silo shown on the map
  kBarn,
  kOwnSilo,   // the player's own silo, also while visiting a neighbour
  kOwnBarn,
  kFriends,
  kFollowers,
  kTrainPoints,
  kVouchers,
  kTrainOrders,
};

// One field to add to an event's map. arg and keyArg are positions in the argument list given to
// logRow, counted from 0, with -1 where the source does not use them. key is null for kKeyedArg,
// whose key is itself an argument.
struct Field {
  From from;
  const char* key;
  int arg;
  int keyArg;
  Box box;
};

Field arg(const char* key, int index, Box box) { return {From::kArg, key, index, -1, box}; }
// The key's position comes first, the value's second: keyed(1, 2, I) reads the key from argument 1
// and an integer from argument 2.
Field keyed(int keyIndex, int valueIndex, Box box) { return {From::kKeyedArg, nullptr, valueIndex, keyIndex, box}; }
// The box is only a filler here: figureValue chooses the type itself, so train points and vouchers
// still go out as KWLong.
Field figure(const char* key, From from) { return {from, key, -1, -1, Box::kInt}; }

// The positions in fields must agree with the order in which the event's logger lists its
// arguments. The compiler does not check this: a wrong position sends the wrong value, and one
// past the end makes logRow throw.
struct EventRow {
  Event event;
  const char* fixedId;  // null: the caller gives the id
  std::vector<Field> fields;
};

const Box T = Box::kText;
const Box I = Box::kInt;

// Built on the first call and kept for the life of the process. The numbers in a row are positions
// in its logger's argument list: logRoadSideBuy passes {neighborId, productId, count, coinsPaid},
// so arg("product_id", 1, T) picks productId and arg("coins_paid", 3, I) picks coinsPaid.
const std::vector<EventRow>& eventTable() {
  static const std::vector<EventRow> rows = {
      {kCommonInfo, nullptr, {}},
      {kSession, nullptr, {figure("silo_capacity", From::kSilo), figure("barn_capacity", From::kBarn)}},
      {kUIOpen, nullptr, {figure("silo_capacity", From::kSilo), figure("barn_capacity", From::kBarn)}},
      {kFriendRequest, nullptr, {figure("friends", From::kFriends), figure("followers", From::kFollowers)}},
      {kLevelUp,
       nullptr,
       {figure("silo_capacity", From::kSilo), figure("barn_capacity", From::kBarn), figure("friends", From::kFriends),
        figure("followers", From::kFollowers)}},
      {kInviteCode, nullptr, {figure("friends", From::kFriends)}},
      {kTreeRevive, nullptr, {figure("friends", From::kFriends)}},
      {kTrainLeaderBoard, nullptr, {figure("points_balance", From::kTrainPoints)}},
      {kTrainOrdersAddNew, nullptr, {figure("train_orders", From::kTrainOrders)}},
      {kClearForm, "CLEARFARM", {arg("item_id", 0, T)}},
      {kTutorial, "TUTORIAL", {arg("tutorial_id", 0, T)}},
      {kAchievementComplete, "ACHIEVEMENTCOMPLETE", {arg("achievement_id", 0, T), arg("achievement_lv", 1, I)}},
      {kGameHack, "GAMEHACK", {arg("game_hack", 0, I)}},
      {kTreeDieAndChop, nullptr, {arg("tree_id", 0, T)}},
      {kMakerQueueFull, nullptr, {arg("queue_size", 0, I), arg("maker_id", 1, T)}},
      {kMakerCollectAndAddProduct, nullptr, {arg("product_id", 1, T), arg("maker_id", 0, T)}},
      {kProductionQueueSlotAdded, nullptr, {arg("marker_id", 0, T), arg("slot_num", 1, I), arg("gems_paid", 2, I)}},
      // time left; the price under "gems_paid" or "gems_cost"; up to two item fields by object type
      {kSpeedup, nullptr, {arg("time_left", 0, I), keyed(1, 2, I), keyed(3, 4, T), keyed(5, 6, T)}},
      {kCoinsShortCut, nullptr, {keyed(0, 1, I), arg("coins_shortage", 2, I)}},
      {kExpansionStatus, nullptr, {arg("area_name", 0, T)}},
      {kStorageFull,
       nullptr,
       {keyed(0, 1, T), figure("silo_capacity", From::kSilo), figure("barn_capacity", From::kBarn)}},
      {kStorageUpgrade, nullptr, {figure("barn_capacity", From::kOwnBarn), figure("silo_capacity", From::kOwnSilo)}},
      {kPurchasedStorageUpgradeItem,
       nullptr,
       {arg("item_id", 0, T), arg("gems_paid", 1, I), figure("barn_capacity", From::kOwnBarn),
        figure("silo_capacity", From::kOwnSilo)}},
      {kPurchasedExpansionItem, nullptr, {arg("area_name", 0, T), arg("item_id", 1, T), arg("gems_paid", 2, I)}},
      {kInApp, nullptr, {keyed(0, 1, T), figure("silo_capacity", From::kSilo), figure("barn_capacity", From::kBarn)}},
      {kTOfferWallGems, nullptr, {arg("gems_credited", 0, T)}},
      {kSpecialOffer,
       nullptr,
       {arg("gems_bundle_id", 0, T), arg("time_left", 1, I), figure("silo_capacity", From::kSilo),
        figure("barn_capacity", From::kBarn)}},
      {kItemSale, nullptr, {arg("item_quantity", 1, I), arg("gems_cost", 2, I), arg("item_id", 0, T)}},
      {kLockedMysteryBoxOpened, nullptr, {arg("item_id", 0, T), keyed(1, 2, I), arg("gems_cost", 3, I)}},
      {kUnLockedMysteryBoxOpened, nullptr, {arg("item_id", 0, T), keyed(1, 2, I)}},
      {kFreeLoginBonusAvailed, nullptr, {arg("product_num", 1, I), arg("product_id", 0, T)}},
      {kOfferedLoginBonus, nullptr, {arg("gems_cost", 0, I)}},
      {kPremiumLoginBonusUsed, nullptr, {arg("gems_paid", 0, I), arg("product_num", 2, I), arg("product_id", 1, T)}},
      {kNpc, nullptr, {arg("npc_id", 0, T), arg("product_id", 1, T), arg("product_num", 2, I), keyed(3, 4, I)}},
      {kRoadSideAddOrCollect, nullptr, {arg("product_id", 0, T), arg("product_num", 1, I), arg("coins_price", 2, I)}},
      {kRoadSideBuy,
       nullptr,
       {arg("product_id", 1, T), arg("coins_paid", 3, I), arg("neighbor_id", 0, T), arg("product_num", 2, I)}},
      {kNewsPaperClick,
       nullptr,
       {arg("product_id", 1, T), arg("coins_price", 3, I), arg("neighbor_id", 0, T), arg("product_num", 2, I)}},
      {kSaleDeletedOrSpeedUp,
       nullptr,
       {arg("product_id", 0, T), arg("product_num", 1, I), arg("coins_price", 2, I), arg("gems_paid", 3, I)}},
      {kNewSlotAdded, nullptr, {arg("slot_num", 0, I), keyed(1, 2, I)}},
      {kVisitFriendOrFollower,
       nullptr,
       {keyed(0, 1, T), figure("friends", From::kFriends), figure("followers", From::kFollowers)}},
      {kMessages,
       nullptr,
       {figure("friends", From::kFriends), figure("followers", From::kFollowers), keyed(0, 1, T), keyed(2, 3, T)}},
      {kGiftCatalog,
       nullptr,
       {figure("friends", From::kFriends), figure("giftcard_balance", From::kVouchers), keyed(0, 1, T),
        keyed(2, 3, T)}},
      {kTrainGetNow, nullptr, {arg("gems_paid", 0, I), arg("time_left", 1, I)}},
      {kTrainCastOff, nullptr, {arg("remaining_order", 0, I), arg("time_left", 1, I)}},
      {kTrainAskHelpOrder, nullptr, {arg("product_id", 0, T), arg("product_num", 1, I)}},
      {kTrainHelpOrder, nullptr, {arg("product_id", 0, T), arg("product_num", 1, I), arg("player2_id", 2, T)}},
      {kTrainFullFillOrder,
       nullptr,
       {arg("xp_reward", 1, I), arg("coins_reward", 0, I), arg("product_id", 2, T), arg("product_num", 3, I)}},
      {kTrainOrdersCompleteShipment,
       nullptr,
       {arg("xp_reward", 1, I), figure("points_balance", From::kTrainPoints), arg("points_reward", 0, I)}},
      {kCoinsShortCutForObject, nullptr, {arg("coins_shortage", 0, I), arg("gems_cost", 1, I), keyed(2, 3, T)}},
      {kSpeedupUse, nullptr, {arg("time_left", 1, I), arg("gems_paid", 0, I)}},
      {kUpgradeStart, nullptr, {keyed(0, 1, I)}},
  };
  return rows;
}

// Searches by value, so the rows need not follow the enum's order.
const EventRow& rowOf(int event) {
  for (const EventRow& row : eventTable()) {
    if (row.event == event) return row;
  }
  // An event without a row is treated as kCommonInfo and goes out with the common fields under the
  // caller's id. That row must therefore stay at the top of the table.
  return eventTable().front();
}

// Tries text, then integer, and reads what is left as a float. A further type in Value would need
// its own branch here and in numberOf, or std::get would throw.
std::string textOf(const TKAnalyticsManager::Value& value) {
  if (const std::string* text = std::get_if<std::string>(&value)) return *text;
  if (const int32_t* number = std::get_if<int32_t>(&value)) return KWUtil::intToString(*number);
  return KWUtil::floatToString(std::get<float>(value));
}

int32_t numberOf(const TKAnalyticsManager::Value& value) {
  if (const int32_t* number = std::get_if<int32_t>(&value)) return *number;
  // The cast drops the fraction toward zero: 2.9 becomes 2 and -2.9 becomes -2.
  if (const float* real = std::get_if<float>(&value)) return static_cast<int32_t>(*real);
  return KWUtil::stringToInt(std::get<std::string>(value));
}

// Makes a new object of the type the table asks for and converts the argument on the way; the
// returned reference owns it.
KWRef<KWObject> boxed(const TKAnalyticsManager::Value& value, Box box) {
  switch (box) {
    case Box::kText:
      return KWMakeRef<KWString>(textOf(value));
    case Box::kInt:
      return KWMakeRef<KWInt>(numberOf(value));
    case Box::kLong:
      // The value has passed through int32_t, so the box is long but its range is still that of 32
      // bits.
      return KWMakeRef<KWLong>(numberOf(value));
    case Box::kFloat:
      break;
  }
  // A float argument is boxed as it is. Only text and integers go through numberOf, which would
  // cut 0.75 down to 0.
  const float* real = std::get_if<float>(&value);
  return KWMakeRef<KWFloat>(real ? *real : static_cast<float>(numberOf(value)));
}

int32_t storageCapacity(int32_t type, bool ownFarm) {
  const TKAnalyticsHooks& h = hooks();
  // A missing hook gives 0, the same answer the hook has for a building that does not exist, so
  // the two cases look alike in the log.
  return h.storageCapacity ? h.storageCapacity(type, ownFarm) : 0;
}

// A new list of the farm's records of that kind; empty when the game gives none.
KWRef<KWObject> farmList(const std::string& kind) {
  KWArray* list = hooks().farmListR ? hooks().farmListR(kind) : nullptr;
  // Missing hook and null answer both become an empty list, so the event keeps the field and shows
  // it as empty instead of lacking it.
  if (!list) return KWMakeRef<KWArray>();
  // The hook's list already belongs to the caller, so its reference is taken over here and no
  // second one is added.
  return KWRef<KWObject>::adopt(list);
}

// Asks the hooks at the moment of logging and caches nothing, so an event shows the figures as
// they stand during the call. The two argument sources give a null reference; logRow handles them
// itself and does not ask for them here.
KWRef<KWObject> figureValue(From from) {
  const TKAnalyticsHooks& h = hooks();
  // Becomes the ownFarm flag of the two own-storage figures. At home the map already shows the
  // player's farm, so false is enough; on a visit true asks for the player's building instead of
  // the neighbour's.
  const bool visiting = TKAnalyticsHooks::enabled(h.visitingNeighbour);
  switch (from) {
    case From::kSilo:
      return KWMakeRef<KWInt>(storageCapacity(kStorageSilo, false));
    case From::kBarn:
      return KWMakeRef<KWInt>(storageCapacity(kStorageBarn, false));
    case From::kOwnSilo:
      return KWMakeRef<KWInt>(storageCapacity(kStorageSilo, visiting));
    case From::kOwnBarn:
      return KWMakeRef<KWInt>(storageCapacity(kStorageBarn, visiting));
    case From::kFriends:
      return KWMakeRef<KWInt>(TKAnalyticsHooks::number(h.friendsCount));
    case From::kFollowers:
      return KWMakeRef<KWInt>(TKAnalyticsHooks::number(h.followersCount));
    case From::kTrainPoints:
      // Points and vouchers are boxed as KWLong, unlike the other counts; logCurrencyUpdateEvent
      // does the same with vouchers_balance.
      return KWMakeRef<KWLong>(TKAnalyticsHooks::number(h.trainPoints));
    case From::kVouchers:
      return KWMakeRef<KWLong>(TKAnalyticsHooks::number(h.vouchers));
    case From::kTrainOrders:
      // The one figure that is a list and not a number: the records themselves go into the event.
      return farmList("train_orders");
    case From::kArg:
    case From::kKeyedArg:
      break;
  }
  return KWRef<KWObject>();
}

// The path shared by the table-driven loggers: find the row, settle the id, take the common
// fields, write the row's fields over them and send. args must reach every position the row names,
// since at() throws std::out_of_range beyond the end.
void logRow(TKAnalyticsManager* manager, int event, const std::string& eventId,
            const std::vector<TKAnalyticsManager::Value>& args) {
  const EventRow& row = rowOf(event);
  // A fixed id wins over the caller's, which is why the loggers of such rows pass an empty one.
  const std::string id = row.fixedId ? row.fixedId : eventId;
  KWRef<KWMap> fields = KWRef<KWMap>::adopt(manager->getCommonMapForLoggingR());
  for (const Field& field : row.fields) {
    if (field.from == From::kArg || field.from == From::kKeyedArg) {
      // A field with a key of its own uses it; a keyed one reads the key from the arguments. When
      // logInApp is called for coins, argument 0 is "coins_bundle_id" and argument 1 the bundle,
      // so keyed(0, 1, T) stores the bundle under "coins_bundle_id".
      std::string key = field.key ? field.key : textOf(args.at(static_cast<size_t>(field.keyArg)));
      // This is how a logger switches a field off: logForGiftCatalog, for instance, leaves packKey
      // empty unless the id is GIFTCATALOGSHOP. The value is then not read at all.
      if (key.empty()) continue;
      fields->setKeyValue(key, boxed(args.at(static_cast<size_t>(field.arg)), field.box).get());
    } else {
      fields->setKeyValue(field.key, figureValue(field.from).get());
    }
  }
  // Without an id nothing is sent. The false leaves the server's Apsalar switch in force.
  if (!id.empty()) manager->logAnalyticsEvent(id, fields.get(), false);
}

// "gems_amount" for the gems item, "coins_amount" for the coins item, else nothing.
std::string amountKeyForItem(const std::string& itemKey) {
  if (itemKey == "2_1_1") return "gems_amount";
  if (itemKey == "2_2_1") return "coins_amount";
  // The empty key makes logRow leave the amount out, so a box holding another item is still
  // logged, only without its amount.
  return "";
}

// ---- currency records ----

struct CurrencySubject {
  int32_t currencyType;
  const char* subject;
};

// Currency numbers and the subject each record is filed under. A currency needs a row here to be
// logged: without one subjectForCurrency returns null and logCurrencyUpdateEvent stops before
// building anything.
const CurrencySubject kCurrencySubjects[] = {
    {1, "GEMS_UPDATE"},
    {2, "COINS_UPDATE"},
    {3, "VOUCHERS_UPDATE"},
    {4, "TRAINPOINTS_UPDATE"},
};

const char* subjectForCurrency(int32_t currencyType) {
  for (const CurrencySubject& row : kCurrencySubjects) {
    if (row.currencyType == currencyType) return row.subject;
  }
  return nullptr;
}

void setText(KWMap* map, const char* key, const std::string& value) {
  map->setKeyValue(key, KWMakeRef<KWString>(value).get());
}
void setInt(KWMap* map, const char* key, int32_t value) { map->setKeyValue(key, KWMakeRef<KWInt>(value).get()); }
// Only the box is long. The value arrives as int32_t, so a wider number must be brought into range
// by the caller first.
void setLong(KWMap* map, const char* key, int32_t value) { map->setKeyValue(key, KWMakeRef<KWLong>(value).get()); }

}  // namespace

// ---- shared instance ----

TKAnalyticsManager* TKAnalyticsManager::sharedTKAnalyticsManager() {
  return sShared.get([] { return new TKAnalyticsManager(); });
}

// If this destroys the manager, deliveries still waiting for their timer are cancelled and not
// sent; the destructor sees to that.
void TKAnalyticsManager::purgeSharedInstance() { sShared.purge(); }

// Cuts every waiting delivery loose before the members go: its owner pointer would otherwise
// dangle, and its timer could still fire. What was waiting is dropped, not handed on.
TKAnalyticsManager::~TKAnalyticsManager() {
  if (m_deliveries) {
    // May be null when no scheduler exists any more, hence the test in the loop; there are then no
    // timers to cancel.
    engine::Scheduler* scheduler = engine::Scheduler::existingInstance();
    for (engine::Ref* delivery : *m_deliveries) {
      static_cast<TKAnalyticsDto*>(delivery)->setOwner(nullptr);
      if (scheduler) scheduler->unscheduleAllForTarget(delivery);
    }
    // Comes after the loop, which still works on the deliveries the array holds.
    m_deliveries->release();
  }
  if (m_counts) m_counts->release();
  // The queue was made by the newCurrencyLog hook and goes back through the matching one, because
  // its type is known here only by name.
  if (m_currencyLog && hooks().releaseCurrencyLog) hooks().releaseCurrencyLog(m_currencyLog);
}

// ---- sending ----

KWMap* TKAnalyticsManager::getCommonMapForLoggingR() {
  KWMap* fields = hooks().commonFieldsR ? hooks().commonFieldsR() : nullptr;
  // A missing hook and a null answer both give a fresh empty map, so callers can adopt the result
  // without a null check. Either way the caller owns it and must release it.
  return fields ? fields : new KWMap();
}

void TKAnalyticsManager::logAnalyticsEvent(const std::string& eventId, KWMap* fields, bool force) {
  if (!fields) return;
  // The map becomes text right here, so changes made to it after this call do not reach the
  // delayed delivery.
  logApSalarEvent(eventId, KWJsonUtil::getStringFromMap(fields), force);
}

// Serves two SDKs under different rules. Tessera gets the event at once when the build switch is
// on, whatever force and the server say. Apsalar needs its build switch and then either force or
// the server's switch, and gets the event later through a delivery.
void TKAnalyticsManager::logApSalarEvent(const std::string& eventId, const std::string& argumentText, bool force) {
  const TKAnalyticsHooks& h = hooks();
  if (TKAnalyticsHooks::enabled(h.tesseraIntegrated)) {
    TesseraX::sharedInstance()->logEventWithParams(eventId, argumentText);
  }
  if (!TKAnalyticsHooks::enabled(h.apsalarIntegrated)) return;
  // force overrides the server's switch only; the build switch above has already been tested and
  // cannot be bypassed.
  if (!force && !TKAnalyticsHooks::enabled(h.apsalarEnabled)) return;
  KWRef<TKAnalyticsDto> delivery = KWMakeRef<TKAnalyticsDto>(eventId, argumentText);
  // The local reference ends with this function. From here on the entry in m_deliveries keeps the
  // delivery alive until its timer fires.
  scheduleDelivery(delivery.get(), false);
}

void TKAnalyticsManager::scheduleDelivery(TKAnalyticsDto* delivery, bool currency) {
  if (!m_deliveries) m_deliveries = new engine::Array();
  // Stored and given its owner before the timer is armed, so that deliveryDone finds the delivery
  // in the array when the call comes.
  m_deliveries->addObject(delivery);
  delivery->setOwner(this);
  // The flag must match the constructor the delivery was made with: logCurrencyEvent hands on the
  // record, logAnalytics the id and text, and neither looks at the other's content.
  engine::SEL_SCHEDULE selector = currency ? static_cast<engine::SEL_SCHEDULE>(&TKAnalyticsDto::logCurrencyEvent)
                                           : static_cast<engine::SEL_SCHEDULE>(&TKAnalyticsDto::logAnalytics);
  // The delay is passed as the interval: with a repeat count of 0 the selector runs once, after
  // 0.1 s, and the timer is finished.
  engine::Director::getInstance()->getScheduler()->scheduleSelector(selector, delivery, kDeliveryDelay, 0, 0.0f,
                                                                    false);
}

void TKAnalyticsManager::deliveryDone(TKAnalyticsDto* delivery) {
  // A delivery that is not in the array has already been reported or dropped, so it must not be
  // retained or removed again.
  if (!m_deliveries || !m_deliveries->containsObject(delivery)) return;
  // Kept until the end of the frame: it is still inside its own scheduled call.
  delivery->retain();
  delivery->autorelease();
  delivery->setOwner(nullptr);
  // Must stay after the retain: the array's reference can be the last one, and the delivery's
  // finished() has yet to return.
  m_deliveries->removeObject(delivery);
}

TKEventLogManager* TKAnalyticsManager::getCurrencyUpdateLogManager() {
  // Made on first need and then reused. While the hook is missing or gives null the member stays
  // null, logCurrencyEvent drops its record, and the next call tries again.
  if (!m_currencyLog && hooks().newCurrencyLog) m_currencyLog = hooks().newCurrencyLog();
  return m_currencyLog;
}

// ---- counters ----

void TKAnalyticsManager::updateCountforHarvestOrFeedLog(int32_t, const std::string& itemKey) {
  // The tally collects until logHarvestOrFeedEvent takes it. The first parameter is ignored, so
  // harvests and feeds share one tally and are told apart only by item key.
  if (!m_counts) m_counts = new KWMap();
  int32_t count = m_counts->getIntValueForKey(itemKey, 0);
  // A new key starts from the default 0, so three calls with the same key store 1, 2 and then 3.
  m_counts->setKeyValue(itemKey, KWMakeRef<KWInt>(count + 1).get());
}

void TKAnalyticsManager::logHarvestOrFeedEvent(const std::string& eventId, const std::string& idKey,
                                               const std::string& countKey) {
  if (!m_counts) return;
  // Takes the tally over and clears the member before anything else, so the next count starts from
  // nothing even if this event is not sent, for example because eventId is empty.
  KWRef<KWMap> counts = KWRef<KWMap>::adopt(m_counts);
  m_counts = nullptr;
  if (counts->count() == 0) return;
  KWRef<KWMap> fields = KWRef<KWMap>::adopt(getCommonMapForLoggingR());
  KWRef<KWArray> items = KWMakeRef<KWArray>();
  // Each usable entry becomes one small map. With idKey "crop_id" and countKey "count", item "a"
  // tallied three times and "b" once give {"crop_id": "a", "count": 3} and {"crop_id": "b",
  // "count": 1}.
  for (const auto& entry : *counts) {
    if (entry.first.empty()) continue;
    int32_t count = counts->getIntValueForKey(entry.first, 0);
    // Entries without a positive count would add nothing to the list, so they are skipped like
    // those with an empty key.
    if (count <= 0) continue;
    KWRef<KWMap> item = KWMakeRef<KWMap>();
    setText(item.get(), idKey.c_str(), entry.first.str());
    setInt(item.get(), countKey.c_str(), count);
    items->addValue(item.get());
  }
  // When each entry was skipped the event still goes out, with the common fields and no "items".
  if (items->count() > 0) fields->setKeyValue("items", items.get());
  if (!eventId.empty()) logAnalyticsEvent(eventId, fields.get(), false);
}

// ---- farm snapshot ----

void TKAnalyticsManager::populateCommonLogInfo(KWMap* fields) {
  // Fills the caller's map in place; it neither takes the map over nor sends anything.
  if (!fields) return;
  fields->setKeyValue("trees", farmList("trees").get());
  fields->setKeyValue("makers", farmList("makers").get());
  // Passing false asks for the storage shown on the map, so during a visit both capacities are
  // those of the farm on screen.
  setInt(fields, "silo_capacity", storageCapacity(kStorageSilo, false));
  setInt(fields, "barn_capacity", storageCapacity(kStorageBarn, false));
  setInt(fields, "patches", TKAnalyticsHooks::number(hooks().plowPatchCount));
  fields->setKeyValue("animals", farmList("animals").get());
  setInt(fields, "friends", TKAnalyticsHooks::number(hooks().friendsCount));
  setInt(fields, "followers", TKAnalyticsHooks::number(hooks().followersCount));
  fields->setKeyValue("silo_inventory", farmList("silo_inventory").get());
  fields->setKeyValue("barn_inventory", farmList("barn_inventory").get());
  fields->setKeyValue("orders", farmList("orders").get());
}

// ---- marketing SDKs ----

namespace {
// The gate for the action and reward calls: the build must include nGage and the server must allow
// it. Starting a session asks for the build switch alone.
bool nGageOn() {
  return TKAnalyticsHooks::enabled(hooks().nGageIntegrated) && TKAnalyticsHooks::enabled(hooks().nGageEnabled);
}
}  // namespace

void TKAnalyticsManager::startnGageSession() {
  if (!TKAnalyticsHooks::enabled(hooks().nGageIntegrated)) return;
  // Forgets a reward kept from an earlier session before the new one can report its own.
  m_pendingnGageReward = 0;
  nGageX::sharedInstance()->startnGageSession(TKAnalyticsHooks::text(hooks().nGageAppKey));
  nGageX::sharedInstance()->setDelegate(this);
}

void TKAnalyticsManager::startgrowMobileSession() {
  const TKAnalyticsHooks& h = hooks();
  if (!TKAnalyticsHooks::enabled(h.growMobileIntegrated) || !TKAnalyticsHooks::enabled(h.growMobileEnabled)) return;
  marketingSdksX::sharedInstance()->startgrowMobileSession(TKAnalyticsHooks::text(h.growMobileAppKey),
                                                           TKAnalyticsHooks::text(h.growMobileAppSecret));
}

void TKAnalyticsManager::showChartBoostInterstitial() {
  const TKAnalyticsHooks& h = hooks();
  if (!TKAnalyticsHooks::enabled(h.chartBoostIntegrated) || !TKAnalyticsHooks::enabled(h.chartBoostEnabled)) return;
  marketingSdksX::sharedInstance()->showChartBoostInterstitial();
}

void TKAnalyticsManager::shownGageAnaliticsPopup() { nGageX::sharedInstance()->shownGageAnaliticsPopup(); }

void TKAnalyticsManager::completenGageAction(const std::string& action) {
  if (nGageOn()) nGageX::sharedInstance()->completeAction(action);
}

void TKAnalyticsManager::completenGageActionValue(const std::string& action, const std::string& value) {
  if (nGageOn()) nGageX::sharedInstance()->completeActionValue(action, value);
}

int32_t TKAnalyticsManager::getnGagePendingReward() {
  // The reward itself arrives later through the reward report.
  if (nGageOn()) nGageX::sharedInstance()->getPendingReward();
  // The return value says nothing about the reward: it is 0 whether or not a request went out.
  // Callers have to wait for onReceivenGageReward.
  return 0;
}

int32_t TKAnalyticsManager::getnGageSavedReward() { return nGageOn() ? nGageX::sharedInstance()->getSavedReward() : 0; }

void TKAnalyticsManager::onReceivenGageReward(int32_t amount) {
  // Zero and negative amounts are ignored and leave an earlier pending amount as it was.
  if (amount < 1) return;
  // Stored before the hook runs, so that onGetnGageReward and onDeltaPostSuccess find the amount
  // if the hook leads back to them.
  m_pendingnGageReward = amount;
  if (hooks().awardFreeGems) hooks().awardFreeGems(amount);
}

void TKAnalyticsManager::onDeltaPostSuccess() {
  // Needs a pending amount of at least 1, so a second success report for the same reward finds 0
  // and removes nothing.
  if (!nGageOn() || m_pendingnGageReward < 1) return;
  m_pendingnGageReward = 0;
  nGageX::sharedInstance()->removePendingReward();
}

void TKAnalyticsManager::onGetnGageReward() {
  // Passes the amount on without clearing it; that is left to onDeltaPostSuccess. Once that has
  // run, a call here credits 0.
  if (hooks().creditPendingReward) hooks().creditPendingReward(m_pendingnGageReward);
}

void TKAnalyticsManager::showMessageDialogAlert() {
  std::string message = std::move(m_alertMessage);
  // A moved-from string is valid but its content is unspecified, so it is cleared explicitly.
  // Doing this before the hook runs also means that a message set from inside the hook is not
  // wiped.
  m_alertMessage.clear();
  if (hooks().showAlert) hooks().showAlert(message);
}

// ---- currency records ----

void TKAnalyticsManager::logCurrencyUpdateEvent(int32_t amount, int32_t operation, int32_t currencyType,
                                                const std::string& source) {
  const TKAnalyticsHooks& h = hooks();
  // Tested first, so with the switch off no map is built and no other hook is asked.
  if (!TKAnalyticsHooks::enabled(h.currencyAnalyticsEnabled)) return;
  const char* subject = subjectForCurrency(currencyType);
  if (!subject) return;
  // Two maps are built: batch holds the change itself on top of the player's common fields, while
  // record is the envelope with the game, the subject and the user, and carries batch as
  // "log_batch".
  KWRef<KWMap> batch = KWRef<KWMap>::adopt(getCommonMapForLoggingR());
  KWRef<KWMap> record = KWMakeRef<KWMap>();
  const int32_t barnCapacity = storageCapacity(kStorageBarn, false);
  const int32_t siloCapacity = storageCapacity(kStorageSilo, false);
  // Operation 2 is logged as a loss whichever sign the caller used: 50 and -50 both become -50.
  // Other operations keep the sign they came with.
  if (operation == 2) amount = -std::abs(amount);
  // Read once and written to both maps, so the envelope and its batch carry the same number.
  const int32_t logCount = TKAnalyticsHooks::number(h.logCount);
  setInt(batch.get(), "amount", amount);
  setText(batch.get(), "action_performed", source);
  setInt(batch.get(), "silo_capacity", siloCapacity);
  setInt(batch.get(), "barn_capacity", barnCapacity);
  setLong(batch.get(), "vouchers_balance", TKAnalyticsHooks::number(h.vouchers));
  setLong(batch.get(), "log_count", logCount);
  setLong(record.get(), "log_count", logCount);
  setText(batch.get(), "meid", KWUtil::getUDID());
  setText(batch.get(), "build_number", KWUtil::getBuildNumber());
  // Platform number 1 is logged as iOS and every other number as Android.
  setText(batch.get(), "device_type", KWUtil::getDevicePlatform() == 1 ? "IOS" : "Android");
  setText(batch.get(), "os_version", KWUtil::getOSVersion());
  setText(batch.get(), "version_number", KWUtil::floatToString(KWUtil::getBundledVersion()));
  std::string game = TKAnalyticsHooks::text(h.gameName);
  // Amazon builds are told apart by the name alone: a game called "Farm" is logged as
  // "Farm-Amazon".
  if (TKAnalyticsHooks::enabled(h.amazonBuild)) game += "-Amazon";
  setText(record.get(), "game", game);
  record->setKeyValue("log_batch", batch.get());
  setText(record.get(), "subject", subject);
  setText(record.get(), "udid", TKAnalyticsHooks::text(h.userId));
  // The KWMap pointer selects the currency constructor, which retains the record; it therefore
  // outlives the local references that end with this function. The subject passed here is not
  // kept, which is why it was written into the record above.
  KWRef<TKAnalyticsDto> delivery = KWMakeRef<TKAnalyticsDto>(subject, record.get());
  scheduleDelivery(delivery.get(), true);
}

// ---- events ----

void TKAnalyticsManager::logCommonInfoForEventId(const std::string& id) { logRow(this, kCommonInfo, id, {}); }
// Sends the same kCommonInfo row as its neighbours; only the caller's id tells these events apart.
void TKAnalyticsManager::logUpgradeFinishForEventId(const std::string& id) { logRow(this, kCommonInfo, id, {}); }
void TKAnalyticsManager::logLockedMysteryBoxFound(const std::string& id) { logRow(this, kCommonInfo, id, {}); }
void TKAnalyticsManager::logTOfferWallOpen(const std::string& id) { logRow(this, kCommonInfo, id, {}); }
void TKAnalyticsManager::logVideoAdsEvent(const std::string& id) { logRow(this, kCommonInfo, id, {}); }
void TKAnalyticsManager::logSessionEvent(const std::string& id) { logRow(this, kSession, id, {}); }
void TKAnalyticsManager::logUIOpenEventId(const std::string& id) { logRow(this, kUIOpen, id, {}); }
void TKAnalyticsManager::logFriendRequestEvent(const std::string& id) { logRow(this, kFriendRequest, id, {}); }
void TKAnalyticsManager::logLevelUpEvent(const std::string& id) { logRow(this, kLevelUp, id, {}); }
void TKAnalyticsManager::logInviteCodeEvent(const std::string& id) { logRow(this, kInviteCode, id, {}); }
void TKAnalyticsManager::logForTreeRevive(const std::string& id) { logRow(this, kTreeRevive, id, {}); }
void TKAnalyticsManager::logTrainLeaderBoard(const std::string& id) { logRow(this, kTrainLeaderBoard, id, {}); }
void TKAnalyticsManager::logTrainOrdersAddNew(const std::string& id) { logRow(this, kTrainOrdersAddNew, id, {}); }

// The empty id is replaced by the row's fixed one, so this goes out as CLEARFARM.
void TKAnalyticsManager::logClearForm(const std::string& itemId) { logRow(this, kClearForm, "", {itemId}); }
void TKAnalyticsManager::logForTutorials(const std::string& tutorialId) {
  logRow(this, kTutorial, "", {tutorialId});
}
void TKAnalyticsManager::logForAchievementComplete(const std::string& achievementId, int32_t stage) {
  logRow(this, kAchievementComplete, "", {achievementId, stage});
}
void TKAnalyticsManager::logGameHackEvent(int32_t code) { logRow(this, kGameHack, "", {code}); }

void TKAnalyticsManager::logTreeDieAndChop(const std::string& id, const std::string& treeId) {
  logRow(this, kTreeDieAndChop, id, {treeId});
}
void TKAnalyticsManager::logMakerQueueFull(const std::string& id, int32_t queueSize, const std::string& makerId) {
  logRow(this, kMakerQueueFull, id, {queueSize, makerId});
}
void TKAnalyticsManager::logMakerCollectAndAddProduct(const std::string& id, const std::string& makerId,
                                                      const std::string& productId) {
  // Stops the whole event. product_id has a fixed key in the table, so without this test logRow
  // would send it with an empty value.
  if (productId.empty()) return;
  logRow(this, kMakerCollectAndAddProduct, id, {makerId, productId});
}
void TKAnalyticsManager::logProductionQueueSlotAdded(const std::string& id, const std::string& makerId,
                                                     int32_t slotNumber, int32_t gemsPaid) {
  logRow(this, kProductionQueueSlotAdded, id, {makerId, slotNumber, gemsPaid});
}

void TKAnalyticsManager::logSpeedupForEventId(const std::string& id, int32_t gems, int32_t timeLeft,
                                              int32_t objectType, const std::string& itemId, bool isUse,
                                              const std::string& storeKey) {
  // The same event shape serves a speedup that was used and one that was only offered; the key of
  // the price is what tells them apart.
  const std::string priceKey = isUse ? "gems_paid" : "gems_cost";
  std::string firstKey, firstValue, secondKey, secondValue;
  switch (objectType) {
    case 5:  // an animal: no item field
      break;
    case 2:  // a maker: the maker, then its product
      firstKey = "maker_id";
      firstValue = storeKey;
      secondKey = "product_id";
      secondValue = itemId;
      break;
    case 1:
      firstKey = "crop_id";
      break;
    case 8:
      firstKey = "tree_id";
      break;
    // This mapping is not the one in getLogKeyForObjectType, which gives "pen_id" for type 4.
    // Merging the two would change the fields that are sent.
    case 4:
      firstKey = "animal_id";
      break;
    default:
      firstKey = "item_id";
      break;
  }
  // Type 2 has set its own values and type 5 has no item field; the other types, the default
  // included, put itemId under the key chosen above.
  if (objectType != 2 && objectType != 5) firstValue = itemId;
  // For type 1 with isUse, 4 gems, 120 left and item "a" the list is {120, "gems_paid", 4,
  // "crop_id", "a", "", ""}. The row turns it into time_left 120, gems_paid 4 and crop_id "a"; the
  // last pair is skipped because its key is empty.
  logRow(this, kSpeedup, id, {timeLeft, priceKey, gems, firstKey, firstValue, secondKey, secondValue});
}

void TKAnalyticsManager::logCoinsShortCutOfferOrUseForEventId(const std::string& id, int32_t coinsShortage,
                                                              int32_t value, const std::string& valueKey) {
  // An empty valueKey drops value from the event, while coins_shortage is sent either way.
  logRow(this, kCoinsShortCut, id, {valueKey, value, coinsShortage});
}
void TKAnalyticsManager::logExpansionStatus(const std::string& id, const std::string& areaName) {
  logRow(this, kExpansionStatus, id, {areaName});
}

void TKAnalyticsManager::logStorageFullEventId(const std::string& id, int32_t storageType,
                                               const std::string& itemId) {
  // Only the barn's number gives "product_id"; any other storage type is logged as if it were the
  // silo, with "crop_id".
  logRow(this, kStorageFull, id, {std::string(storageType == kStorageBarn ? "product_id" : "crop_id"), itemId});
}
// Its row reads the own-storage figures, so an event logged during a visit still shows the
// player's capacities and not the neighbour's.
void TKAnalyticsManager::logStorageUpgrade(const std::string& id) { logRow(this, kStorageUpgrade, id, {}); }
void TKAnalyticsManager::logPurchasedStorageUpgradeItem(const std::string& id, const std::string& itemId,
                                                        int32_t gemsPaid) {
  logRow(this, kPurchasedStorageUpgradeItem, id, {itemId, gemsPaid});
}
void TKAnalyticsManager::logPurchasedExpansionItem(const std::string& id, const std::string& areaName,
                                                   const std::string& itemId, int32_t gemsPaid) {
  logRow(this, kPurchasedExpansionItem, id, {areaName, itemId, gemsPaid});
}
void TKAnalyticsManager::logInApp(const std::string& id, const std::string& bundleId, bool isCoins) {
  logRow(this, kInApp, id, {std::string(isCoins ? "coins_bundle_id" : "gems_bundle_id"), bundleId});
}
void TKAnalyticsManager::logTOfferWallGems(const std::string& id, const std::string& gemsText) {
  logRow(this, kTOfferWallGems, id, {gemsText});
}
void TKAnalyticsManager::logForSpecialOffer(const std::string& id, const std::string& bundleId, int32_t timeLeft) {
  logRow(this, kSpecialOffer, id, {bundleId, timeLeft});
}
void TKAnalyticsManager::logItemSaleEvent(const std::string& id, const std::string& itemId, int32_t quantity,
                                          int32_t gemsCost) {
  logRow(this, kItemSale, id, {itemId, quantity, gemsCost});
}
void TKAnalyticsManager::logLockedMysteryBoxOpened(const std::string& id, const std::string& itemKey, int32_t amount,
                                                   int32_t gemsCost) {
  // The item decides the key of the amount: "2_1_1" with amount 5 and cost 10 gives item_id,
  // gems_amount 5 and gems_cost 10.
  logRow(this, kLockedMysteryBoxOpened, id, {itemKey, amountKeyForItem(itemKey), amount, gemsCost});
}
void TKAnalyticsManager::logUnLockedMysteryBoxOpened(const std::string& id, const std::string& itemKey,
                                                     int32_t amount) {
  logRow(this, kUnLockedMysteryBoxOpened, id, {itemKey, amountKeyForItem(itemKey), amount});
}
void TKAnalyticsManager::logFreeLoginBonusAvailed(const std::string& id, const std::string& productId,
                                                  int32_t count) {
  logRow(this, kFreeLoginBonusAvailed, id, {productId, count});
}
void TKAnalyticsManager::logOfferedLoginBonus(const std::string& id, int32_t gemsCost) {
  logRow(this, kOfferedLoginBonus, id, {gemsCost});
}
void TKAnalyticsManager::logPremiumLoginBonusUsed(const std::string& id, int32_t gemsPaid,
                                                  const std::string& productId, int32_t count) {
  logRow(this, kPremiumLoginBonusUsed, id, {gemsPaid, productId, count});
}
void TKAnalyticsManager::logNpcEvents(const std::string& id, const std::string& npcId, const std::string& productId,
                                      int32_t count, int32_t price, int32_t currencyType) {
  // Currency 1 is priced in gems and 2 in coins. For another currency the price is left out and
  // the rest is still sent.
  std::string priceKey = currencyType == 1 ? "gems_cost" : currencyType == 2 ? "coins_price" : "";
  logRow(this, kNpc, id, {npcId, productId, count, priceKey, price});
}

void TKAnalyticsManager::logRoadSideAddOrCollect(const std::string& id, const std::string& productId, int32_t count,
                                                 int32_t coinsPrice) {
  logRow(this, kRoadSideAddOrCollect, id, {productId, count, coinsPrice});
}
void TKAnalyticsManager::logRoadSideBuy(const std::string& id, const std::string& neighborId,
                                        const std::string& productId, int32_t count, int32_t coinsPaid) {
  // Same argument order as logNewsPaperClick. The two rows differ in the price's key: coins_paid
  // here, coins_price there.
  logRow(this, kRoadSideBuy, id, {neighborId, productId, count, coinsPaid});
}
void TKAnalyticsManager::logNewsPaperClick(const std::string& id, const std::string& neighborId,
                                           const std::string& productId, int32_t count, int32_t coinsPrice) {
  logRow(this, kNewsPaperClick, id, {neighborId, productId, count, coinsPrice});
}
void TKAnalyticsManager::logSaleDeletedOrSpeedUp(const std::string& id, const std::string& productId, int32_t count,
                                                 int32_t coinsPrice, int32_t gemsPaid) {
  logRow(this, kSaleDeletedOrSpeedUp, id, {productId, count, coinsPrice, gemsPaid});
}
void TKAnalyticsManager::logNewSlotAdded(const std::string& id, int32_t slotNumber, int32_t value, int32_t mode) {
  // The mode decides what value means: gems for 1, a number of friends for 2. With another mode
  // value is not sent, only the slot number.
  std::string valueKey = mode == 1 ? "gems_paid" : mode == 2 ? "friends" : "";
  logRow(this, kNewSlotAdded, id, {slotNumber, valueKey, value});
}

void TKAnalyticsManager::logVistFriendOrFollowerForm(const std::string& id, const std::string& userId,
                                                     int32_t userType) {
  // Indexed directly by user type; the empty entry at 0 fills the place of a type that does not
  // exist.
  static const char* const kUserKeys[] = {"", "follower_id", "friends_id", "helper_id", "help_requester_id"};
  // The range test keeps the index inside the array. A type such as 0, 5 or -1 gets an empty key,
  // and the event goes out without the user's id.
  std::string key = userType >= 1 && userType <= 4 ? kUserKeys[userType] : "";
  logRow(this, kVisitFriendOrFollower, id, {key, userId});
}
void TKAnalyticsManager::logMessagesEvent(const std::string& id, bool isFollower, bool withProduct,
                                          const std::string& otherUserId, const std::string& productId) {
  // Both the flag and a real id are needed; otherwise the empty key keeps a blank product_id out
  // of the event.
  std::string productKey = withProduct && !productId.empty() ? "product_id" : "";
  std::string otherKey = isFollower ? "follower_id" : "friend_id";
  logRow(this, kMessages, id, {productKey, productId, otherKey, otherUserId});
}
void TKAnalyticsManager::logForGiftCatalog(const std::string& id, const std::string& giftPackId,
                                           const std::string& giftItemId) {
  // The event id decides which gift field applies: the pack for GIFTCATALOGSHOP, the item for
  // GIFTOPEN. Another id sends neither, only the friends count and the voucher balance.
  std::string packKey = id == "GIFTCATALOGSHOP" ? "giftpack_id" : "";
  std::string itemKey = id == "GIFTOPEN" ? "giftitem_id" : "";
  logRow(this, kGiftCatalog, id, {packKey, giftPackId, itemKey, giftItemId});
}

void TKAnalyticsManager::logTrainGetNow(const std::string& id, int32_t gemsPaid, int32_t timeLeft) {
  logRow(this, kTrainGetNow, id, {gemsPaid, timeLeft});
}
void TKAnalyticsManager::logTrainCastOff(const std::string& id, int32_t remainingOrders, int32_t timeLeft) {
  logRow(this, kTrainCastOff, id, {remainingOrders, timeLeft});
}
void TKAnalyticsManager::logTrainAskHelpOrder(const std::string& id, const std::string& productId, int32_t count) {
  logRow(this, kTrainAskHelpOrder, id, {productId, count});
}
void TKAnalyticsManager::logTrainHelpOrder(const std::string& id, const std::string& productId, int32_t count,
                                           const std::string& otherPlayerId) {
  logRow(this, kTrainHelpOrder, id, {productId, count, otherPlayerId});
}
void TKAnalyticsManager::logTrainFullFillOrder(const std::string& id, int32_t coinsReward, int32_t xpReward,
                                               const std::string& productId, int32_t count) {
  // Coins come first and xp second. The row lists xp_reward first but reads it from position 1, so
  // swapping the two here would exchange the rewards in the log.
  logRow(this, kTrainFullFillOrder, id, {coinsReward, xpReward, productId, count});
}
void TKAnalyticsManager::logTrainOrdersCompleteShipment(const std::string& id, int32_t pointsReward,
                                                        int32_t xpReward) {
  // The row also adds points_balance, read from the hook during this call, so it includes the
  // reward only if the caller has credited it beforehand.
  logRow(this, kTrainOrdersCompleteShipment, id, {pointsReward, xpReward});
}

void TKAnalyticsManager::logCoinsShortCutOfferForEventIdAndObj(const std::string& id, int32_t coinsShortage,
                                                               int32_t gemsCost, const std::string& itemId,
                                                               int32_t objectType) {
  // The object type gives the item's key: type 8 stores itemId under "tree_id". For a type without
  // a key the item is left out, while the shortage and the cost are still sent.
  logRow(this, kCoinsShortCutForObject, id, {coinsShortage, gemsCost, getLogKeyForObjectType(objectType), itemId});
}
void TKAnalyticsManager::logSpeedupUseForEventId(const std::string& id, int32_t gemsPaid, int32_t timeLeft) {
  logRow(this, kSpeedupUse, id, {gemsPaid, timeLeft});
}
void TKAnalyticsManager::logUpgradeStartForEventId(const std::string& id, int32_t currencyType, int32_t amount) {
  // Only currency 2 is logged as coins; any other number is logged as gems.
  logRow(this, kUpgradeStart, id, {std::string(currencyType == 2 ? "coins_paid" : "gems_paid"), amount});
}

// ---- downloads ----

void TKAnalyticsManager::logGameDownloadProgress(const std::string& id, float progress, int64_t startTime,
                                                 int64_t endTime, bool success) {
  if (id.empty()) return;
  // Starts from an empty map and not from the common fields, so the event carries nothing about
  // the player and does not depend on the game's hooks for its content.
  KWRef<KWMap> fields = KWMakeRef<KWMap>();
  fields->setKeyValue("bar_progress", KWMakeRef<KWFloat>(progress).get());
  setText(fields.get(), "status", success ? "Success" : "Failure");
  // Whole numbers: clock readings lose their low digits as floats.
  setLong(fields.get(), "time_taken", static_cast<int32_t>((endTime - startTime) / 1000));
  // The true sends the event to Apsalar even while the server's switch is off; the build switch
  // still applies.
  logAnalyticsEvent(id, fields.get(), true);
}

// Microseconds derived from the monotonic clock, so setting the device's time does not distort a
// duration. logGameDownloadProgress divides the difference by 1000: readings of 1000000 and
// 2500000 give a time_taken of 1500 milliseconds.
int64_t TKAnalyticsManager::downloadClock() { return os::monotonicMillis() * 1000; }

std::string TKAnalyticsManager::getLogKeyForObjectType(int32_t objectType) {
  struct TypeKey {
    int32_t objectType;
    const char* key;
  };
  // Types 3 and 27 share one key. The numbers are matched by value, so the rows may stand in any
  // order.
  static const TypeKey kTypeKeys[] = {{1, "crop_id"}, {2, "maker_id"}, {3, "decoration_id"}, {27, "decoration_id"},
                                      {4, "pen_id"},  {5, "animal_id"}, {8, "tree_id"}};
  for (const TypeKey& row : kTypeKeys) {
    if (row.objectType == objectType) return row.key;
  }
  // An empty key makes logRow skip the field, so an unknown type costs the event its item and
  // nothing else.
  return "";
}
