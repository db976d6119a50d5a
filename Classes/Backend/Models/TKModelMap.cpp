// The models' change-map member writer.
#include "Classes/Backend/Models/TKModelMap.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"

// Collects boxed values in a map held by a counted reference until release hands that reference to
// the caller. After release the writer holds no map, so it must be the last call of a chain.
TKModelMap::TKModelMap() : m_map(KWMakeRef<KWMap>()) {}

TKModelMap::TKModelMap(KWMap* adopted) : m_map(KWRef<KWMap>::adopt(adopted)) {}

TKModelMap& TKModelMap::integer(const char* key, int32_t value) {
  // The box's own reference ends with this statement, so the value lives on through the map's
  // reference.
  m_map->setKeyValue(key, KWMakeRef<KWInt>(value).get());
  return *this;
}

TKModelMap& TKModelMap::longInteger(const char* key, int32_t value) {
  m_map->setKeyValue(key, KWMakeRef<KWLong>(value).get());
  return *this;
}

TKModelMap& TKModelMap::longLong(const char* key, int64_t value) {
  m_map->setKeyValue(key, KWMakeRef<KWLongLong>(value).get());
  return *this;
}

TKModelMap& TKModelMap::text(const char* key, const std::string& value) {
  m_map->setKeyValue(key, KWMakeRef<KWString>(value).get());
  return *this;
}

TKModelMap& TKModelMap::object(const char* key, KWObject* value) {
  // A null leaves the key out, or leaves an earlier value under it in place.
  if (value) m_map->setKeyValue(key, value);
  return *this;
}
