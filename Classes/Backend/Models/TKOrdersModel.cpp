// TKOrdersModel: the order's read, its change map, its analytics map and its name.
#include "TKOrdersModel.h"

#include <cstdint>

#include "Classes/Backend/Models/TKModelMap.h"
#include "Classes/Backend/Models/TKModelRead.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "TKOrderItemModel.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

// Turns a saved order map into a checked model, and the model back into a change map and an
// analytics map. populate runs read, which checks and stores one field after another and hands
// over to readItems for the lines; both give null for success or a short reason, which populate
// logs and turns into false. The two outgoing maps build their lines through one helper that is
// told which line writer to call.
constexpr int64_t kMissing = -1;

// The order lines' maps, each written by mapR.
KWRef<KWArray> lineMaps(KWArray* lines, KWMap* (TKOrderItemModel::*mapR)() const) {
  KWRef<KWArray> items = KWMakeRef<KWArray>();
  for (int i = 0; i < lines->count(); ++i) {
    // The cast is unchecked, so an array given to setOrderItems must hold TKOrderItemModel entries
    // and nothing else.
    auto* item = static_cast<TKOrderItemModel*>(lines->getValueAtIndex(i));
    // adopt takes over the reference that mapR hands out, so it is given up once the array holds
    // the map.
    items->addValue(KWRef<KWMap>::adopt((item->*mapR)()).get());
  }
  return items;
}

}  // namespace

TKOrdersModel::TKOrdersModel() : m_orderItems(KWMakeRef<KWArray>()) {}

bool TKOrdersModel::populate(KWMap* map) {
  if (!map) return false;
  const char* refusal = read(map);
  // "cid" is the first field read, so a refusal further down is logged with the order's id.
  if (refusal) KWLog::log("\n LOG: TKOrdersModel:: order %s refused: %s", m_clientId.c_str(), refusal);
  return refusal == nullptr;
}

// Why the map is no order, or null once it is read. Rewards and the speed-up price are never
// negative: a negative one would take coins, experience or gems from the player.
const char* TKOrdersModel::read(KWMap* map) {
  if (!TKModelRead::requiredText(map, "cid", m_clientId)) return "no cid";
  m_clientMetaId = map->getStringValueForKey("meta_id", "");
  const int64_t time = map->getLongLongValueForKey("time", kMissing);
  if (time == kMissing) return "no time";
  // Checked while still 64 bits wide, because a time such as 2147483648 does not fit
  // m_publishTime.
  if (time < INT32_MIN || time > INT32_MAX) return "a time past 32 bits";
  m_publishTime = static_cast<int32_t>(time);
  const struct {
    const char* key;
    int32_t* field;
    const char* missing;
    const char* negative;
  } numbers[] = {{"coins", &m_coins, "no coins", "negative coins"},
                 {"xp", &m_xps, "no xp", "negative xp"},
                 {"speedup_cost", &m_speedUpCost, "no speedup_cost", "a negative speedup_cost"},
                 {"position", &m_position, "no position", "a position off the board"}};
  // Each value is stored as soon as it passes, so a refusal at "xp" leaves the new coins in place.
  // -1 doubles as the missing mark: coins of -1 give "no coins", -2 gives "negative coins".
  for (const auto& number : numbers) {
    const int32_t value = map->getIntValueForKey(number.key, static_cast<int32_t>(kMissing));
    if (value == kMissing) return number.missing;
    if (value < 0) return number.negative;
    *number.field = value;
  }
  // The loop lets 0 and large values through, so this is what refuses 0 and 10.
  if (m_position < kFirstPosition || m_position > kLastPosition) return "a position off the board";
  m_templateNumber = std::to_string(m_position);
  if (!TKModelRead::requiredText(map, "order_name", m_orderName)) return "no order_name";
  return readItems(map);
}

const char* TKOrdersModel::readItems(KWMap* map) {
  KWObject* value = map->getValueForKey("order_items");
  if (!value) return "no order_items";
  // The class id has to be tested first, since the static_cast below checks nothing.
  if (value->getCID() != kKWClassIdArray) return "order_items that are no list";
  auto* items = static_cast<KWArray*>(value);
  for (int i = 0; i < items->count(); ++i) {
    KWObject* entry = items->getValueAtIndex(i);
    KWRef<TKOrderItemModel> item = KWMakeRef<TKOrderItemModel>();
    // The tests run left to right, so null and the class id are settled before the cast. One bad
    // line refuses the whole order.
    if (!entry || entry->getCID() != kKWClassIdMap || !item->populate(static_cast<KWMap*>(entry)))
      return "an order line that is no good and count";
    m_orderItems->addValue(item.get());
  }
  return nullptr;
}

std::string TKOrdersModel::getTemplateNumber() {
  // Rebuilt on each call so that it follows a setPosition made since the last one.
  m_templateNumber = std::to_string(m_position);
  return m_templateNumber;
}

void TKOrdersModel::setOrderItems(KWArray* items) {
  if (!items) return;
  // The order shares the caller's array, so later changes to that array show up in the order.
  m_orderItems = KWRef<KWArray>::retain(items);
}

std::string TKOrdersModel::getOrderName() const {
  VGObject* client = m_clientMetaId.empty() ? nullptr : VGObject::getObjectForKey(m_clientMetaId);
  return client ? client->getName() : m_orderName;
}

int64_t TKOrdersModel::getOrderRemainingTime() const {
  // With a publish time of 1000 and a server time of 940 this gives 60 and the order still waits;
  // from 1000 on it is 0 or less and the order is open.
  return static_cast<int64_t>(m_publishTime) - VGGameLoader::sharedInstance()->getServerTime();
}

KWMap* TKOrdersModel::getMapR() {
  return TKModelMap()
      .text("template_id", getTemplateNumber())
      .text("cid", m_clientId)
      .longInteger("time", m_publishTime)
      .integer("coins", m_coins)
      .integer("xp", m_xps)
      .integer("position", m_position)
      .integer("speedup_cost", m_speedUpCost)
      .text("order_name", m_orderName)
      .text("meta_id", m_clientMetaId)
      .object("order_items", lineMaps(m_orderItems.get(), &TKOrderItemModel::getMapR).get())
      .release();
}

// The keys differ from the change map's: the order's cid goes out as "order_id" and the stored
// name as "client_id", without the catalogue lookup of getOrderName.
KWMap* TKOrdersModel::getLogMapR() const {
  return TKModelMap()
      .integer("coins_reward", m_coins)
      .integer("xp_reward", m_xps)
      .text("order_id", m_clientId)
      .text("client_id", m_orderName)
      .object("order_items", lineMaps(m_orderItems.get(), &TKOrderItemModel::getLogMapR).get())
      .release();
}
