// TKUIObstacle: tool rules and the removal of an obstacle.
#include "TKUIObstacle.h"

#include "Classes/Common/TKItemKeys.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Sound/SoundManager.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "TKObstacleUI.h"
#include "Classes/Common/Settings/TKPoint.h"
#include "Classes/Common/Settings/TKPolygon.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Sprite.h"
#include "platform/os/os.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "TKGridController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Backend/Models/TKObstacle.h"
#include "Classes/Catalogue/FarmObjects/TKVGObstacleItem.h"
#include "platform/engine/Log.h"

namespace {
// Obstacle types as the catalogue row gives them. They decide which tool is refused, which message
// a missing tool brings and which sound a removal plays; another type gets the general message and
// no sound.
constexpr int kRock = 1;
constexpr int kCactus = 2;
constexpr int kResourceType = 2;
// The idle start is delayed by a random remainder of this number, so by 0 to 19 whole seconds.
constexpr int kIdleStartSpread = 20;
// The tap on an obstacle without a node grows it to 1.2 times its size in 0.09 seconds and back in
// another 0.09, about 0.18 seconds in all.
constexpr float kTapScale = 1.2f;
constexpr float kTapTime = 0.09f;
}  // namespace

TKUIObstacle::TKUIObstacle(TKObject* model, const engine::Point& position)
    : TKUIObject(model, position, kFarmDepthPlaced) {
  setImageIsAnimationNode(true);
  if (model) updateOrientationOnLoad(model->getOrientation());
  if (isAnimatable()) {
    displayObstacle();
    // Obstacles of one kind start their idle animation apart.
    scheduleOnce(ENGINE_SCHEDULE_SEL(TKUIObstacle::startNormalAnimation),
                 static_cast<float>(os::rand() % kIdleStartSpread));
  }
}

// The pending idle start and the node's delegate both point at this sprite, so both are undone
// before it goes.
TKUIObstacle::~TKUIObstacle() {
  unschedule(ENGINE_SCHEDULE_SEL(TKUIObstacle::startNormalAnimation));
  releaseAnimationNode();
}

// False also when the model is no obstacle or has no catalogue row, so such a sprite stays with
// its plain image.
bool TKUIObstacle::isAnimatable() const {
  TKObstacle* obstacle = getObstacle();
  TKVGObstacleItem* row = obstacle ? obstacle->getMetaModel() : nullptr;
  return row && row->getIsAnimatable();
}

// The delegate is cleared first, so a node that something else still holds can no longer report to
// this sprite. The own reference goes last because the two calls before it use the node.
void TKUIObstacle::releaseAnimationNode() {
  if (!m_animationNode) return;
  m_animationNode->setDelegate(nullptr);
  m_animationNode->removeFromParentAndCleanup(true);
  m_animationNode.reset();
}

// May run more than once: the old node is released before a fresh container takes the place of the
// image.
void TKUIObstacle::displayObstacle() {
  releaseAnimationNode();
  engine::Sprite* container = engine::Sprite::create();
  container->setAnchorPoint(engine::Point(0.5f, 0));
  replaceImage(container);
  m_resourceFolder = TKUtil::getResourceFolderPath(m_model ? m_model->getVGObject() : nullptr, kResourceType);
  // The sprite keeps its own reference besides the one the container holds as parent, so the
  // pointer stays valid if the image is replaced.
  m_animationNode = engine::RefPtr<TKObstacleUI>::retain(
      TKObstacleUI::getInstance(m_resourceFolder + "obstacle.ccbi", m_resourceFolder));
  // Without a node the empty container stays as the image, and the users of m_animationNode test
  // it for null.
  if (!m_animationNode) return;
  m_animationNode->setDelegate(this);
  m_image->addChild(m_animationNode.get());
}

void TKUIObstacle::startNormalAnimation(float) {
  unschedule(ENGINE_SCHEDULE_SEL(TKUIObstacle::startNormalAnimation));
  if (m_animationNode) m_animationNode->changeState("normal");
}

// Builds on demand from a const method, hence the const_cast. The result may be null, for a row
// without points.
TKPolygon* TKUIObstacle::getPolygonShap() const {
  if (m_polygonWanted) const_cast<TKUIObstacle*>(this)->genratePolygon();
  return m_polygon.get();
}

// The flag is cleared before the checks, so a row without points is tried once and not at every
// touch. The polygon is fixed at the position of that first call, which suits a sprite that
// reports itself as not movable.
void TKUIObstacle::genratePolygon() {
  m_polygonWanted = false;
  TKObstacle* obstacle = getObstacle();
  TKVGObstacleItem* row = obstacle ? obstacle->getMetaModel() : nullptr;
  KWArray* points = row ? row->getPolyPoints() : nullptr;
  if (!points || points->count() == 0) return;
  const engine::Point at = Settings::convertToMainScene(getPosition());
  KWRef<KWArray> moved = KWMakeRef<KWArray>();
  for (int i = 0; i < points->count(); ++i) {
    // Catalogue points are relative to the obstacle: (10, 5) with the obstacle at (300, 200)
    // becomes (310, 205). Entries of another class are left out.
    auto* point = dynamic_cast<TKPoint*>(points->getValueAtIndex(i));
    if (point) moved->addValue(KWMakeRef<TKPoint>(point->x + at.x, point->y + at.y).get());
  }
  m_polygon = KWRef<TKPolygon>::adopt(new TKPolygon(moved.get()));
}

