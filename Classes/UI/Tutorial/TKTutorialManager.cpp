// TKTutorialManager: the done bits, playing and finishing steps, the counter, the partner reports
// and what the HUD and the farm objects allow per step.
#include "TKTutorialManager.h"

#include <cstdint>

#include "Classes/Common/TKItemKeys.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Orders/TKOrdersManager.h"
#include "Classes/UI/Orders/TKOrdersPopup.h"
#include "Classes/UI/Tutorial/TKTutorialModel.h"
#include "Classes/UI/Tutorial/TKTutorialRacoon.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "platform/engine/Array.h"
#include "platform/engine/Scheduler.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "services/marketing/TKMarketingAPIManager.h"
#include "services/social/SLCSocialWrapper.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/config/VGGameConfig.h"

namespace {

// Runs the tutorial as a chain of steps. playTutorial records a step in the player's record and
// shows its scene, guided steps after a short delay and others at once; setDone saves the step's
// bit, clears up after it and plays the step its table row names next. Counted steps reach setDone
// through updateCounter once enough actions are in. The running step, the done bits and the
// counter live in the player's record, which is what lets resumeTutorialsIfPending pick the chain
// up again. Finishing one step can start another within the same call, so the order inside setDone
// matters.
constexpr float kSceneDelay = 0.7f;
constexpr const char* kNoEvent = "NONE";
constexpr const char* kRegistrationEvent = "REGISTGAME";
constexpr const char* kTapjoyFinishKey = "finish_tutorial";
constexpr int kChickenAnimalType = 1;
// The highest step a done bit can stand for.
constexpr int kLastStep = 63;

// There may be no player, so each caller tests the result before using it.
TKUser* player() { return TKGameState::sharedGameState()->getUser(); }

// Bit n of a flag word, in unsigned arithmetic; the word stays signed in the record and the post.
bool bitSet(int32_t word, int bit) { return ((static_cast<uint32_t>(word) >> bit) & 1u) != 0; }
// The bit must be 0 to 31, as a wider shift is undefined. Bit 31 makes the stored word negative,
// and bitSet still reads it correctly.
int32_t withBit(int32_t word, int bit) { return static_cast<int32_t>(static_cast<uint32_t>(word) | (1u << bit)); }

// Both ends count as guided, so the test relies on the order of the step values: a new guided step
// must be numbered between these two.
bool isGuidedStep(int step) { return step >= kTutorialStepWelcome && step <= kTutorialStepDailyLoginNote; }

// With no control layer on hand the mode is dropped, not kept for a later one.
void setHud(kControlMenuButtonsEnabled mode) {
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->controlMenuSetEnabled(mode);
}

TKFarmManager* farms() { return TKGameState::sharedGameState()->getFarmManager(); }

void setObjectTutorialMode(TKUIObject* object, bool on) {
  if (object) object->setTutorialMode(on);
}

// This and the two lookups below give none when the farm or the object is missing, which
// setObjectTutorialMode passes over.
TKUIObject* chickenPen() { return farms() ? farms()->getHabitantForAnimalType(kChickenAnimalType) : nullptr; }
TKUIObject* ordersBoard() { return farms() ? farms()->getFeatureItemForObjectType(kObjectTypeOrderBoard) : nullptr; }
TKUIObject* breadMaker() { return farms() ? farms()->getMakerForKey(TKItemKey::kBreadMaker) : nullptr; }

void setPatchesTutorialMode(int state) {
  if (!farms()) return;
  // The array comes with a reference that belongs to the caller; adopt takes it over without
  // adding another, so it is released when this function returns.
  engine::RefPtr<engine::Array> patches = engine::RefPtr<engine::Array>::adopt(farms()->getPlowPatchesByStateR(state));
  if (!patches) return;
  for (unsigned i = 0; i < patches->count(); ++i) setObjectTutorialMode(dynamic_cast<TKUIObject*>(patches->objectAtIndex(i)), true);
}

// The progress text of a counted step: a localised format filled with the actions still to do.
struct ProgressKey {
  int step;
  const char* key;
};
const ProgressKey kProgressKeys[] = {
    {kTutorialStepHarvestCrops, "TUTORIAL_CROPS_HARVEST_MORE_MESSAGE"},
    {kTutorialStepSeedCrops, "TUTORIAL_CROPS_SEED_MORE_MESSAGE"},
    {kTutorialStepBuyChickens, "TUTORIAL_CHICKEN_PURCHASE_MORE_MESSAGE"},
    {kTutorialStepFeedChickens, "TUTORIAL_CHICKEN_FEED_MORE_MESSAGE"},
    {kTutorialStepSpeedUpEggs, "TUTORIAL_SPEED_UP_MORE_MESSAGE"},
    {kTutorialStepCollectEggs, "TUTORIAL_EGG_COLLECT_MORE_MESSAGE"},
};

// A step without an entry gives none, and updateTutorialDialogMessage then leaves the guide's
// words as they are.
const char* progressKeyOf(int step) {
  for (const ProgressKey& entry : kProgressKeys)
    if (entry.step == step) return entry.key;
  return nullptr;
}

}  // namespace

