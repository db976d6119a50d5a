// The records' shared checked reads.
#include "Classes/Backend/Models/TKModelRead.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

// Reads each value with a default that marks it as missing, empty text or -1, and fails on it; a
// failed text read leaves its field empty, a failed count leaves its field unchanged.
bool TKModelRead::requiredText(KWMap* map, const char* key, std::string& field) {
  field = map->getStringValueForKey(key, "");
  return !field.empty();
}

bool TKModelRead::counts(KWMap* map, std::initializer_list<Count> counts) {
  for (const Count& count : counts) {
    const int32_t value = map->getIntValueForKey(count.key, -1);
    if (value < 0) return false;
    *count.field = value;
  }
  return true;
}
