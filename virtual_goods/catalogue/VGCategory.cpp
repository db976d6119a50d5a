// Category row reading, its rows select, keys and the level filters.
#include "VGCategory.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "VGItem.h"
#include "VGProduct.h"
#include "VGStore.h"

// Reads a category row, files it in its store's categories map and in the access map, then reads
// the category's own rows table into its items map. Item rows get this category as context and
// hold a reference to it, so category and items keep each other alive until detachItems empties
// the map. The level filters walk the items map and collect the passing products in a new one.
VGCategory::~VGCategory() {
  if (m_items != nullptr) m_items->release();
  if (m_parentStore != nullptr) m_parentStore->release();
}

void VGCategory::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                          void* context, void* secondContext) {
  VGObject::populate(manager, statement, status, context, secondContext);
  m_simpleItem = getIntVal(statement, 3, 0) != 0;
  VGStore* parent = static_cast<VGStore*>(context);
  if (parent == nullptr) {
    KWLog::log("\n LOG: catalogue category %d read without its store", m_id);
    return;
  }
  // Retained before the old parent is released, because both may be the same store when a row is
  // read again.
  parent->retain();
  if (m_parentStore != nullptr) m_parentStore->release();
  m_parentStore = parent;
  // A second row with the same id replaces the first; its rows would keep it alive.
  auto* previous = static_cast<VGCategory*>(parent->getCategories()->getValueForKey(m_id));
  if (previous != nullptr && previous != this) previous->detachItems();
  // Follows the detach, since replacing the entry may drop the last reference to the earlier
  // category.
  parent->getCategories()->setKeyValue(m_id, this);
  if (m_items != nullptr) m_items->release();
  m_items = new KWMapI();
  // Needs the parent store to be set, because getKey builds the key from it.
  registerInAccessMap();
  // Comes last: the name of the rows table contains the store id, and each row files itself in the
  // new m_items.
  processQuery(manager, statement, status, context, secondContext);
}

void VGCategory::processQuery(KWSqliteDbManager* manager, sqlite3_stmt* /*statement*/, KWSqliteStatus& status,
                              void* /*context*/, void* /*secondContext*/) {
  if (m_simpleItem) {
    readRows<VGItem>(manager, status, "prods");
  } else {
    readRows<VGProduct>(manager, status, "prods");
  }
}

bool VGCategory::readRowsOfClass(const RowClass* table, size_t count, KWSqliteDbManager* manager,
                                 KWSqliteStatus& status, const char* tableSuffix) {
  for (size_t i = 0; i < count; ++i) {
    // The first entry with this id wins; a repeated id further down the table is not reached.
    if (table[i].categoryId == m_id) {
      table[i].read(*this, manager, status, tableSuffix);
      return true;
    }
  }
  return false;
}

std::string VGCategory::getRowsTable(const char* tableSuffix) const {
  int32_t storeId = m_parentStore != nullptr ? m_parentStore->getID() : 0;
  // Store 3 and category 12 with "prods" give "store3cat12prods".
  return "store" + std::to_string(storeId) + "cat" + std::to_string(m_id) + tableSuffix;
}

void VGCategory::populate(const rapidjson::Value& /*node*/) {}

std::string VGCategory::toJson() { return std::string(); }

std::string VGCategory::getKey() const {
  if (m_parentStore == nullptr) return VGObject::getKey();
  return m_parentStore->getKey() + "_" + std::to_string(m_id);
}

std::string VGCategory::getPath() const {
  if (m_parentStore == nullptr) return VGObject::getPath();
  // Store 3 and category 12 give "3/12".
  return std::to_string(m_parentStore->getID()) + "/" + std::to_string(m_id);
}

// The flag must stay the fourth column, as populate reads it at index 3 and getQueryColCount
// returns 4.
std::string VGCategory::getQueryCols() { return VGObject::getQueryCols() + ",_is_simple_item"; }

void VGCategory::detachItems() {
  // The map is emptied but kept, so getItems still returns a usable map.
  if (m_items != nullptr) m_items->emptyMap();
}

// Products of a product category that pass the filter, in ascending id order. A simple-item
// category, or one without items, gives an empty map; no product passing gives null.
template <class Filter>
KWMapI* VGCategory::filterProductsN(Filter keep) const {
  KWRef<KWMapI> found = KWRef<KWMapI>::adopt(new KWMapI());
  if (m_simpleItem || m_items == nullptr) return found.release();
  for (const auto& entry : *m_items) {
    // Rows read as a class other than VGProduct give null here and are skipped.
    VGProduct* product = dynamic_cast<VGProduct*>(entry.second);
    if (product != nullptr && keep(*product)) found->setKeyValue(entry.first, product);
  }
  if (found->count() == 0) return nullptr;
  return found.release();
}

// Inactive products are included; only the level is tested.
KWMapI* VGCategory::getProductsTillLevelN(int32_t level) const {
  return filterProductsN([level](const VGProduct& p) { return p.getVisibleFromLevel() <= level; });
}

// The upper level comes first and both ends count: 10 and 5 keep the active products visible from
// levels 5 to 10.
KWMapI* VGCategory::getActiveProductsBetweenLevels(int32_t upperLevel, int32_t lowerLevel) const {
  return filterProductsN([upperLevel, lowerLevel](const VGProduct& p) {
    return p.isActive() && p.getVisibleFromLevel() >= lowerLevel && p.getVisibleFromLevel() <= upperLevel;
  });
}