TKTutorialManager::TKTutorialManager() { loadTutorialMeta(); }

TKTutorialManager::~TKTutorialManager() {
  removeAndCleanObjects(kTutorialStepNone);
  if (stepTable) stepTable->emptyMap();
  // A scene still waiting for its delay must not be run on a freed manager.
  unscheduleAllSchedulers();
}

// None while the game state has no tutorial manager; the static helpers below test for that and
// then answer false or do nothing.
TKTutorialManager* TKTutorialManager::current() { return TKGameState::sharedGameState()->getTutorialManager(); }

bool TKTutorialManager::stepDone(int step) {
  TKTutorialManager* manager = current();
  return manager && manager->isDone(step);
}

// The step comes from the player's record, so a card's confirm button needs no knowledge of which
// step it belongs to.
void TKTutorialManager::finishRecordedStep() {
  TKUser* user = player();
  TKTutorialManager* tutorial = current();
  if (user && tutorial) tutorial->setDone(user->getTutorialStep());
}

bool TKTutorialManager::guidedTutorialRunning() {
  TKTutorialManager* manager = current();
  return manager && manager->isTutorialActive();
}

// ---- queries ----

bool TKTutorialManager::isDone(int step) const {
  TKUser* user = player();
  if (!user) return false;
  // Two words hold the bits: steps 0 to 31 use the first at their own number, steps 33 to 63 the
  // second at step - 32, so step 33 is bit 1 and step 63 is bit 31. Step 32 has no bit and reads
  // as not done. embedTutorialBit writes by the same mapping, and the two must change together.
  if (step >= 0 && step <= 31) return bitSet(user->getTutorialFlag(), step);
  if (step >= 33 && step <= kLastStep) return bitSet(user->getTutorialFlag2(), step - 32);
  return false;
}

// The first truck step not yet done, in the order waiting, then collecting; none once both are
// done.
kTutorialStep TKTutorialManager::getCurrentActiveAction() const {
  if (!isDone(kTutorialStepWaitForTruck)) return kTutorialStepWaitForTruck;
  if (!isDone(kTutorialStepCollectTruck)) return kTutorialStepCollectTruck;
  return kTutorialStepNone;
}

// The caller must pass a player. A negative value is only read as 0; the record itself is not
// corrected.
int32_t TKTutorialManager::currentCounter(TKUser* user) const {
  const int32_t counter = user->getTutorialCounter();
  if (counter >= 0) return counter;
  KWLog::log("\n LOG: TKTutorialManager:: tutorial counter %d is negative, read as 0", counter);
  return 0;
}

// ---- playing and finishing ----

