// TKPllowPatchOperation: planting and harvesting across patches.
#include "TKPllowPatchOperation.h"

#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"

// Applies one plant or harvest operation to the crop patches the icon collides with.
// handleCollision drops patches whose state does not fit the operation type, then hands the others
// that type and the icon's key. The operation type therefore has to be set before the drag, and it
// also picks the event name logged at the end.
TKPllowPatchOperation* TKPllowPatchOperation::spriteWithImage(const std::string& path) {
  return newWithImage<TKPllowPatchOperation>(path);
}

void TKPllowPatchOperation::handleCollision(engine::Touch*) {
  TKUIObject* object = getLastCollidedObject();
  if (!object || object->getObjectType() != kObjectTypeCrop) return;
  auto* patch = dynamic_cast<TKUIPllowPatch*>(object);
  if (!patch) return;
  const bool planted = patch->getCurrentstate() == kPatchStatePlanted;
  // A mismatched patch returns before the icon is moved or marked, so it does not count as an
  // action.
  if (m_operationType == kPllowOperationPlant && planted) return;
  if (m_operationType == kPllowOperationHarvest && !planted) return;
  // Comes before the patch answers, so the icon is marked as having acted whatever the result
  // turns out to be.
  if (!hasActed()) {
    moveToMainScene(kZOrderScenePlowOperation);
    markActed();
  }
  const int result = patch->handleCollisionOnObject(m_operationType, this, getKey());
  setLastCollisionResult(result);
  // Only result 2 goes on to the tutorial flag and the item count; other results are just
  // recorded.
  if (result != 2) return;
  TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager();
  if (tutorial && tutorial->isTutorialActive()) patch->setTutorialMode(false);
  updateItemCount();
}

void TKPllowPatchOperation::onActedTouchEnd() {
  TKAnalyticsManager::sharedTKAnalyticsManager()->logHarvestOrFeedEvent(
      m_operationType == kPllowOperationHarvest ? "CROPHARVEST" : "CROPPLANT", "crop_id", "crop_num");
}
