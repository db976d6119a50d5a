// TKUIAnimal: feeding, walking, readiness and collection of an animal.
#include "TKUIAnimal.h"

#include <cmath>
#include <string>

#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/Common/TKItemKeys.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Sound/SoundManager.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "TKAnimalAnimationUI.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Backend/Models/TKHabitant.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/Operations/TKOperation.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "TKUIHabitant.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/FarmObjects/TKVGAnimalProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGFeedInfo.h"
#include "Classes/Catalogue/FarmObjects/TKVGOutputInfo.h"
#include "Classes/Catalogue/Goods/TKVGStorageOperationProduct.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Sprite.h"
#include "platform/os/os.h"

namespace {

// Takes an animal through feeding, producing and collecting by moving its model's feed time:
// feeding sets it to server time, collecting to 0, and speeding up puts it just over one
// production time back. A timer rechecks progress and refreshes the animation, while the walk
// cycle picks its next target for as long as the animal is producing. Before the first show, the
// state, facing, walk and delayed change are kept in waiting fields, and buildVisual() turns them
// into a node and running actions. Storage is changed before the feed time, so a refused item
// leaves the animal as it was.
constexpr int kDefaultSpeed = 24;

// Joins the three numbers with underscores: store 3, category 12 and product 5 give "3_12_5". Feed
// and output keys are both made here, so they have the same form as the keys they are compared
// with.
std::string keyOf(int store, int category, int product) {
  return std::to_string(store) + "_" + std::to_string(category) + "_" + std::to_string(product);
}

// A chicken fed or collected while the tutorial's step asks for it counts one repetition.
void countChickenTutorialStep(TKAnimal* animal, int step) {
  TKGameState* game = TKGameState::sharedGameState();
  TKTutorialManager* tutorial = game->getTutorialManager();
  TKUser* user = game->getUser();
  if (!tutorial || !user || !animal || animal->getAnimalType() != kAnimalTypeChicken) return;
  if (user->getTutorialStep() == step) tutorial->updateCounter(step);
}

}  // namespace

TKUIAnimal::TKUIAnimal(TKObject* model, const engine::Point& position)
    : TKUIObject(model, position, kFarmDepthPlaced, VisualOnFirstShow()) {}

TKUIAnimal::~TKUIAnimal() {
  // The timer and the actions' callbacks use this object, so both are stopped before it goes.
  unschedule(ENGINE_SCHEDULE_SEL(TKUIAnimal::productReadyTimer));
  stopAllActions();
}

bool TKUIAnimal::isMyTouch(const engine::Point& touchPoint) {
  return hasBuiltVisual() && TKUIObject::isMyTouch(touchPoint);
}

TKAnimal* TKUIAnimal::getAnimal() const { return dynamic_cast<TKAnimal*>(m_model.get()); }

TKUIHabitant* TKUIAnimal::getHabitant() const { return dynamic_cast<TKUIHabitant*>(getParent()); }

std::string TKUIAnimal::habitatKey() const {
  TKUIHabitant* pen = getHabitant();
  return pen && pen->getobjectModel() ? pen->getobjectModel()->getStoreKey() : std::string();
}

int TKUIAnimal::productionTime() const {
  TKUIHabitant* pen = getHabitant();
  // Without a pen the time is 0, which getPercentComplete() treats as nothing left to wait for.
  return pen ? pen->getProductionTime() : 0;
}

tk_kAnimalState TKUIAnimal::getCurrentstate() const {
  TKAnimal* animal = getAnimal();
  return animal ? animal->getCurrentstate(habitatKey()) : kAnimalStateHungry;
}

float TKUIAnimal::getPercentComplete() const {
  TKAnimal* animal = getAnimal();
  const int64_t production = productionTime();
  if (!animal) return 0;
  // A pen without production time has nothing to wait for.
  if (production <= 0) return 100;
  const int64_t percent = (static_cast<int64_t>(TKUtil::serverTime32()) - animal->getFeedTime()) * 100 / production;
  return static_cast<float>(percent > 100 ? 100 : percent);
}

