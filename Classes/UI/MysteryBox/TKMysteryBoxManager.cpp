// TKMysteryBoxManager: the configuration, the schedule, the draw, the placement, and an open or
// dismissal with its reward and flight.
#include "TKMysteryBoxManager.h"

#include <cstdint>

#include "Classes/Common/TKItemKeys.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/TKControlLayer/TKBezierEffectControlLayer.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "TKUIMysteryBox.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/engine/Scheduler.h"

namespace {

// Keeps one mystery box going round a cycle: a reward, type and spawn time are drawn, a timer
// waits for that time, the box is put on a free road cell, and opening or dismissing it draws the
// next. checkAndRunScheduleForMysteryBox enters or resumes the cycle and needs the configuration
// loaded beforehand. m_model is the state shared by all the steps and is overwritten by each draw,
// so the farm object works on a copy.
constexpr const char* kAwardReason = "MYSTRYBOX";
constexpr float kFlightSeconds = 2.0f;

int32_t playerLevel() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? user->getLevel() : 0;
}

// Any game mode other than the own farm counts as a neighbour's farm.
bool neighbourFarmShown() { return TKGameState::sharedGameState()->getGameMode() != kGameModeOwnFarm; }

engine::Scheduler* scheduler() { return engine::Scheduler::existingInstance(); }

// The icon and HUD target of a reward's flight.
struct Flight {
  kBezierEffectType type;
  std::string icon;
};

// Gems and coins have their own icons and targets; any other key is taken as a stored item, which
// flies to the barn under its thumbnail.
Flight flightFor(const std::string& key) {
  if (key == TKItemKey::kGems) return {kBezierEffectTypeGems, "gem_icon_medium.png"};
  if (key == TKItemKey::kCoins) return {kBezierEffectTypeCoins, "coin_icon_medium.png"};
  return {kBezierEffectTypeBarn, TKUtil::getThumnailImagePath(key)};
}

}  // namespace

TKMysteryBoxManager::~TKMysteryBoxManager() { unscheduleAllSchedulers(); }

// The game constants take precedence: when they hold a configuration map, the file is not tried,
// even if the map lacks the "mysteryBox" entry. That entry belongs to the constants and is
// retained, while a map parsed from the file is new and is adopted.
KWRef<KWMap> TKMysteryBoxManager::configurationMap() {
  if (KWMap* constants = TKGameConstants::sharedGameConstants()->getmysteryBoxConfigMap())
    return KWRef<KWMap>::retain(asKWMap(constants->getValueForKey("mysteryBox")));
  VGObject* row = VGObject::getObjectForKey(kConfigurationItemKey);
  if (!row) return KWRef<KWMap>();
  const std::string text = KWFileUtil::getStringFromFile(TKUtil::getResourceFolderPath(row, 2) + kConfigurationFile);
  return KWRef<KWMap>::adopt(text.empty() ? nullptr : KWJsonUtil::createKWMapFromString(text));
}

void TKMysteryBoxManager::loadMetaFromServerJson() {
  // A valid configuration is kept for good; an invalid one leaves m_meta empty, so a later call
  // tries again.
  if (m_meta) return;
  KWRef<KWMap> configuration = configurationMap();
  if (!configuration) return;
  KWRef<TKMysteryBoxMeta> meta = KWRef<TKMysteryBoxMeta>::adopt(new TKMysteryBoxMeta(configuration.get()));
  if (!meta->isValidMeta()) {
    KWLog::log("\n LOG: TKMysteryBoxManager:: configuration without its reward table or a delay range");
    return;
  }
  m_meta = meta;
}

bool TKMysteryBoxManager::loadModelFromServer(KWMap* section) {
  // A box already held wins over the stored section. Whichever it is, it is dropped without an
  // item key or a count of at least 1, and the next schedule check then begins again with a first
  // box.
  if (!m_model) m_model = KWRef<TKMysteryBoxModel>::adopt(new TKMysteryBoxModel(section));
  if (m_model->getItemKey().empty() || m_model->getItemCount() < 1) {
    KWLog::log("\n LOG: TKMysteryBoxManager:: stored box without item key or count dropped");
    m_model.reset();
  }
  return true;
}

