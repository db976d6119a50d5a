// TKObject: footprint and type come from the catalogue row of the item key.
#include "TKObject.h"

#include "KWLog.h"
#include "KWMap.h"
#include "TKVGGridItem.h"
#include "TKVGGridProduct.h"
#include "VGObject.h"

namespace {
constexpr int kTypeAnimal = 5;
constexpr int kTypeObstacle = 10;
constexpr int kTypeExpansion = 22;
constexpr int kTypeMysteryBox = 30;
}  // namespace

TKObject::TKObject(const std::string& clientId, GridPoint location, const std::string& itemKey, int objectType)
    : m_clientId(clientId), m_itemKey(itemKey), m_location(location), m_objectType(objectType) {}

bool TKObject::populate(KWMap* map) {
  if (!map) return false;
  m_clientId = map->getStringValueForKey("cid", "");
  m_itemKey = map->getStringValueForKey("meta_id", "");
  m_location = makeGridPoint(map->getIntValueForKey("pos_x", -1), map->getIntValueForKey("pos_y", -1));
  return !m_clientId.empty() && !m_itemKey.empty() && m_location.x != -1 && m_location.y != -1;
}

VGObject* TKObject::getVGObject() const { return VGObject::getObjectForKey(m_itemKey); }

GridSize TKObject::getSize() {
  if (m_objectType == kTypeAnimal || m_objectType == kTypeMysteryBox) return makeGridSize(1, 1);
  VGObject* row = getVGObject();
  if (m_objectType == kTypeObstacle || m_objectType == kTypeExpansion) {
    if (auto* item = dynamic_cast<TKVGGridItem*>(row)) return makeGridSize(item->getWidth(), item->getHeight());
    return makeGridSize(1, 1);
  }
  if (auto* product = dynamic_cast<TKVGGridProduct*>(row)) return makeGridSize(product->getWidth(), product->getHeight());
  return makeGridSize(1, 1);
}

int TKObject::getObjectType() {
  VGObject* row = getVGObject();
  if (auto* item = dynamic_cast<TKVGGridItem*>(row)) return item->getType();
  if (auto* product = dynamic_cast<TKVGProduct*>(row)) return product->getType();
  KWLog::log("\n LOG: assertion failed: VGObject is NULL (%s)", m_itemKey.c_str());
  return 0;
}
