// Item row reading and its key and path below the parent category.
#include "VGItem.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "VGCategory.h"

// Reads the base columns of a row, then files it in its category's items map and in the access
// map. The row holds a reference to its category and forms its key and path by adding its id to
// the category's.
VGItem::~VGItem() {
  if (m_parentCategory != nullptr) m_parentCategory->release();
}

void VGItem::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                      void* secondContext) {
  VGObject::populate(manager, statement, status, context, secondContext);
  VGCategory* parent = static_cast<VGCategory*>(context);
  if (parent == nullptr) {
    KWLog::log("\n LOG: catalogue row %d read without its category", m_id);
    // Without a category the row keeps its base fields but is filed in neither map.
    return;
  }
  parent->retain();
  if (m_parentCategory != nullptr) m_parentCategory->release();
  m_parentCategory = parent;
  parent->getItems()->setKeyValue(m_id, this);
  // Must follow the parent's assignment: with category key "3_12" and id 7 the row is registered
  // as "3_12_7".
  registerInAccessMap();
}

void VGItem::populate(const rapidjson::Value& /*node*/) {}

std::string VGItem::toJson() { return std::string(); }

std::string VGItem::getKey() const {
  if (m_parentCategory == nullptr) return VGObject::getKey();
  return m_parentCategory->getKey() + "_" + std::to_string(m_id);
}

std::string VGItem::getPath() const {
  if (m_parentCategory == nullptr) return VGObject::getPath();
  return m_parentCategory->getPath() + "/" + std::to_string(m_id);
}

int32_t VGItem::getCatId() const { return m_parentCategory != nullptr ? m_parentCategory->getID() : 0; }