void TKMysteryBoxManager::startFirstBox() {
  // The caller must have checked m_meta. Below the unlock level no model is made, so each later
  // check comes back here until the level is reached.
  if (playerLevel() < m_meta->getUnlockLevel()) return;
  m_model = KWRef<TKMysteryBoxModel>::adopt(new TKMysteryBoxModel());
  handleInteractionWithMysteryBox(kMysteryBoxInteractionFirstBox);
}

void TKMysteryBoxManager::checkAndRunScheduleForMysteryBox() {
  if (!m_meta) return;
  // Old timers go before any branch is taken, so a farm change cannot leave an earlier placement
  // running.
  unscheduleAllSchedulers();
  if (!m_model) {
    startFirstBox();
    return;
  }
  switch (m_model->getBoxPlacement()) {
    case kMysteryBoxPlacementOwnFarm:
      // A box on the own farm is put back when that farm is shown; during a visit it keeps its
      // record and gets no timer.
      if (!neighbourFarmShown()) runPlacementSchedule();
      break;
    case kMysteryBoxPlacementNeighbourFarm:
      // A box last placed on a neighbour's farm is not restored: it counts as dismissed and a new
      // one is drawn.
      handleInteractionWithMysteryBox(kMysteryBoxInteractionDismissedNeighbourFarm);
      break;
    default:
      // This box has not been placed yet, so it just waits out what is left of its spawn time.
      runPlacementSchedule();
      break;
  }
}

kMysteryBoxType TKMysteryBoxManager::boxTypeForDraw(int32_t openCount, float baseProbability, int32_t drawn) {
  if (openCount <= 0) return kMysteryBoxTypeUnlocked;
  // The chance of an unlocked box shrinks with each opening. With a base of 50 and one opening a
  // draw of 50 is unlocked and 51 locked; after two openings the chance is 25, so 26 is already
  // locked.
  const float chance = baseProbability / static_cast<float>(openCount);
  return static_cast<float>(drawn) > chance ? kMysteryBoxTypeLocked : kMysteryBoxTypeUnlocked;
}

bool TKMysteryBoxManager::updateModelForSpawnSchedule(kMysteryBoxInteraction interaction) {
  if (!m_meta || !m_model) return false;
  const int32_t level = playerLevel();
  double sum = 0;
  KWRef<KWMap> open = KWRef<KWMap>::adopt(m_meta->getProbabilityMapWithSumR(level, sum));
  if (!(sum > 0)) {
    KWLog::log("\n LOG: TKMysteryBoxManager:: no reward open at level %d", level);
    return false;
  }
  kMysteryBoxType type = kMysteryBoxTypeUnlocked;
  if (m_model->getOpenCount() > 0)
    type = boxTypeForDraw(m_model->getOpenCount(), m_meta->getBaseProbability(), TKUtil::getRandomNumberInRange(0, 100, 0));
  // A delay past the 32-bit clock waits to its end instead of wrapping round to a time gone by.
  const int64_t spawnAt = TKUtil::serverTime() + m_meta->getSpawnDuration(interaction);
  const int32_t spawnTime = TKUtil::clampToInt32(spawnAt);
  const std::string key = TKUtil::getByProbability(open.get(), sum);
  m_model->updateValues(key, m_meta->getItemCountForKey(key, level), type, spawnTime, interaction);
  return true;
}

void TKMysteryBoxManager::handleInteractionWithMysteryBox(kMysteryBoxInteraction interaction) {
  if (updateModelForSpawnSchedule(interaction)) runPlacementSchedule();
}