void TKUIAnimal::record() {
  if (TKAnimal* animal = getAnimal()) TKDeltaManager::sharedDeltaManager()->addObject(animal, kObjectTypeAnimal);
}

engine::Node* TKUIAnimal::getAnimationNode() {
  ensureVisual();
  return builtAnimationNode();
}

// The node is looked up by tag under the current image, so replacing the image also replaces what
// this returns.
engine::Node* TKUIAnimal::builtAnimationNode() const {
  return m_image ? m_image->getChildByTag(kAnimationTag) : nullptr;
}

// Once the picture is built only a real node counts, so an animal whose node could not be made is
// not animated even though m_animationWanted is set.
bool TKUIAnimal::hasAnimation() const { return hasBuiltVisual() ? builtAnimationNode() != nullptr : m_animationWanted; }

void TKUIAnimal::setAnimationState(const std::string& name) {
  if (!hasBuiltVisual()) {
    // Only the latest name is kept, as each call overwrites the one before. Nothing is kept until
    // startCCBAnimation() has asked for an animation.
    if (m_animationWanted) m_waitingState = name;
    return;
  }
  if (auto* node = dynamic_cast<TKAnimalAnimationUI*>(builtAnimationNode())) node->changeState(name);
}

void TKUIAnimal::buildVisual() {
  if (!m_animationWanted) {
    TKUIObject::buildVisual();
  } else if (makeAnimationNode()) {
    if (!m_waitingState.empty()) setAnimationState(m_waitingState);
    // 0 means no walk has chosen a facing yet, so the node keeps its own scale.
    if (m_waitingFacing != 0) builtAnimationNode()->setScaleX(m_waitingFacing);
  }
  // In the order the load makes them: the state's delayed change, then the walk.
  if (m_delayedStateWaiting) {
    m_delayedStateWaiting = false;
    runDelayedState(m_waitingDelayedState, m_waitingDelay);
  }
  if (m_walkWaiting) {
    m_walkWaiting = false;
    runWalkCycle(m_waitingWalk.target, m_waitingWalk.duration, m_waitingWalk.rest, m_waitingWalk.idleFirst);
  }
  if (TKUIHabitant* pen = getHabitant()) pen->animalShown();
}

void TKUIAnimal::asynchAnimation(const std::string& name) {
  stopDelayedState();
  // Gives 2 or 3 seconds. The delay is drawn now even when the picture is not built, and
  // buildVisual() later uses this same value.
  const float delay = static_cast<float>(os::lrand48() % 2 + 2);
  if (hasBuiltVisual()) {
    runDelayedState(name, delay);
    return;
  }
  m_delayedStateWaiting = true;
  m_waitingDelayedState = name;
  m_waitingDelay = delay;
}

void TKUIAnimal::runDelayedState(const std::string& name, float delay) {
  // The callback keeps its own copy of the name, since it runs after this call has returned. The
  // tag lets stopDelayedState() find the action, so one delayed change can replace another.
  engine::Action* action = engine::Sequence::createWithTwoActions(
      engine::DelayTime::create(delay), engine::CallFunc::create([this, name] { setAnimationState(name); }));
  action->setTag(kDelayedAnimationTag);
  runAction(action);
}

void TKUIAnimal::stopDelayedState() {
  m_delayedStateWaiting = false;
  stopActionByTag(kDelayedAnimationTag);
}

void TKUIAnimal::stopWalk() {
  m_walkWaiting = false;
  if (getActionByTag(kWalkCycleTag)) stopActionByTag(kWalkCycleTag);
}

void TKUIAnimal::startCCBAnimation() {
  TKAnimal* animal = getAnimal();
  if (!animal) return;
  m_animationWanted = true;
  // Off view until first shown, the node waits; the state's draws and delayed changes run now.
  if (hasBuiltVisual() && !makeAnimationNode()) return;
  showState(getCurrentstate());
}

