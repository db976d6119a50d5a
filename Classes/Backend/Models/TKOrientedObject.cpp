// The turnable objects' orientation read.
#include "TKOrientedObject.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

// Tests the number before the cast, so 3 stays 3 while 4 becomes 0; the map must not be null.
void TKOrientedObject::readOrientation(KWMap* map) {
  const int32_t orientation = map->getIntValueForKey("orientation", -1);
  m_orientation = static_cast<tk_kObjectOrientation>(orientation >= 0 && orientation <= 3 ? orientation : 0);
}
