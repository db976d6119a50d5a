// The records' count reader.
#include "Classes/Backend/Models/TKModelCounts.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

// Fills the fields in list order and stops at the first bad count, leaving that field and later
// ones untouched.
bool TKModelCounts::read(KWMap* map, std::initializer_list<Field> fields) {
  for (const Field& field : fields) {
    const int32_t value = map->getIntValueForKey(field.key, -1);
    if (value < 0) return false;
    *field.field = value;
  }
  return true;
}
