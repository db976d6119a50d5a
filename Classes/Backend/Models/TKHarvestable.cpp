// TKHarvestable: the growth fields, their percent complete and their written forms.
#include "TKHarvestable.h"

#include "Classes/Backend/Models/TKModelJson.h"
#include "Classes/Backend/Models/TKModelMap.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "virtual_goods/loader/VGGameLoader.h"

// Stores a growth as its start second and derives the percent from the server clock on request.
// populate turns a missing start into 0, the value for nothing growing. The map and JSON forms
// extend the base members, and the JSON stays open for more.
bool TKHarvestable::populate(KWMap* map) {
  if (!TKObject::populate(map)) return false;
  int32_t startTime = map->getLongValueForKey("started_at", -1);
  setHarvestTime(startTime == -1 ? 0 : startTime);
  readOrientation(map);
  return true;
}

float TKHarvestable::getPercentComplete(int32_t duration) {
  if (duration <= 0) return 100;
  // Widened to 64 bits first, because elapsed x 100 passes the 32-bit range after about 21.4
  // million seconds. With 90 of 120 seconds gone, 9000 / 120 gives 75; a start later than the
  // server time goes negative and is raised to 0.
  int64_t elapsed = static_cast<int64_t>(VGGameLoader::sharedInstance()->getServerTime()) - m_startTime;
  int64_t percent = elapsed * 100 / duration;
  if (percent < 0) percent = 0;
  if (percent > 100) percent = 100;
  return static_cast<float>(percent);
}

KWMap* TKHarvestable::getMapR() {
  return TKModelMap(TKObject::getMapR())
      .integer("orientation", static_cast<int32_t>(m_orientation))
      .longInteger("started_at", m_startTime)
      .release();
}

void TKHarvestable::writeGrowthMembers(TKModelJson& json) const {
  writeJSONMembers(json);
  json.integer("orientation", m_orientation).integer("started_at", m_startTime);
}

std::string TKHarvestable::getAsJSON() {
  TKModelJson json;
  writeGrowthMembers(json);
  return json.openText();
}