void TKTutorialManager::playTutorial(int step) {
  KWLog::log("\n LOG: TKTutorialManager::playTutorial %d", step);
  TKGameState* state = TKGameState::sharedGameState();
  TKUser* user = player();
  if (!user) return;
  // The note is for guests only. For other players it counts as done at once, so the chain goes on
  // past it.
  if (step == kTutorialStepGuestNote && !TKUtil::isGuestLogin()) {
    setDone(step);
    return;
  }
  // Turned away before anything is recorded: the record keeps the earlier step, from which
  // resumeTutorialsIfPending can go on later.
  if (state->getGameMode() == kGameModeVisitingNeighbour && step != kTutorialStepVisitLike) return;
  if (isGuidedStep(step)) {
    // The touch modes change at once, not with the scene, so the HUD is already restricted during
    // the 0.7 s delay.
    setTutorialModeOnTutorialObjects(step);
    // Recorded ahead of the scheduler test, so a step that cannot be shown now is still there to
    // be resumed.
    user->updateTutorialStep(step);
    // A run already pending stays the only one; it builds the step recorded last.
    engine::Scheduler* scheduler = engine::Scheduler::existingInstance();
    if (!scheduler) {
      KWLog::log("\n LOG: TKTutorialManager:: no scheduler to show step %d", step);
      return;
    }
    // An interval of 0.7 s with 0 repeats makes a single run.
    scheduler->scheduleSelector(ENGINE_SCHEDULE_SEL(TKTutorialManager::delayedExecutionTimer), this, kSceneDelay, 0, 0.0f,
                                false);
    return;
  }
  // Steps outside the guided range are recorded and built at once, with no delay and no change of
  // touch modes. An unguided step above 63 is ignored, having no done bit.
  if (step >= kTutorialStepGuestNote && step <= kLastStep) {
    user->updateTutorialStep(step);
    performDelayedExecution();
  }
}

void TKTutorialManager::delayedExecutionTimer(float) {
  // Kept alive until the scene is built: a step's work may end the game state that owns us.
  engine::RefPtr<TKTutorialManager> self = engine::RefPtr<TKTutorialManager>::retain(this);
  performDelayedExecution();
}

// The bit is saved first, so that whatever the later calls set off already sees the step as done.
// The step from the table is played last: if the old step's modes were reset after that, the reset
// would undo the modes just set for the new one.
void TKTutorialManager::setDone(int step) {
  KWLog::log("\n LOG: TKTutorialManager::setDone %d", step);
  TKGameState* state = TKGameState::sharedGameState();
  engine::RefPtr<TKTutorialManager> self = engine::RefPtr<TKTutorialManager>::retain(this);
  if (step == kTutorialStepStory) TKAnalyticsManager::sharedTKAnalyticsManager()->logCommonInfoForEventId(kRegistrationEvent);
  // Liking a neighbour's farm stands outside the chain: it sets no bit, leaves the counter alone
  // and plays no next step.
  if (step == kTutorialStepVisitLike) {
    removeMessageBox();
    state->setNeighbourLiked(true);
    return;
  }
  embedTutorialBit(step);
  removeAndCleanObjects(step);
  resetTutorialModeOnTutorialObjects(step);
  if (step == kTutorialStepInfoBoxShown) {
    // Only a popup on screen is redrawn; none is built for it.
    TKOrdersManager* orders = state->getOrdersManager();
    if (TKOrdersPopup* popup = orders ? orders->getOrdersPopupRefrence() : nullptr) popup->refreshViews(popup->getSelectedPosition());
  }
  reportPartnerEvents(step);
  // A skipped tutorial still has its bit saved and its objects cleared, but the chain stops here.
  if (isSkipped) return;
  TKTutorialModel* row = getTutorialModel(step);
  if (row && row->getNextTutorialId() != kTutorialStepNone) playTutorial(row->getNextTutorialId());
}

// Finishing the harvest step marks the start of the tutorial and finishing the shipped note its
// end. MAT is told of both; Tessera, Tapjoy and Fiksu hear only of the end.
void TKTutorialManager::reportPartnerEvents(int step) {
  if (step != kTutorialStepShippedNote && step != kTutorialStepHarvestCrops) return;
  VGGameConfig* config = VGGameConfig::sharedInstance();
  const bool finished = step == kTutorialStepShippedNote;
  if (config->isTesseraIntegrated() && finished) TesseraX::sharedInstance()->logEvent("FinishTutorial");
  const std::string tapjoyValue = config->getTapJoyEventValueForKey(kTapjoyFinishKey);
  if (config->isTapJoyIntegrated() && !tapjoyValue.empty() && finished) KWUtil::tapjoyPPEActionComplete(tapjoyValue);
  if (config->isFiksuIntegrated() && finished) TKMarketingAPIManager::trackFiksuCustomEvent();
  if (config->isMatIntegrated()) {
    TKMarketingAPIManager::measureMATAcheivementAction(finished ? "TUTORIAL_COMPLETE" : "TUTORIAL_START",
                                                       SLCSocialWrapper::sharedInstance()->getUser(), 0);
  }
}