// Reports the tap as handled in every case. During a removal it does nothing else, because a new
// timeline would replace "remove", whose end finishes the removal.
bool TKUIObstacle::handelClickOnObject() {
  if (m_currentState != kStateStanding) return true;
  if (isAnimatable() && m_animationNode) {
    // A pending idle start would switch the node to "normal" in the middle of the tap. The end of
    // "tap_normal" leads back to "normal" in completedAnimationSequenceNamed.
    unschedule(ENGINE_SCHEDULE_SEL(TKUIObstacle::startNormalAnimation));
    m_animationNode->changeState("tap_normal");
    return true;
  }
  auto* grow = engine::ScaleTo::create(kTapTime, kTapScale);
  auto* shrink = engine::ScaleTo::create(kTapTime, 1.0f);
  runAction(engine::Sequence::create(grow, shrink, nullptr));
  return true;
}

TKObstacle* TKUIObstacle::getObstacle() const { return dynamic_cast<TKObstacle*>(m_model.get()); }

// The counters live in the game state, so removals running on different obstacles add up in one
// number.
int TKUIObstacle::getConsumedToolCountForKey(const std::string& key) {
  TKGameState* state = TKGameState::sharedGameState();
  if (key == TKItemKey::kAxe) return state->getConsumedAxeCount();
  if (key == TKItemKey::kDynamite) return state->getConsumedDynamiteCount();
  return 0;
}

// Called with +1 when a removal starts and with -1 when its timeline ends; the two must stay
// paired, or the tool would count as taken for good.
void TKUIObstacle::updateConsumedToolCountForKey(const std::string& key, int delta) {
  TKGameState* state = TKGameState::sharedGameState();
  if (key == TKItemKey::kAxe) state->setConsumedAxeCount(state->getConsumedAxeCount() + delta);
  if (key == TKItemKey::kDynamite) state->setConsumedDynamiteCount(state->getConsumedDynamiteCount() + delta);
}

int TKUIObstacle::handleCollisionOnObject(const std::string& toolKey) {
  TKObstacle* obstacle = getObstacle();
  TKVGObstacleItem* row = obstacle ? obstacle->getMetaModel() : nullptr;
  if (!row || m_currentState != kStateStanding) return 1;
  const int type = row->getObstacleType();
  // An empty key equals neither tool, so a retry passes this test and goes on to the stock check.
  if ((toolKey == TKItemKey::kAxe && type == kRock) || (toolKey == TKItemKey::kDynamite && type == kCactus)) return 1;
  const std::string tool = obstacle->getToolKey();
  if (tool.empty()) return 1;
  const int held = TKCentralStorageWrapper::sharedStorageWrapper()->getCountForKey(tool);
  const int committed = getConsumedToolCountForKey(tool);
  // With 2 axes held and 1 committed, one is free and the removal starts. With 1 held and 1
  // committed none is free, and the checker is asked for committed + 1 = 2, the total needed to
  // serve both removals.
  if (held - committed < 1) {
    KWLocaleManager* locale = KWLocaleManager::sharedInstance();
    std::string message = locale->getValueForKey("MESSAGE_NOT_ENOUGH_TOOL");
    if (type == kCactus) message = locale->getValueForKey("MESSAGE_NOT_ENOUGH_TOOL_AXE");
    if (type == kRock) message = locale->getValueForKey("MESSAGE_NOT_ENOUGH_TOOL_DYNAMITE");
    KWRef<TKResourceChecker> checker = KWMakeRef<TKResourceChecker>(this);
    checker->checkResourcesAvailablity(tool, committed + 1, message);
    return 1;
  }
  removeObstacle();
  return 2;
}

bool TKUIObstacle::removeObstacle() {
  TKObstacle* obstacle = getObstacle();
  if (!obstacle) return false;
  if (!isAnimatable()) displayObstacle();
  if (m_animationNode) m_animationNode->changeState("remove");
  m_reservedTool.reserve(obstacle->getToolKey());
  TKVGObstacleItem* row = obstacle->getMetaModel();
  const int type = row ? row->getObstacleType() : 0;
  if (type == kRock) SoundManager::sharedSoundManager()->playDestroyRocksEffect();
  if (type == kCactus) SoundManager::sharedSoundManager()->playChopCactiEffect();
  m_currentState = kStateRemoving;
  TKAnalyticsManager::sharedTKAnalyticsManager()->logClearForm(obstacle->getStoreKey());
  return true;
}

void TKUIObstacle::completedAnimationSequenceNamed(const std::string& name) {
  if (name == "tap_normal") {
    if (m_animationNode) m_animationNode->changeState("normal");
    return;
  }
  if (name != "remove" || m_currentState != kStateRemoving) return;
  TKObstacle* obstacle = getObstacle();
  if (!obstacle) return;
  // Kept alive until the removal below has run.
  engine::RefPtr<TKUIObstacle> self = engine::RefPtr<TKUIObstacle>::retain(this);
  TKGameState* state = TKGameState::sharedGameState();
  state->stopPosting();
  const std::string tool = obstacle->getToolKey();
  m_reservedTool.giveBack();
  // The tool may have left storage since the removal started: then the obstacle stays.
  if (!TKCentralStorageWrapper::sharedStorageWrapper()->consumeItemForKey(tool, 1, engine::Point(0, 0))) {
    m_currentState = kStateStanding;
    if (m_animationNode) m_animationNode->changeState("normal");
    state->resumePosting();
    return;
  }
  KWRef<TKObstacle> model = KWRef<TKObstacle>::retain(obstacle);
  model->removeObstacle(getPosition());
  TKMainController::sharedMainController()->getGridController()->removeObject(model.get());
  state->getFarmManager()->removeObject(model.get(), kObjectTypeObstacle);
  state->resumePosting();
}

// After a purchase the drop is tried again with an empty key, and the stock is counted afresh, so
// a removal starts just if a tool is now free.
void TKUIObstacle::resourceNeededCallback(bool bought, int) {
  if (bought) handleCollisionOnObject(std::string());
  engine::log("%s", "\n LOG: Resource Needed CallBack TKUIObstacle");
}