void TKUIAnimal::showState(tk_kAnimalState state) {
  switch (state) {
    case kAnimalStateHungry:
      setAnimationState("4");
      break;
    case kAnimalStateReady:
      setAnimationState("3");
      // The same state is given at once and again after the delay. asynchAnimation() first cancels
      // a pending change, so an older state cannot come back over this one.
      asynchAnimation("3");
      break;
    case kAnimalStateProducing:
      setAnimationState("1");
      asynchAnimation("1");
      break;
  }
}

bool TKUIAnimal::makeAnimationNode() {
  TKAnimal* animal = getAnimal();
  if (!animal) return false;
  engine::Sprite* image = engine::Sprite::create();
  // The empty sprite becomes the image first, because the node is added to m_image below. Facing
  // is then set on the child node alone and leaves the container's scale untouched.
  replaceImage(image);
  const std::string folder = TKUtil::getResourceFolderPath(animal->getStoreKey(), 2);
  TKAnimalAnimationUI* node =
      TKAnimalAnimationUI::getInstance(animal->getAnimalType(), folder + "1.ccbi", folder, animal->getStoreKey());
  if (!node || !m_image) return false;
  node->setTag(kAnimationTag);
  m_image->addChild(node);
  return true;
}

void TKUIAnimal::updateFromModel() {
  startCCBAnimation();
  moveToNextTargetPos();
  TKAnimal* animal = getAnimal();
  if (animal && getCurrentstate() == kAnimalStateProducing) {
    const int32_t fed = TKUtil::serverTime32() - animal->getFeedTime();
    const float interval = static_cast<float>(productionTime() - fed) * 0.5f;
    schedule(ENGINE_SCHEDULE_SEL(TKUIAnimal::productReadyTimer), interval);
  }
}

void TKUIAnimal::setIdleWalkingState(float) { setAnimationState("2"); }

void TKUIAnimal::setIdleNormalState(float) {
  if (getActionByTag(kWalkStepTag)) stopActionByTag(kWalkStepTag);
  setAnimationState("1");
}

void TKUIAnimal::moveToNextTargetPos(float) {
  stopWalk();
  // The old walk is stopped before this test, so calling this for an animal that is no longer
  // producing simply ends its walking.
  if (getCurrentstate() != kAnimalStateProducing) return;
  TKUIHabitant* pen = getHabitant();
  TKAnimal* animal = getAnimal();
  if (!pen || !animal) return;
  const engine::Point from = getPosition();
  const engine::Point target = pen->getRandomTargetPointForAnimal(this);
  const int velocity = static_cast<uint16_t>(animal->getAnimalVelocity());
  // A velocity of 0 in the model falls back to the default, which also keeps the division below
  // from dividing by zero.
  const float speed = static_cast<float>(velocity == 0 ? kDefaultSpeed : velocity);
  // Straight-line distance over speed, so the pace is the same for near and far targets. A target
  // 72 across and 96 up is 120 away, which takes 5 seconds at the default speed of 24.
  const float duration = std::hypot(target.x - from.x, target.y - from.y) / speed;
  // A negative scale mirrors the node for a target to the right. A target to the left or straight
  // above or below uses the positive one, and both enlarge the node by a quarter.
  const float facing = target.x > from.x ? -1.25f : 1.25f;
  if (!hasBuiltVisual()) {
    if (m_animationWanted) m_waitingFacing = facing;
  } else if (engine::Node* node = builtAnimationNode()) {
    node->setScaleX(facing);
  }
  // A rest of 2 to 51 whole seconds.
  const float rest = static_cast<float>(os::lrand48() % 50 + 2);
  const bool idleFirst = os::lrand48() % 2 == 1;
  // Until the first show the walk waits as drawn; the animal stands where it was placed.
  if (!hasBuiltVisual()) {
    m_walkWaiting = true;
    m_waitingWalk = WaitingWalk{target, duration, rest, idleFirst};
    return;
  }
  runWalkCycle(target, duration, rest, idleFirst);
}