void TKMysteryBoxManager::handleInteractionWithMysteryBox(TKMysteryBoxModel* box, kMysteryBoxActionPerformed action) {
  if (!box) return;
  // The box may belong to the farm object being removed, so it is held until the whole exchange is
  // over.
  KWRef<TKMysteryBoxModel> held = KWRef<TKMysteryBoxModel>::retain(box);
  TKGameState* state = TKGameState::sharedGameState();
  // Posting is held back so that the reward and the next box are recorded together. Each path from
  // here must reach resumePosting, so an early return must not be added in between.
  state->stopPosting();
  const bool neighbour = neighbourFarmShown();
  // An action that is neither opened nor dismissed keeps this value and still draws a new box.
  kMysteryBoxInteraction interaction = kMysteryBoxInteractionFirstBox;
  if (action == kMysteryBoxActionOpened) {
    interaction = neighbour ? kMysteryBoxInteractionOpenedNeighbourFarm : kMysteryBoxInteractionOpenedOwnFarm;
    // Only the reward is given here; the opened box leaves the farm through
    // playMysteryItemsAwardAnimation.
    awardMysteryBoxItemsToUser(box);
  } else if (action == kMysteryBoxActionDismissed) {
    interaction = neighbour ? kMysteryBoxInteractionDismissedNeighbourFarm : kMysteryBoxInteractionDismissedOwnFarm;
    removeMysteryBoxFromGrid(kMysteryBoxActionDismissed, box->getLocation());
  }
  // Comes after the award and the removal, because the draw overwrites the held model and sets the
  // timer for the next box.
  handleInteractionWithMysteryBox(interaction);
  state->resumePosting();
  if (neighbour) state->getGameStateHandler()->postGameStateOnNeighbor();
}

bool TKMysteryBoxManager::isPlacementScheduled() const {
  engine::Scheduler* timers = scheduler();
  // The cast merely satisfies the scheduler's parameter; the question changes nothing in the
  // manager.
  return timers && timers->isScheduled(ENGINE_SCHEDULE_SEL(TKMysteryBoxManager::placeMysteryBox),
                                       const_cast<TKMysteryBoxManager*>(this));
}

void TKMysteryBoxManager::runPlacementSchedule() {
  unscheduleAllSchedulers();
  engine::Scheduler* timers = scheduler();
  if (!timers || !m_model) return;
  const int64_t wait = static_cast<int64_t>(m_model->getSpawnTimeStamp()) - TKUtil::serverTime();
  const float delay = wait > 0 ? static_cast<float>(wait) : 0.0f;
  timers->scheduleSelector(ENGINE_SCHEDULE_SEL(TKMysteryBoxManager::placeMysteryBox), this, 0.0f, 0, delay, false);
}

void TKMysteryBoxManager::placeMysteryBox(float) {
  // Unscheduling can release the scheduler's hold on this object, so it is retained for the rest
  // of the method.
  engine::RefPtr<TKMysteryBoxManager> self = engine::RefPtr<TKMysteryBoxManager>::retain(this);
  unscheduleAllSchedulers();
  TKMainController* controller = TKMainController::getMainController();
  if (!m_model || !m_meta || !controller || !controller->getGridController()) return;
  kMysteryBoxPlacement placement = m_model->getBoxPlacement();
  // The farm now shown is chosen just for a box with neither a cell nor a placement. One placed
  // before keeps its placement, though its cell is drawn afresh below.
  if (m_model->getLocation().x == TKMysteryBoxModel::kNoCell && placement == kMysteryBoxPlacementNone)
    placement = neighbourFarmShown() ? kMysteryBoxPlacementNeighbourFarm : kMysteryBoxPlacementOwnFarm;
  const GridPoint cell =
      controller->getGridController()->getAvailableModelPointInObjectAreaGrid(true, true, m_meta->getRestrictedPoints());
  // The timer is already gone and the model unchanged, so the box stays pending until
  // runPlacementSchedule is called again.
  if (cell == makeGridPoint(-1, -1)) {
    KWLog::log("\n LOG: TKMysteryBoxManager:: no free road cell; the box waits for the next farm entry");
    return;
  }
  m_model->updateBoxLocation(cell, placement);
  // The next draw rewrites m_model while the old box may still be playing its disappearance; the
  // copy keeps that box's own reward and cell.
  KWRef<TKMysteryBoxModel> copy = KWRef<TKMysteryBoxModel>::adopt(new TKMysteryBoxModel(*m_model));
  TKUIMysteryBox::addMysteryBoxToGrid(copy.get());
}

