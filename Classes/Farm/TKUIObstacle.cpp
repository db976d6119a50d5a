// TKUIObstacle: tool rules and the removal of an obstacle.
#include "TKUIObstacle.h"

#include "KWRef.h"
#include "TKCentralStorageWrapper.h"
#include "TKFarmManager.h"
#include "TKGameState.h"
#include "TKGridController.h"
#include "TKMainController.h"
#include "TKObstacle.h"
#include "TKVGObstacleItem.h"
#include "engine/Log.h"

namespace {
constexpr const char* kDynamite = "3_5_1";
constexpr const char* kAxe = "3_5_2";
constexpr int kRock = 1;
constexpr int kCactus = 2;
}  // namespace

TKUIObstacle::TKUIObstacle(TKObject* model, const engine::Point& position)
    : TKUIObject(model, position, kPlacedExtraZ) {
  setImageIsAnimationNode(true);
}

TKObstacle* TKUIObstacle::getObstacle() const { return dynamic_cast<TKObstacle*>(m_model); }

int TKUIObstacle::getConsumedToolCountForKey(const std::string& key) {
  TKGameState* state = TKGameState::sharedGameState();
  if (key == kAxe) return state->getConsumedAxeCount();
  if (key == kDynamite) return state->getConsumedDynamiteCount();
  return 0;
}

void TKUIObstacle::updateConsumedToolCountForKey(const std::string& key, int delta) {
  TKGameState* state = TKGameState::sharedGameState();
  if (key == kAxe) state->setConsumedAxeCount(state->getConsumedAxeCount() + delta);
  if (key == kDynamite) state->setConsumedDynamiteCount(state->getConsumedDynamiteCount() + delta);
}

int TKUIObstacle::handleCollisionOnObject(const std::string& toolKey) {
  TKObstacle* obstacle = getObstacle();
  TKVGObstacleItem* row = obstacle ? obstacle->getMetaModel() : nullptr;
  if (!row || m_currentState != kStateStanding) return 1;
  const int type = row->getObstacleType();
  if ((toolKey == kAxe && type == kRock) || (toolKey == kDynamite && type == kCactus)) return 1;
  const std::string tool = obstacle->getToolKey();
  if (tool.empty()) return 1;
  const int held = TKCentralStorageWrapper::sharedStorageWrapper()->getCountForKey(tool);
  if (held - getConsumedToolCountForKey(tool) < 1) return 1;
  removeObstacle();
  return 2;
}

bool TKUIObstacle::removeObstacle() {
  TKObstacle* obstacle = getObstacle();
  if (!obstacle) return false;
  updateConsumedToolCountForKey(obstacle->getToolKey(), +1);
  m_currentState = kStateRemoving;
  return true;
}

void TKUIObstacle::completedAnimationSequenceNamed(const std::string& name) {
  if (name != "remove" || m_currentState != kStateRemoving) return;
  TKObstacle* obstacle = getObstacle();
  if (!obstacle) return;
  // Kept alive until the removal below has run.
  engine::RefPtr<TKUIObstacle> self = engine::RefPtr<TKUIObstacle>::retain(this);
  TKGameState* state = TKGameState::sharedGameState();
  state->stopPosting();
  const std::string tool = obstacle->getToolKey();
  updateConsumedToolCountForKey(tool, -1);
  // The tool may have left storage since the removal started: then the obstacle stays.
  if (!TKCentralStorageWrapper::sharedStorageWrapper()->consumeItemForKey(tool, 1, engine::Point(0, 0))) {
    m_currentState = kStateStanding;
    state->resumePosting();
    return;
  }
  KWRef<TKObstacle> model = KWRef<TKObstacle>::retain(obstacle);
  model->removeObstacle(getPosition());
  TKMainController::sharedMainController()->getGridController()->removeObject(model.get());
  state->getFarmManager()->removeObject(model.get(), kObjectTypeObstacle);
  state->resumePosting();
}

void TKUIObstacle::resourceNeededCallback(bool bought, int) {
  if (bought) handleCollisionOnObject(std::string());
  engine::log("%s", "\n LOG: Resource Needed CallBack TKUIObstacle");
}
