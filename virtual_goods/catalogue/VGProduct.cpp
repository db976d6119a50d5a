// Product columns: buckets, version window, role list, flags and unlock level.
#include "VGProduct.h"

#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWNull.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "VGBuyBucket.h"
#include "VGSellBucket.h"
#include "virtual_goods/VGUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

namespace {

// One record per "|"-separated entry, filed under its id; a later entry replaces an earlier one.
template <class Record>
KWMapI* readBuckets(const std::string& text) {
  // The map is handed over with its first reference; populate keeps it in a member and releaseMap
  // later gives that reference back.
  KWMapI* buckets = new KWMapI();
  // Sell text "2,50|3,10" leaves two records, key 2 with value 50 and key 3 with value 10.
  forEachPiece(text, '|', [buckets](std::string_view entry) {
    // The view is copied into a string because the record constructors take one. The local
    // reference ends with this step, so the record lives on through the map.
    KWRef<Record> record = KWMakeRef<Record>(std::string(entry));
    buckets->setKeyValue(record->getID(), record.get());
  });
  return buckets;
}

// "0|..." or a NULL column: no list; "1|3|4": the roles 3 and 4.
KWMapI* readRoles(const std::string& text) {
  std::vector<std::string> fields;
  split(text, '|', fields);
  if (fields.empty()) return nullptr;
  VGFields first(fields[0]);
  // The first field is a switch, not a role: "0|3|4" gives no list although two roles follow it.
  if (VGUtil::getIntField(first) == 0) return nullptr;
  KWMapI* roles = new KWMapI();
  // Starting at 1 skips the switch. A lone "1" gives an empty map instead of null, and isVisibleTo
  // answers false for both.
  for (size_t i = 1; i < fields.size(); ++i) {
    VGFields field(fields[i]);
    // The role id is the key and the value is a mere marker, which must not be null because
    // isVisibleTo tests the found value against null.
    roles->setKeyValue(VGUtil::getIntField(field), KWMakeRef<KWNull>().get());
  }
  return roles;
}

// Takes the pointer by reference and clears it, so a second call on the same member does nothing.
void releaseMap(KWMapI*& map) {
  if (map != nullptr) map->release();
  map = nullptr;
}

}  // namespace

VGProduct::~VGProduct() {
  releaseMap(m_buyBuckets);
  releaseMap(m_sellBuckets);
  releaseMap(m_visibleTo);
}

void VGProduct::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                         void* context, void* secondContext) {
  VGItem::populate(manager, statement, status, context, secondContext);
  // The same object may be read again. The old maps go before the column checks, so a column that
  // is now NULL leaves null and not the earlier row's buckets or roles.
  releaseMap(m_buyBuckets);
  releaseMap(m_sellBuckets);
  releaseMap(m_visibleTo);
  if (!isNullColumn(statement, 3)) m_buyBuckets = readBuckets<VGBuyBucket>(getStringVal(statement, 3, ""));
  if (!isNullColumn(statement, 4)) m_sellBuckets = readBuckets<VGSellBucket>(getStringVal(statement, 4, ""));
  m_minVersion = static_cast<float>(getDoubleVal(statement, 5, 0.0));
  // Versions below 1 are raised to 1: a default of 0.0 or a stored 0.5 becomes 1.0, while 2.5
  // stays.
  if (m_minVersion < 1.0f) m_minVersion = 1.0f;
  m_maxVersion = static_cast<float>(getDoubleVal(statement, 6, 0.0));
  // Below 1 means no upper bound here: 0.0 becomes -1, while 1.5 is kept.
  if (m_maxVersion < 1.0f) m_maxVersion = -1.0f;
  if (!isNullColumn(statement, 7)) m_visibleTo = readRoles(getStringVal(statement, 7, ""));
  m_new = getIntVal(statement, 8, 0) != 0;
  m_active = getIntVal(statement, 9, 0) != 0;
  m_visibleFromLevel = getIntVal(statement, 10, 0);
}

void VGProduct::populate(const rapidjson::Value& /*node*/) {}

std::string VGProduct::toJson() { return std::string(); }

VGBuyBucket* VGProduct::getBuyBucketForCurrency(int16_t currency) const {
  if (m_buyBuckets == nullptr) return nullptr;
  return static_cast<VGBuyBucket*>(m_buyBuckets->getValueForKey(currency));
}

VGSellBucket* VGProduct::getSellBucketForCurrency(int16_t currency) const {
  if (m_sellBuckets == nullptr) return nullptr;
  return static_cast<VGSellBucket*>(m_sellBuckets->getValueForKey(currency));
}

bool VGProduct::isVisibleTo(int32_t role) const {
  return m_visibleTo != nullptr && m_visibleTo->getValueForKey(role) != nullptr;
}

// The eight names stand in the order in which populate reads them by index, 3 to 10. Adding or
// moving one means changing those indexes and getQueryColCount too.
std::string VGProduct::getQueryCols() {
  return VGItem::getQueryCols() +
         ",_buy_buckets,_sell_buckets,_min_version,_max_version,_visible_to,_is_new,_is_active,_visible_from_level";
}
