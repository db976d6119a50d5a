// TKTrainEngine: reading the layout, the timeline loop, the smoke and the off-screen test.
#include "TKTrainEngine.h"

#include <cstring>

#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "TKTrainOrdersManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"

namespace {

// Drives the locomotive by the ends of its timelines: getInstance starts the default one, and
// completedAnimationSequenceNamed picks the next from whether the train moves and whether a stop
// was requested. playEngineStopAnim only records that request, and the end of a default loop uses
// it up. Listening to the animation manager starts in onEnter and ends in onExit or the
// destructor. Drawing passes through an off-screen test that scales the picture by the main
// layer's scale.
engine::Point mainLayerScale() {
  TKMainController* controller = TKMainController::getMainController();
  engine::Node* layer = controller ? reinterpret_cast<engine::Node*>(controller->getMainLayer()) : nullptr;
  return layer ? engine::Point(layer->getScaleX(), layer->getScaleY()) : engine::Point(1, 1);
}

}  // namespace

TKTrainEngine* TKTrainEngine::create() { return engine::createAutoreleased<TKTrainEngine>(); }

TKTrainEngine::~TKTrainEngine() { stopListeningToAnimationManager(); }

TKTrainEngine* TKTrainEngine::getInstance() {
  TKTrainEngine* node = KWReadLayoutView<TKTrainEngine>(kLayoutFile);
  if (!node) return nullptr;
  // playAnimation does nothing without an animation manager, so the first timeline starts only
  // once the node has kept the layout's one.
  if (node->keepLayoutAnimationManager(node)) node->playAnimation(kDefaultTimeline);
  if (node->m_smoke) {
    // Grouped particles move along with their emitter, so smoke already in the air follows the
    // engine.
    node->m_smoke->setPositionType(engine::ParticlePositionType::kGrouped);
  } else {
    KWLog::log("\n LOG: layout %s names no smoke", kLayoutFile);
  }
  if (!node->m_engineSp) KWLog::log("\n LOG: layout %s names no engineSp_", kLayoutFile);
  return node;
}

void TKTrainEngine::onEnter() {
  engine::Layer::onEnter();
  listenToAnimationManager();
}

void TKTrainEngine::onExit() {
  invalidateAnimationManager();
  stopListeningToAnimationManager();
  engine::Layer::onExit();
}

void TKTrainEngine::playAnimation(const char* name) {
  engine::LayoutAnimationManager* manager = getAnimationManager();
  if (manager && name && *name) manager->runAnimationsForSequenceNamed(name);
}

// Takes itself off the scheduler so that it does not fire again. The running loop is not cut
// short; its end reads the flag.
void TKTrainEngine::playEngineStopAnim(float) {
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance())
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKTrainEngine::playEngineStopAnim), this);
  m_stopRequested = true;
}

void TKTrainEngine::completedAnimationSequenceNamed(const char* name) {
  TKGameState* state = TKGameState::existingGameState();
  TKTrainOrdersManager* manager = state ? state->getTrainOrdersManager() : nullptr;
  // A missing game state or manager counts as a standing train.
  if (!manager || !manager->isTrainMoving()) {
    playAnimation(kStopTimeline);
    return;
  }
  // Only the end of a default loop may start the slowdown, and clearing the flag makes it play
  // once. If the train still moves when "Slow_End" is over, the default loop starts again below.
  if (name && std::strcmp(name, kDefaultTimeline) == 0 && m_stopRequested) {
    m_stopRequested = false;
    playAnimation(kSlowEndTimeline);
    return;
  }
  playAnimation(kDefaultTimeline);
}

void TKTrainEngine::applyStopEngineSmokeSettings() {
  if (!m_smoke) return;
  m_smoke->setGravity(engine::Point(0, 160));
  m_smoke->setEndSize(120);
  m_smoke->setSpeed(0);
}

// Unlike the standing smoke, which is pulled straight up, this one is also pulled left by 200 and
// grows to 160 instead of 120.
void TKTrainEngine::applyMoveEngineSmokeSettings() {
  if (!m_smoke) return;
  m_smoke->setGravity(engine::Point(-200, 160));
  m_smoke->setEndSize(160);
  m_smoke->setSpeed(-80);
}

void TKTrainEngine::visit() {
  if (updateVisibilityOnScreen()) engine::Layer::visit();
}

bool TKTrainEngine::updateVisibilityOnScreen() {
  bool shown = true;
  if (m_engineSp && getParent()) {
    const engine::Point p = getParent()->convertToWorldSpace(getPosition());
    const engine::Size box = m_engineSp->boundingBox().size;
    const engine::Point scale = mainLayerScale();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // An engine picture 200 wide at scale 1.5 is still drawn at x = -300 and hidden just beyond
    // it.
    shown = p.x + box.width * scale.x >= 0 && p.x <= window.width && p.y + box.height * scale.y >= 0 &&
            p.y <= window.height;
  }
  setVisible(shown);
  return shown;
}
