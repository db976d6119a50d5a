// TKTrees: the harvest counts and the state of a tree.
#include "TKTrees.h"

#include "KWMap.h"
#include "TKVGTreeProduct.h"
#include "VGObject.h"

bool TKTrees::populate(KWMap* map) {
  if (!TKHarvestable::populate(map)) return false;
  int32_t harvests = map->getIntValueForKey("harvest_count", -1);
  m_harvestCount = static_cast<uint16_t>(harvests == -1 ? 0 : harvests);
  int32_t revivals = map->getIntValueForKey("revive_count", -1);
  m_reviveCount = revivals == -1 ? 0 : revivals;
  return true;
}

TKVGTreeProduct* TKTrees::getMetaModel() const { return dynamic_cast<TKVGTreeProduct*>(getVGObject()); }

float TKTrees::getPercentComplete() {
  TKVGTreeProduct* row = getMetaModel();
  return TKHarvestable::getPercentComplete(row ? row->getGrowingTime() : 0);
}

int TKTrees::getState() {
  TKVGTreeProduct* row = getMetaModel();
  int64_t allowed = static_cast<int64_t>(row ? row->getHarvestFrequency() : 0) + m_reviveCount;
  if (m_harvestCount >= allowed) return kStateWithered;
  if (getPercentComplete() < 100) return kStateGrowing;
  return kStateReady;
}
