// Store row reading, its categories select and the taking apart of a replaced tree.
#include "VGStore.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "VGCategory.h"

// Reads a store row, files the store in the global maps and then selects its categories with the
// store as their context. A newer read of the same store id first takes the older tree apart, and
// the destructor drops this store's hold on its categories.
VGStore::~VGStore() {
  if (m_categories != nullptr) m_categories->release();
}

void VGStore::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                       void* context, void* secondContext) {
  // Lives until the method returns, so the filings made while the categories are read are held
  // back as well.
  AccessMapBatch batch;
  VGObject::populate(manager, statement, status, context, secondContext);
  // A new parse replaces the tree of the same store; the old one would keep itself alive.
  VGStore* previous = static_cast<VGStore*>(sVGStoresMap_->getValueForKey(m_id));
  // Must come before the next line: replacing the map entry may drop the last reference to the
  // previous store. A store that is read again finds itself here and is left alone.
  if (previous != nullptr && previous != this) previous->detachTree();
  sVGStoresMap_->setKeyValue(m_id, this);
  // The key is made from m_id, so the base columns must have been read by now.
  registerInAccessMap();
  if (m_categories != nullptr) m_categories->release();
  m_categories = new KWMapI();
  processQuery(manager, statement, status, context, secondContext);
}

void VGStore::processQuery(KWSqliteDbManager* manager, sqlite3_stmt* /*statement*/, KWSqliteStatus& status,
                           void* /*context*/, void* /*secondContext*/) {
  readCategories<VGCategory>(manager, status);
}

void VGStore::populate(const rapidjson::Value& /*node*/) {}

std::string VGStore::toJson() { return std::string(); }

std::string VGStore::getKey() const { return std::to_string(m_id); }

KWMapI* VGStore::getItemsForCategory(int32_t categoryId) const {
  if (m_categories == nullptr) return nullptr;
  VGCategory* category = static_cast<VGCategory*>(m_categories->getValueForKey(categoryId));
  // A missing category, one without an item map and one with an empty map look the same to the
  // caller.
  if (category == nullptr || category->getItems() == nullptr || category->getItems()->count() == 0) return nullptr;
  return category->getItems();
}

void VGStore::detachTree() {
  if (m_categories == nullptr) return;
  // The items are detached while the map still holds the categories, since emptying it may free
  // them.
  for (const auto& entry : *m_categories) static_cast<VGCategory*>(entry.second)->detachItems();
  m_categories->emptyMap();
}