void TKUIAnimal::runWalkCycle(const engine::Point& target, float duration, float rest, bool idleFirst) {
  engine::FiniteTimeAction* walk = engine::Sequence::createWithTwoActions(
      engine::CallFunc::create([this] { setIdleWalkingState(); }), engine::MoveTo::create(duration, target));
  walk->setTag(kWalkStepTag);
  engine::FiniteTimeAction* idle = engine::Sequence::createWithTwoActions(
      engine::CallFunc::create([this] { setIdleNormalState(); }), engine::DelayTime::create(rest));
  // The last step calls moveToNextTargetPos(), which draws a new target and starts the next cycle,
  // so walking goes on without a timer. With idleFirst, a rest of 10 and a duration of 5, the
  // animal stands 10 seconds, walks 5 and then chooses again.
  engine::Action* cycle = engine::Sequence::create(idleFirst ? idle : walk, idleFirst ? walk : idle,
                                                   engine::CallFunc::create([this] { moveToNextTargetPos(); }), nullptr);
  cycle->setTag(kWalkCycleTag);
  runAction(cycle);
}

void TKUIAnimal::productReadyTimer(float) {
  if (hasAnimation()) {
    // A hungry or ready animal stops walking.
    const tk_kAnimalState state = getCurrentstate();
    // Passing false lets the tutorial step finish if the whole pen is ready, but does not count a
    // repetition, since nobody sped this animal up here.
    if (state == kAnimalStateReady) updateChickenTutorialSpeedUpState(false);
    if (state != kAnimalStateProducing) stopWalk();
    showState(state);
  }
  // Tested apart from the animation, so the timer also ends for an animal without a node.
  if (getPercentComplete() >= 100) unschedule(ENGINE_SCHEDULE_SEL(TKUIAnimal::productReadyTimer));
}

int TKUIAnimal::handleCollisionOnObject(int, TKOperation* icon, const std::string& itemKey) {
  const tk_kAnimalState state = getCurrentstate();
  if (state == kAnimalStateProducing) return 1;
  TKUIHabitant* pen = getHabitant();
  TKAnimal* animal = getAnimal();
  if (!pen || !animal) return 1;
  TKGameState* game = TKGameState::sharedGameState();
  // Posting is stopped while storage and animal change together. Each return below must be
  // preceded by one resumePosting(), while the returns above come before the stop and need none.
  game->stopPosting();
  KWArray* feeds = pen->getFeedInfoArray();
  auto* feed = feeds && feeds->count() > 0 ? dynamic_cast<TKVGFeedInfo*>(feeds->getValueAtIndex(0)) : nullptr;
  // Kept in a member because resourceNeededCallback() needs the key after the popup closes, and
  // isFeedItemKey() compares against it. Only the pen's first feed entry is used.
  if (feed) m_feedKey = keyOf(feed->getStoreId(), feed->getCategoryId(), feed->getProductId());
  if (state == kAnimalStateHungry && !m_feedKey.empty() && itemKey == m_feedKey) {
    // The animal is the pen's child, so its position is relative to the pen. A pen at (400, 300)
    // and an animal at (20, -10) give (420, 290).
    const engine::Point at(getPositionX() + pen->getPositionX(), getPositionY() + pen->getPositionY());
    if (TKCentralStorageWrapper::sharedStorageWrapper()->consumeItemForKey(m_feedKey, 1, at)) {
      feedAnimal(false);
      game->resumePosting();
      return 2;
    }
    TKAnalyticsManager::sharedTKAnalyticsManager()->logHarvestOrFeedEvent("ANIMALFEED", "animal_id", "animal_num");
    TKVGAnimalProduct* row = animal->getMetaModel();
    const std::string message = KWLocaleManager::formatText(
        KWLocaleManager::sharedInstance()->getValueForKey("MESSAGE_NOT_ENOUGH_FEED"), {row ? row->getName() : ""});
    KWRef<TKResourceChecker> checker = KWRef<TKResourceChecker>::adopt(new TKResourceChecker(this));
    checker->checkResourcesAvailablity(m_feedKey, 1, message);
    if (icon) icon->hideOperationSprite();
    // Posting stays stopped until the popup answers; without a popup no answer comes.
    if (checker->getDidShowPopUp()) m_offerHold.hold();
    // The hold is taken before this call, so posting does not restart in between when a popup is
    // open.
    game->resumePosting();
    return 3;
  }
  if (state == kAnimalStateReady) {
    game->resumePosting();
    // Only the collect icon collects; any other icon does nothing here.
    if (itemKey != TKItemKey::kCollect) return 1;
    KWArray* outputs = pen->getOutputInfoArray();
    auto* output = outputs && outputs->count() > 0 ? dynamic_cast<TKVGOutputInfo*>(outputs->getValueAtIndex(0)) : nullptr;
    // Without an output entry the key is empty, which collectOutputProduct() refuses before it
    // touches storage.
    const std::string outputKey = output ? keyOf(output->getStoreId(), output->getCatId(), output->getProdId()) : "";
    if (collectOutputProduct(outputKey)) return 2;
    if (icon) icon->hideOperationSprite();
    return 4;
  }
  game->resumePosting();
  return 1;
}