void TKTutorialManager::embedTutorialBit(int step) {
  TKGameState* state = TKGameState::sharedGameState();
  TKUser* user = player();
  if (!user) return;
  // Read before the bit is set below; afterwards it could no longer tell a first finish from a
  // repeated one, and the analytics event is meant for the first.
  const bool wasDone = isDone(step);
  const std::string eventId = TKUtil::getEventIdForTutorial(step);
  if (!wasDone && !eventId.empty() && eventId != kNoEvent) TKAnalyticsManager::sharedTKAnalyticsManager()->logForTutorials(eventId);
  if (step >= 0 && step <= 31) user->updateTutorialFlag(withBit(user->getTutorialFlag(), step));
  if (step >= 33 && step <= kLastStep) user->updateTutorialFlag2(withBit(user->getTutorialFlag2(), step - 32));
  // The counter is shared by all counted steps, so the next one has to find it at 0.
  user->updateTutorialCounter(0);
  // The daily bonus is offered from this step on; its first chance is right away.
  if (step == kTutorialStepDailyLoginNote && state->getGameMode() != kGameModeVisitingNeighbour) {
    if (TKMainController* controller = TKMainController::getMainController()) controller->checkToAddDailyLoginRaccon();
  }
  if (step == kTutorialStepGuestNote && state->getPopUpManager() && !isDone(kTutorialStepDailyLoginNote)) {
    playTutorial(kTutorialStepDailyLoginNote);
  }
}

// With a repeat count of 3, the first two calls store 1 and 2 and give 2 and 1 as still to do; the
// third stores 3, clears the counter and finishes the step. A count of 0 or 1 finishes at the
// first call.
void TKTutorialManager::updateCounter(int step) {
  TKUser* user = player();
  TKTutorialModel* row = getTutorialModel(step);
  if (!user || !row) {
    KWLog::log("\n LOG: TKTutorialManager:: no counted step %d to count", step);
    return;
  }
  const int32_t counted = currentCounter(user) + 1;
  KWLog::log("\n LOG: TKTutorialManager::updateCounter %d: %d of %d", step, counted, row->getTutorialRepeatationCount());
  user->updateTutorialCounter(counted);
  // Must follow the saving of the counter, because the message works out the remainder from the
  // record.
  updateTutorialDialogMessage(step);
  if (counted < row->getTutorialRepeatationCount()) return;
  user->updateTutorialCounter(0);
  setDone(step);
}

// Counts only while the ship-order step is the recorded one; at other times showing the box leaves
// no mark.
void TKTutorialManager::informationBoxShown() {
  TKUser* user = player();
  if (user && user->getTutorialStep() == kTutorialStepShipOrder) setDone(kTutorialStepInfoBoxShown);
}

void TKTutorialManager::resumeTutorialsIfPending() {
  TKUser* user = player();
  if (!user) return;
  int step = user->getTutorialStep();
  if (step < kTutorialStepNone || step > kLastStep) {
    KWLog::log("\n LOG: TKTutorialManager:: saved tutorial step %d is out of range; nothing resumed", step);
    return;
  }
  // One-shot intros are not resumed.
  if (step == kTutorialStepNone || step > kTutorialStepGuestNote) return;
  // The recorded step can be done already when its successor was turned away, as playTutorial does
  // during a visit to a neighbour. Resuming then moves on to the step the table names next, or
  // stops if there is none.
  if (isDone(step)) {
    TKTutorialModel* row = getTutorialModel(step);
    step = row ? row->getNextTutorialId() : kTutorialStepNone;
    if (step == kTutorialStepNone) return;
  }
  playTutorial(step);
}

// Drops a scene still waiting for its delay too; its step stays in the player's record.
void TKTutorialManager::unscheduleAllSchedulers() {
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) scheduler->unscheduleAllForTarget(this);
}

// ---- what the player may touch ----

