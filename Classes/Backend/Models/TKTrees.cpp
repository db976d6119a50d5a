// TKTrees: the harvest counts, state, collection and removal of a tree.
#include "TKTrees.h"

#include "Classes/Backend/Models/TKModelJson.h"
#include "Classes/Backend/Models/TKModelMap.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Catalogue/FarmObjects/ObstacleOperation.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/Goods/TKVGStorageOperationProduct.h"
#include "platform/engine/String.h"
#include "Classes/Catalogue/FarmObjects/TKVGTreeProduct.h"
#include "virtual_goods/catalogue/VGObject.h"

// Runs a tree's life on two counts, the harvests taken and the revivals, on top of the growth
// start time kept by the base class. populate reads both counts from a server map and getMapR
// writes them back under the same keys. getState is worked out anew on each call from the counts,
// the catalogue row and the growth so far. collectFruits moves the cycle on by restarting the
// growth and raising the harvest count, then files the tree with the delta manager;
// removeWitheredTree ends it by filing the removal. Neither of the two consults getState, so they
// rely on being called in the fitting state.
bool TKTrees::populate(KWMap* map) {
  if (!TKHarvestable::populate(map)) return false;
  int32_t harvests = map->getIntValueForKey("harvest_count", -1);
  // -1 marks a missing key and becomes 0. The count is held in 16 bits, so only 0 to 65535 come
  // through the cast unchanged.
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
  // Summed in 64 bits so that a large revive count cannot overflow. With a frequency of 3 and 1
  // revival, 4 harvests are allowed: after 3 the tree still grows or is ready, after 4 it is
  // withered. Without a row only the revivals count, so an unrevived tree is withered at once (0
  // >= 0).
  int64_t allowed = static_cast<int64_t>(row ? row->getHarvestFrequency() : 0) + m_reviveCount;
  // Tested before the growth, because the last harvest restarts the growth too and a spent tree
  // would otherwise show as growing.
  if (m_harvestCount >= allowed) return kStateWithered;
  if (getPercentComplete() < 100) return kStateGrowing;
  return kStateReady;
}

int32_t TKTrees::getRemainingTime() {
  TKVGTreeProduct* row = getMetaModel();
  return TKUtil::getRemainingTime(getHarvestTime(), row ? row->getGrowingTime() : 0);
}

KWMap* TKTrees::getMapR() {
  return TKModelMap(TKHarvestable::getMapR())
      .integer("harvest_count", static_cast<int32_t>(m_harvestCount))
      .integer("revive_count", m_reviveCount)
      .release();
}

std::string TKTrees::getAsJSON() {
  TKModelJson json;
  writeGrowthMembers(json);
  return json.unsignedInteger("harvest_count", m_harvestCount).close();
}

engine::String* TKTrees::getImagesPath(tk_kObjectOrientation orientation) {
  return engine::String::create(getImagePath(orientation));
}

// The item's thumbnail: the row's picture, none without a row.
std::string TKTrees::getImagePath(tk_kObjectOrientation) { return getVGObject() ? getRowPicturePath() : std::string(); }

bool TKTrees::collectFruits(const engine::Point& point) {
  TKVGTreeProduct* row = getMetaModel();
  if (!row) return false;
  TKGameState* state = TKGameState::sharedGameState();
  state->stopPosting();
  bool added = TKCentralStorageWrapper::sharedStorageWrapper()->checkAndAddItem(
      row->getOutputString(), row->getOutputCount(), point, true);
  if (added) {
    if (TKMainController* controller = TKMainController::getMainController()) controller->checkAndGenerateTool(point);
    setHarvestTime(TKUtil::serverTime32());
    TKLevelController::sharedTKLevelController()->updateUserExperience(row->getGrowingXP());
    ++m_harvestCount;
    TKDeltaManager::sharedDeltaManager()->addObject(this, kObjectTypeTree);
    TKAnalyticsManager* analytics = TKAnalyticsManager::sharedTKAnalyticsManager();
    if (m_harvestCount >= row->getHarvestFrequency()) analytics->logTreeDieAndChop("TREEDIE", getStoreKey());
    analytics->updateCountforHarvestOrFeedLog(1, getStoreKey());
  } else {
    TKAnalyticsManager::sharedTKAnalyticsManager()->logHarvestOrFeedEvent("TREEHARVEST", "tree_id", "tree_num");
  }
  state->resumePosting();
  return added;
}

bool TKTrees::removeWitheredTree(const engine::Point&) {
  TKVGTreeProduct* row = getMetaModel();
  // The row, its operation and the tool's own row may each be missing; then no experience is
  // booked, but the removal is still filed.
  ObstacleOperation* tool = row ? row->getWitheredOperation() : nullptr;
  auto* toolRow =
      tool ? dynamic_cast<TKVGStorageOperationProduct*>(VGObject::getObjectForKey(tool->getKey())) : nullptr;
  if (toolRow) TKLevelController::sharedTKLevelController()->updateUserExperience(toolRow->getCompletionXp());
  TKDeltaManager::sharedDeltaManager()->removeObject(this, kObjectTypeTree);
  return true;
}