void TKUIAnimal::feedAnimal(bool flush) {
  TKAnimal* animal = getAnimal();
  if (!animal || getCurrentstate() != kAnimalStateHungry) return;
  animal->setFeedTime(TKUtil::serverTime32());
  TKAnalyticsManager* analytics = TKAnalyticsManager::sharedTKAnalyticsManager();
  analytics->updateCountforHarvestOrFeedLog(1, animal->getStoreKey());
  if (flush) analytics->logHarvestOrFeedEvent("ANIMALFEED", "animal_id", "animal_num");
  record();
  stopDelayedState();
  setAnimationState("1");
  SoundManager::sharedSoundManager()->playAnimalFeedEffect();
  moveToNextTargetPos();
  countChickenTutorialStep(animal, kTutorialStepFeedChickens);
  unschedule(ENGINE_SCHEDULE_SEL(TKUIAnimal::productReadyTimer));
  schedule(ENGINE_SCHEDULE_SEL(TKUIAnimal::productReadyTimer), static_cast<float>(productionTime()) * 0.5f);
}

void TKUIAnimal::resourceNeededCallback(bool confirmed, int) {
  // The feed is taken from storage here even after a confirmed popup, and the animal is fed only
  // if that succeeds. True is passed on so that the feeding is logged at once.
  if (confirmed && !m_feedKey.empty() &&
      TKCentralStorageWrapper::sharedStorageWrapper()->consumeItemForKey(m_feedKey, 1, engine::Point(0, 0))) {
    feedAnimal(true);
  }
  // Released for either answer, since the hold was taken when the popup opened.
  m_offerHold.release();
}