void TKTutorialManager::setTutorialModeOnTutorialObjects(int step) {
  // Comes first because the cases below only loosen it: a step that names no HUD mode of its own
  // keeps the buttons disabled, or all enabled once the tutorial is skipped.
  setHud(isSkipped ? kControlMenuButtonsEnabledAll : kControlMenuButtonsEnabledNone);
  switch (step) {
    case kTutorialStepHarvestCrops:
      // The argument is the patch state to look for. Only patches in that state at this moment are
      // switched; one that reaches it later is not.
      setPatchesTutorialMode(2);
      break;
    case kTutorialStepSeedCrops:
      setPatchesTutorialMode(0);
      break;
    case kTutorialStepBuyChickens:
      setHud(kControlMenuButtonsEnabledOnlyShop);
      setObjectTutorialMode(chickenPen(), true);
      break;
    case kTutorialStepFeedChickens:
    case kTutorialStepSpeedUpEggs:
    case kTutorialStepCollectEggs:
      setObjectTutorialMode(chickenPen(), true);
      break;
    case kTutorialStepBuyBreadMaker:
      setHud(kControlMenuButtonsEnabledOnlyShop);
      break;
    case kTutorialStepShipOrder:
      setObjectTutorialMode(ordersBoard(), true);
      break;
    case kTutorialStepWaitForTruck:
    case kTutorialStepCollectTruck:
      // Replaces the lock set at the top, so the whole HUD is usable during both truck steps.
      setHud(kControlMenuButtonsEnabledAll);
      break;
    default:
      break;
  }
}

// Not an exact mirror of the setting above: finishing the buying or feeding of chickens leaves the
// pen in tutorial mode, and only the two egg steps turn it off. If the next step needs the pen,
// playTutorial turns it on again, since setDone plays that step after this reset.
void TKTutorialManager::resetTutorialModeOnTutorialObjects(int step) {
  switch (step) {
    case kTutorialStepSpeedUpEggs:
    case kTutorialStepCollectEggs:
      if (TKMainController* controller = TKMainController::getMainController()) controller->hideAttributeWindow();
      setObjectTutorialMode(chickenPen(), false);
      break;
    case kTutorialStepSpeedUpConstruction:
    case kTutorialStepRemoveCover:
    case kTutorialStepSpeedUpBread:
      setObjectTutorialMode(breadMaker(), false);
      break;
    case kTutorialStepShipOrder:
    case kTutorialStepWaitForTruck:
      setObjectTutorialMode(ordersBoard(), false);
      break;
    case kTutorialStepThankYou:
    case kTutorialStepDailyLoginNote:
      setHud(kControlMenuButtonsEnabledAll);
      break;
    case kTutorialStepGuestNote:
      setHud(kControlMenuButtonsEnabledAll);
      if (TKGameState::sharedGameState()->getPopUpManager() && !isDone(kTutorialStepDailyLoginNote)) {
        // embedTutorialBit has already played this note under the same conditions, but the line
        // that enables the HUD has since undone its lock. Playing it again restores the lock, and
        // the pending run stays the only one.
        playTutorial(kTutorialStepDailyLoginNote);
      }
      break;
    default:
      break;
  }
}

// ---- the counted steps' text ----

void TKTutorialManager::updateTutorialDialogMessage(int step) {
  // A single space stands for "nothing to say"; if it is still there at the end, the guide's
  // message is not touched.
  const std::string placeholder = " ";
  std::string text = placeholder;
  // Called with no step, this shows the message of the truck step now due, and nothing once both
  // are done.
  if (step == kTutorialStepNone) {
    const kTutorialStep action = getCurrentActiveAction();
    TKTutorialModel* row = action == kTutorialStepNone ? nullptr : getTutorialModel(action);
    if (!row) return;
    text = row->getMessageString();
  } else {
    TKUser* user = player();
    TKTutorialModel* row = getTutorialModel(step);
    if (!user || !row) {
      KWLog::log("\n LOG: TKTutorialManager:: no step %d to show the progress of", step);
      return;
    }
    const int32_t counter = currentCounter(user);
    // Nothing has been counted yet, so the guide keeps the words it has.
    if (counter == 0) return;
    // With a repeat count of 6 and a counter of 2 the text is filled with 4. updateCounter also
    // calls this for the last action, when the number is 0.
    const int32_t remaining = row->getTutorialRepeatationCount() - counter;
    if (const char* key = progressKeyOf(step)) {
      text = KWLocaleManager::formatText(KWLocaleManager::sharedInstance()->getValueForKey(key), {std::to_string(remaining)});
    }
  }
  TKTutorialRacoon* guide = getRacoon();
  // The guide may not be on screen; the text is then dropped.
  if (guide && text != placeholder) guide->updateRacoonMessage(text);
}