void TKMysteryBoxManager::awardMysteryBoxItemsToUser(TKMysteryBoxModel* box) {
  const std::string key = box->getItemKey();
  const int32_t count = box->getItemCount();
  if (count < 1) {
    KWLog::log("\n LOG: TKMysteryBoxManager:: box of %s holds %d: nothing to give", key.c_str(), count);
    return;
  }
  TKMainController* controller = TKMainController::sharedMainController();
  const bool good = key != TKItemKey::kGems && key != TKItemKey::kCoins;
  if (key == TKItemKey::kGems) {
    controller->updateAndLogCurrency(count, kGArithmaticOperationTypeAdd, kGPremiumItemTypeGems, kAwardReason);
  } else if (key == TKItemKey::kCoins) {
    controller->updateAndLogCurrency(count, kGArithmaticOperationTypeAdd, kGPremiumItemTypeCoins, kAwardReason);
  } else {
    TKCentralStorageWrapper::sharedStorageWrapper()->addItem(key, count);
  }
  TKAnalyticsManager* analytics = TKAnalyticsManager::sharedTKAnalyticsManager();
  if (box->getBoxType() == kMysteryBoxTypeUnlocked) {
    if (good) {
      const std::string reason = std::string(kAwardReason) + ":" + key + ":" + std::to_string(count);
      // A stored item moves no currency, so an entry of 0 gems carries the award in its reason,
      // for example "MYSTRYBOX:key:3" for three of an item called key.
      controller->updateAndLogCurrency(0, kGArithmaticOperationTypeAdd, kGPremiumItemTypeGems, reason);
    }
    analytics->logUnLockedMysteryBoxOpened("MYSTERYBOXOPEN", key, count);
  } else if (box->getBoxType() == kMysteryBoxTypeLocked) {
    // The price is only reported to analytics here; nothing is charged.
    analytics->logLockedMysteryBoxOpened("MYSTERYBOXUNLOCK", key, count, getUnlockPriceForMysteryBox(key));
  }
}

void TKMysteryBoxManager::playMysteryItemsAwardAnimation(TKMysteryBoxModel* box) {
  if (!box) return;
  KWRef<TKMysteryBoxModel> held = KWRef<TKMysteryBoxModel>::retain(box);
  // The flight starts from the object standing on the cell, so it has to be launched before that
  // object is removed.
  playAwardAnimationEffect(box->getItemKey(), box->getItemCount(), box->getLocation());
  removeMysteryBoxFromGrid(kMysteryBoxActionOpened, box->getLocation());
}

void TKMysteryBoxManager::playAwardAnimationEffect(const std::string& key, int32_t count, GridPoint cell) {
  const Flight flight = flightFor(key);
  SoundManager::sharedSoundManager()->playTruckCollectEffect();
  TKMainController* controller = TKMainController::getMainController();
  TKUIObject* object =
      controller && controller->getGridController() ? controller->getGridController()->getUIObjectAtModelPoint(cell) : nullptr;
  if (!object) return;
  // The layer releases itself when its icon has landed.
  auto* effect = new TKBezierEffectControlLayer();
  effect->createBezierStars(object->getPosition(), count, flight.type, flight.icon, kFlightSeconds);
}

void TKMysteryBoxManager::removeMysteryBoxFromGrid(kMysteryBoxActionPerformed action, GridPoint cell) {
  TKMainController* controller = TKMainController::getMainController();
  TKUIObject* object =
      controller && controller->getGridController() ? controller->getGridController()->getUIObjectAtModelPoint(cell) : nullptr;
  // The cell may be empty or hold something else by now, and only a mystery box may be taken away.
  if (!object || object->getObjectType() != kObjectTypeMysteryBox) return;
  if (auto* box = dynamic_cast<TKUIMysteryBox*>(object)) box->removeMysteryBoxFromGrid(action);
}

void TKMysteryBoxManager::unscheduleAllSchedulers() {
  if (engine::Scheduler* timers = scheduler()) timers->unscheduleAllForTarget(this);
}

int32_t TKMysteryBoxManager::getUnlockPriceForMysteryBox(const std::string& key) const {
  // Without a configuration the price reads as 0, so a zero does not prove that the box is free.
  return m_meta ? m_meta->getUnlockCostForKey(key) : 0;
}
