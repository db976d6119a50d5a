// TKObject: the server read, the change map and JSON form, and the catalogue lookups.
#include "TKObject.h"

#include "Classes/Backend/Models/TKModelJson.h"
#include "Classes/Backend/Models/TKModelMap.h"
#include "Classes/Backend/Models/TKModelRead.h"

#include <unordered_map>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Catalogue/FarmObjects/TKVGGridItem.h"
#include "Classes/Catalogue/FarmObjects/TKVGGridProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGProduct.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/String.h"

namespace {

// A key's row and its kinds, as the access map gives them.
struct FoundRow {
  VGObject* row = nullptr;
  TKVGGridItem* item = nullptr;
  TKVGProduct* product = nullptr;
  TKVGGridProduct* gridProduct = nullptr;
};

// The thousands of models of a farm share a few keys: each key is looked up and cast once per
// generation of the access map.
const FoundRow& findRow(const std::string& key) {
  static auto* const rows = new std::unordered_map<std::string, FoundRow>();
  static uint64_t foundIn = 0;
  auto known = rows->find(key);
  if (known != rows->end() && foundIn == VGObject::getAccessMapGeneration()) return known->second;
  // The lookup files the waiting objects first, which moves the generation on.
  VGObject* row = VGObject::getObjectForKey(key);
  if (foundIn != VGObject::getAccessMapGeneration()) {
    rows->clear();
    foundIn = VGObject::getAccessMapGeneration();
  }
  FoundRow& found = (*rows)[key];
  found = {row, dynamic_cast<TKVGGridItem*>(row), dynamic_cast<TKVGProduct*>(row), dynamic_cast<TKVGGridProduct*>(row)};
  return found;
}

// The base members, in the order both the change map and the JSON form write them.
template <class Form>
Form& writeBaseMembers(Form& form, const std::string& clientId, const std::string& storeKey, GridPoint location) {
  return form.text("cid", clientId).text("meta_id", storeKey).integer("pos_x", location.x).integer("pos_y", location.y);
}

}  // namespace

TKObject::TKObject(const std::string& clientId, GridPoint location, const std::string& storeKey,
                   tk_kObjectType objectType)
    : m_clientId(clientId), m_storeKey(storeKey), m_location(location), m_objectType(objectType) {}

bool TKObject::populate(KWMap* map) {
  if (!map) return false;
  if (!TKModelRead::requiredText(map, "cid", m_clientId)) return false;
  if (!TKModelRead::requiredText(map, "meta_id", m_storeKey)) return false;
  int32_t x = map->getIntValueForKey("pos_x", -1);
  if (x == -1) return false;
  m_location.x = x;
  int32_t y = map->getIntValueForKey("pos_y", -1);
  if (y == -1) return false;
  m_location.y = y;
  return true;
}

VGObject* TKObject::getVGObject() const {
  // A farm of thousands asks for its rows many times while it is built: one lookup per key.
  if (m_rowGeneration == VGObject::getAccessMapGeneration() && m_rowKey == m_storeKey) return m_row;
  const FoundRow& found = findRow(m_storeKey);
  m_row = found.row;
  m_rowKey = m_storeKey;
  m_rowGeneration = VGObject::getAccessMapGeneration();
  m_rowItem = found.item;
  m_rowProduct = found.product;
  m_rowGridProduct = found.gridProduct;
  return m_row;
}

GridSize TKObject::getSize() {
  if (m_objectType == kObjectTypeAnimal || m_objectType == kObjectTypeMysteryBox) return makeGridSize(1, 1);
  getVGObject();
  if (m_objectType == kObjectTypeObstacle || m_objectType == kObjectTypeExpansion) {
    if (m_rowItem) return makeGridSize(m_rowItem->getWidth(), m_rowItem->getHeight());
    return makeGridSize(1, 1);
  }
  if (m_rowGridProduct) return makeGridSize(m_rowGridProduct->getWidth(), m_rowGridProduct->getHeight());
  return makeGridSize(1, 1);
}

tk_kObjectType TKObject::getObjectType() {
  VGObject* row = getVGObject();
  ENGINE_ASSERT_LOG(row != nullptr, "VGObject is NULL");
  // Obstacles and expansions are item rows; their models read the type from there too.
  if (m_rowItem) return static_cast<tk_kObjectType>(m_rowItem->getType());
  if (m_rowProduct) return static_cast<tk_kObjectType>(m_rowProduct->getType());
  return kObjectTypeNone;
}

engine::String* TKObject::getImagesPath(tk_kObjectOrientation /*orientation*/) {
  return engine::String::create(getRowPicturePath());
}

const std::string& TKObject::getRowPicturePath() {
  if (m_imagePath.empty()) {
    VGObject* row = getVGObject();
    m_imagePath = row ? row->getPicturePath() : VGLoadUtil::getResourcePath(nullptr, std::string());
  }
  return m_imagePath;
}

std::string TKObject::getImagePath(tk_kObjectOrientation orientation) {
  engine::String* path = getImagesPath(orientation);
  return path ? path->str() : std::string();
}

KWMap* TKObject::getMapR() {
  TKModelMap map;
  return writeBaseMembers(map, m_clientId, m_storeKey, m_location).release();
}

KWMap* TKObject::getLogMapR() {
  return TKModelMap().text("meta_id", m_storeKey).release();
}

void TKObject::writeJSONMembers(TKModelJson& json) const { writeBaseMembers(json, m_clientId, m_storeKey, m_location); }

std::string TKObject::getAsJSON() {
  TKModelJson json;
  writeJSONMembers(json);
  return json.openText();
}