bool TKUIAnimal::collectOutputProduct(const std::string& outputKey) {
  TKAnimal* animal = getAnimal();
  TKUIHabitant* pen = getHabitant();
  if (!animal || !pen || outputKey.empty() || outputKey == TKItemKey::kCollect) return false;
  if (getCurrentstate() != kAnimalStateReady || getPercentComplete() < 100) return false;
  const engine::Point at(pen->getPositionX() + getPositionX(), pen->getPositionY() + getPositionY());
  TKGameState* game = TKGameState::sharedGameState();
  game->stopPosting();
  TKAnalyticsManager* analytics = TKAnalyticsManager::sharedTKAnalyticsManager();
  // The product goes into storage before the animal is reset. If storage refuses it, the feed time
  // stays as it is and the product can be collected later.
  if (!TKCentralStorageWrapper::sharedStorageWrapper()->checkAndAddItem(outputKey, 1, at, true)) {
    analytics->logHarvestOrFeedEvent("ANIMALHARVEST", "animal_id", "animal_num");
    game->resumePosting();
    return false;
  }
  animal->setFeedTime(0);
  record();
  countChickenTutorialStep(animal, kTutorialStepCollectEggs);
  setAnimationState("4");
  // A ready animal may still have a delayed change to "3" waiting, which would bring the ready
  // animation back over the hungry one.
  stopDelayedState();
  if (TKMainController* controller = TKMainController::getMainController()) controller->checkAndGenerateTool(at);
  auto* product = dynamic_cast<TKVGStorageOperationProduct*>(VGObject::getObjectForKey(outputKey));
  const int32_t xp = product ? product->getCompletionXp() : 0;
  if (xp != 0) TKLevelController::sharedTKLevelController()->updateExperienceLevel(xp, engine::Point(at.x - 100, at.y));
  SoundManager::sharedSoundManager()->playAnimalCollectProductEffect();
  if (TKQuestManager* quests = game->getQuestManager()) quests->performQuestAction(kQuestActionCollectAnimalProduct, outputKey, 1);
  game->resumePosting();
  analytics->updateCountforHarvestOrFeedLog(1, animal->getStoreKey());
  return true;
}

void TKUIAnimal::speedUpCurrentProcess() {
  TKAnimal* animal = getAnimal();
  if (!animal) return;
  animal->setFeedTime(TKUtil::serverTime32() - productionTime() - 1);
  updateChickenTutorialSpeedUpState(true);
  record();
  unschedule(ENGINE_SCHEDULE_SEL(TKUIAnimal::productReadyTimer));
  if (hasAnimation()) {
    stopWalk();
    setAnimationState("3");
    asynchAnimation("3");
  }
}

void TKUIAnimal::updateChickenTutorialSpeedUpState(bool count) {
  TKGameState* game = TKGameState::sharedGameState();
  TKTutorialManager* tutorial = game->getTutorialManager();
  TKUser* user = game->getUser();
  TKAnimal* animal = getAnimal();
  TKUIHabitant* pen = getHabitant();
  if (!tutorial || !user || !animal || !pen || !tutorial->isTutorialActive()) return;
  if (animal->getAnimalType() != kAnimalTypeChicken || tutorial->isDone(kTutorialStepSpeedUpEggs)) return;
  if (user->getTutorialStep() != kTutorialStepSpeedUpEggs) return;
  // The animal that completes the pen marks the step done instead of counting. With three
  // producing chickens, speeding up the first two counts twice and the third finishes the step.
  if (pen->checkAllAnimalsInState(kAnimalStateReady)) {
    tutorial->setDone(kTutorialStepSpeedUpEggs);
  } else if (count) {
    tutorial->updateCounter(kTutorialStepSpeedUpEggs);
  }
}

std::string TKUIAnimal::getAnimalTypeString() const {
  TKAnimal* animal = getAnimal();
  static const char* names[] = {"ANIMAL_CHICKEN", "ANIMAL_COW", "ANIMAL_PIG", "ANIMAL_SHEEP"};
  const int type = animal ? animal->getAnimalType() : 0;
  // Types 1 to 4 map to entries 0 to 3, so type 2 gives "ANIMAL_COW". A missing animal has type 0
  // and gives an empty string.
  if (type < 1 || type > 4) return std::string();
  return KWLocaleManager::sharedInstance()->getValueForKey(names[type - 1]);
}

std::string TKUIAnimal::populateLogInfoAngReturnBuyingEventKey(KWMap* info) {
  TKAnimal* animal = getAnimal();
  TKVGAnimalProduct* row = animal ? animal->getMetaModel() : nullptr;
  if (row) addBuyingFields(info, row, "animal_id");
  return "SHOPANIMAL";
}
