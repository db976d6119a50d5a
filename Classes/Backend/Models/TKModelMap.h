// A model's change map, written member by member: one call per key and value, each boxed in the
// kind the map's readers look for (KWInt, KWLong, KWLongLong, KWString), then the map handed over.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class TKModelMap {
 public:
  // A new, empty map.
  TKModelMap();
  // Goes on with a map a base model wrote; takes over the caller's reference.
  explicit TKModelMap(KWMap* adopted);

  TKModelMap& integer(const char* key, int32_t value);
  TKModelMap& longInteger(const char* key, int32_t value);
  // A 64-bit value (a server time, for one).
  TKModelMap& longLong(const char* key, int64_t value);
  TKModelMap& text(const char* key, const std::string& value);
  // Files the object (the map retains it); a null object files nothing.
  TKModelMap& object(const char* key, KWObject* value);

  // The map, the caller's to release.
  [[nodiscard]] KWMap* release() { return m_map.release(); }

 private:
  KWRef<KWMap> m_map;
};
