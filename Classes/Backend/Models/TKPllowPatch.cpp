// TKPllowPatch: the crop key, growth and distance of a patch.
#include "TKPllowPatch.h"

#include "Classes/Backend/Models/TKModelJson.h"
#include "Classes/Backend/Models/TKModelMap.h"

#include <cstdlib>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Catalogue/Goods/TKVGCropProduct.h"
#include "virtual_goods/catalogue/VGObject.h"

// Adds the crop to what the growth base reads, writes and measures, with "crop_id" coming after
// the base's own fields. Growth depends on the crop's catalogue row, which supplies the processing
// time for the base's percent calculation. The distance is scratch state: updateDistance has to
// run on the patches before they are sorted with compare.
bool TKPllowPatch::populate(KWMap* map) {
  if (!TKHarvestable::populate(map)) return false;
  m_cropKey = map->getStringValueForKey("crop_id", "");
  return true;
}

TKVGCropProduct* TKPllowPatch::getCropProduct() const {
  return dynamic_cast<TKVGCropProduct*>(VGObject::getObjectForKey(m_cropKey));
}

float TKPllowPatch::getPercentComplete() {
  TKVGCropProduct* crop = getCropProduct();
  if (!crop) return 100;
  return TKHarvestable::getPercentComplete(crop->getProcessingTime());
}

void TKPllowPatch::updateDistance(GridPoint point) {
  GridPoint location = getLocation();
  int32_t dx = std::abs(location.x - point.x);
  int32_t dy = std::abs(location.y - point.y);
  // From (2, 3) to (5, 4) the differences are 3 and 1, so the distance is 3.
  m_distance = dx > dy ? dx : dy;
}

KWMap* TKPllowPatch::getMapR() {
  return TKModelMap(TKHarvestable::getMapR()).text("crop_id", m_cropKey).release();
}

std::string TKPllowPatch::getAsJSON() {
  TKModelJson json;
  writeGrowthMembers(json);
  return json.text("crop_id", m_cropKey).close();
}

bool TKPllowPatch::compare(const KWObject* other, bool, bool) const {
  // An object of another kind fails the cast and gives false; two patches at equal distance give
  // true both ways.
  auto* patch = dynamic_cast<const TKPllowPatch*>(other);
  return patch && patch->m_distance >= m_distance;
}
