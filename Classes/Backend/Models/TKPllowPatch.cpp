// TKPllowPatch: the crop key, growth and distance of a patch.
#include "TKPllowPatch.h"

#include <cstdlib>

#include "KWMap.h"
#include "TKVGCropProduct.h"
#include "VGObject.h"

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
  m_distance = dx > dy ? dx : dy;
}
