// TKHarvestable: the growth fields and their percent complete.
#include "TKHarvestable.h"

#include "KWMap.h"
#include "VGGameLoader.h"

bool TKHarvestable::populate(KWMap* map) {
  if (!TKObject::populate(map)) return false;
  int32_t startTime = map->getLongValueForKey("started_at", -1);
  setHarvestTime(startTime == -1 ? 0 : startTime);
  int32_t orientation = map->getIntValueForKey("orientation", -1);
  m_orientation = static_cast<tk_kObjectOrientation>(orientation == -1 ? 0 : orientation);
  return true;
}

float TKHarvestable::getPercentComplete(int32_t duration) {
  int64_t elapsed = VGGameLoader::sharedInstance()->getServerTime() - m_startTime;
  int64_t percent = elapsed * 100 / (duration < 1 ? 1 : duration);
  if (percent < 0) percent = 0;
  if (percent > 100) percent = 100;
  return static_cast<float>(percent);
}
