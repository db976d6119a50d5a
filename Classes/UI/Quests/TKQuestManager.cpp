// TKQuestManager: the ordered list and action index, counting, claims, the banner and building,
// the time window timer, the game-service report and the wall post.
#include "TKQuestManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Classes/Backend/Models/TKQuestModel.h"
#include "Classes/Common/TKAssetNames.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Backend/Models/TKVGQuestItem.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Farm/TKUIFeaturedItem.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "Classes/TKControlLayer/TKBezierEffectControlLayer.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/amazon/KWAmazonWrapper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "TKAchievementCompletePopUp.h"
#include "platform/engine/Scheduler.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/catalogue/VGCategory.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/config/VGGameConfig.h"

namespace {

constexpr int kQuestStore = 2;
constexpr int kQuestCategory = 3;
constexpr const char* kAwardIcon = "awardIcon.png";

// The achievements building of the farm shown, or null.
TKUIFeaturedItem* achievementsBuilding() {
  TKFarmManager* farms = TKGameState::sharedGameState()->getFarmManager();
  return farms ? dynamic_cast<TKUIFeaturedItem*>(farms->getFeatureItemForObjectType(kObjectTypeHome)) : nullptr;
}

bool onOwnFarm() { return TKGameState::sharedGameState()->getGameMode() == kGameModeOwnFarm; }

// A timed row is usable only when each of its stages has a positive time window; a single zero
// keeps the whole row out of the list.
bool timedRowIsComplete(TKVGQuestItem* row) {
  for (int stage = kQuestStageOne; stage <= kQuestStageThree; ++stage) {
    if (row->getTimerMinutes(stage) <= 0) return false;
  }
  return true;
}

engine::Scheduler* scheduler() { return engine::Scheduler::existingInstance(); }

}  // namespace

TKQuestManager::TKQuestManager()
    : TKWallPoster("TKQuestManager"), m_progress(KWMakeRef<KWMap>()), m_timedProgress(KWMakeRef<KWMap>()) {}

// The scheduler holds this object as a bare target, so its timers must go before the object does.
TKQuestManager::~TKQuestManager() { unscheduleAllSchedulers(); }

// ---- the list and the index ----

void TKQuestManager::sortQuestVGItems() {
  // The new list is made before the catalogue is looked up, so a missing catalogue leaves an empty
  // list and zero total stages rather than a null that populateSortedVGItems would dereference.
  m_orderedItems = KWMakeRef<KWArray>();
  auto* category = dynamic_cast<VGCategory*>(VGObject::getCategory(kQuestStore, kQuestCategory));
  KWMapI* items = category ? category->getItems() : nullptr;
  std::vector<TKVGQuestItem*> kept;
  const float version = KWUtil::getBundledVersion();
  if (!items) KWLog::log("\n LOG: TKQuestManager:: the catalogue has no achievements");
  for (auto at = items ? items->begin() : KWMapI::Location(); items && at != items->end(); ++at) {
    auto* row = dynamic_cast<TKVGQuestItem*>(at->second);
    if (!row || !TKUtil::doVersionExistsBetween(version, row->getMinimumVersion(), row->getMaximumVersion())) continue;
    if (row->isTimeBased() && !timedRowIsComplete(row)) continue;
    kept.push_back(row);
  }
  // Rows of equal sorting order keep their catalogue order.
  std::stable_sort(kept.begin(), kept.end(), [](TKVGQuestItem* a, TKVGQuestItem* b) {
    return a->getSortingOrder() < b->getSortingOrder();
  });
  for (TKVGQuestItem* row : kept) m_orderedItems->addValue(row);
  // The last stage's number serves as the count of stages per row.
  m_totalStages = kQuestStageThree * m_orderedItems->count();
}

// Adds to the index without clearing it, so it can run again after the level rises: rows already
// listed are skipped and newly unlocked ones go to the end of their action's list. Without a user,
// level 1 applies.
void TKQuestManager::appendQuestItemsUptoCurrentLevel() {
  if (!m_orderedItems) return;
  if (!m_actionIndex) m_actionIndex = KWMakeRef<KWMapI>();
  TKUser* user = TKGameState::sharedGameState()->getUser();
  const int level = user ? user->getLevel() : 1;
  for (int i = 0; i < m_orderedItems->count(); ++i) {
    auto* row = static_cast<TKVGQuestItem*>(m_orderedItems->getValueAtIndex(i));
    if (row->getUnlockLevel() > level) continue;
    auto* rows = static_cast<KWArray*>(m_actionIndex->getValueForKey(row->getType()));
    if (!rows) {
      KWRef<KWArray> created = KWMakeRef<KWArray>();
      m_actionIndex->setKeyValue(row->getType(), created.get());
      // This raw pointer is used after created has gone out of scope, so it depends on the index
      // holding its own reference to the list.
      rows = created.get();
    }
    bool indexed = false;
    for (int j = 0; j < rows->count() && !indexed; ++j) indexed = rows->getValueAtIndex(j) == row;
    if (!indexed) rows->addValue(row);
  }
}

void TKQuestManager::populateSortedVGItems() {
  sortQuestVGItems();
  // The index is rebuilt from nothing because the old one points at rows of the previous list,
  // some of which may no longer qualify.
  m_actionIndex = KWMakeRef<KWMapI>();
  appendQuestItemsUptoCurrentLevel();
  if (!VGGameConfig::sharedInstance()->isAmazonBuild() || !onOwnFarm()) return;
  for (int i = 0; i < m_orderedItems->count(); ++i) {
    auto* row = static_cast<TKVGQuestItem*>(m_orderedItems->getValueAtIndex(i));
    // A timed row has its earlier stages reported without comparing the count, since its stages
    // are separate runs and reaching a later one already proves them done.
    if (TKQuestModel* model = getModelForKey(row->getKey())) reportToGameService(row, model, row->isTimeBased());
  }
}

// Only the catalogue side is rebuilt. The progress maps stay as they are, and their models are
// matched to the new rows by key.
void TKQuestManager::refreshMetaModelsForQuestManager() {
  m_orderedItems.reset();
  m_actionIndex.reset();
  populateSortedVGItems();
}

KWArray* TKQuestManager::getIndexedItemsForAction(int action) const {
  return m_actionIndex ? static_cast<KWArray*>(m_actionIndex->getValueForKey(action)) : nullptr;
}

TKVGQuestItem* TKQuestManager::orderedRowForKey(const std::string& key) const {
  for (int i = 0; m_orderedItems && i < m_orderedItems->count(); ++i) {
    auto* row = static_cast<TKVGQuestItem*>(m_orderedItems->getValueAtIndex(i));
    if (row->getKey() == key) return row;
  }
  return nullptr;
}

// ---- progress ----

bool TKQuestManager::loadFromServer(KWArray* entries) {
  if (!entries) return false;
  bool timedRunning = false;
  for (int i = 0; i < entries->count(); ++i) {
    KWObject* entry = entries->getValueAtIndex(i);
    KWRef<TKQuestModel> model = KWMakeRef<TKQuestModel>();
    if (!entry || entry->getCID() != kKWClassIdMap || !model->populate(static_cast<KWMap*>(entry))) {
      // The server keeps the record; the other achievements still load.
      KWLog::log("\n LOG: TKQuestManager:: saved achievement %d cannot be read, skipped", i);
      continue;
    }
    // Added to the total rather than replacing it, so each saved record must come in only once.
    m_completedStages += model->getCompletedStagesCount();
    addQuestModelWR(model.get());
    timedRunning = timedRunning || (model->isTimeBasedQuest() && model->getStatus() == kQuestStatusInProgress);
  }
  if (timedRunning) checkAndRunScheduler(0);
  populateSortedVGItems();
  return true;
}

KWMap* TKQuestManager::mapOfKind(const TKQuestModel* model) const {
  return model->isTimeBasedQuest() ? m_timedProgress.get() : m_progress.get();
}

void TKQuestManager::addQuestModelWR(TKQuestModel* model) { mapOfKind(model)->setKeyValue(model->getMetaId(), model); }

// Looks in both maps because the caller has only a key and not the kind. The pointer still belongs
// to the map, so callers that go on to change things retain it.
TKQuestModel* TKQuestManager::getModelForKey(const std::string& key) const {
  if (auto* model = static_cast<TKQuestModel*>(m_progress->getValueForKey(key))) return model;
  return static_cast<TKQuestModel*>(m_timedProgress->getValueForKey(key));
}

// The amount is added to the count here, while checkQuestAction sets the count to it.
void TKQuestManager::performQuestAction(int action, const std::string& key, int amount) {
  KWLog::log("\n LOG: TKQuestManager:: action %d for %s amount %d", action, key.c_str(), amount);
  countAction(action, key, amount, false);
}

void TKQuestManager::checkQuestAction(int action, const std::string& key, int amount) {
  countAction(action, key, amount, true);
}

void TKQuestManager::countAction(int action, const std::string& key, int amount, bool absolute) {
  // Retained because counting sets off status changes and banners, and a refresh during the loop
  // would drop the index that owns this list.
  KWRef<KWArray> rows = KWRef<KWArray>::retain(getIndexedItemsForAction(action));
  for (int i = 0; rows && i < rows->count(); ++i) {
    countInto(static_cast<TKVGQuestItem*>(rows->getValueAtIndex(i)), key, amount, absolute);
  }
}

// Returns whether the action counted for the row. A model made for a first action is stored only
// after the row accepts the key, so unrelated actions leave no empty records behind.
bool TKQuestManager::countInto(TKVGQuestItem* row, const std::string& key, int amount, bool absolute) {
  KWRef<TKQuestModel> model = KWRef<TKQuestModel>::retain(getModelForKey(row->getKey()));
  const bool isNew = !model;
  if (isNew) model = KWMakeRef<TKQuestModel>(row->getKey());
  // Status and stage are read once, before anything below changes the model; the completion test
  // further down relies on these earlier values.
  const int status = model->getStatus();
  const int stage = model->getStage();
  if (stage == kQuestStageNone || status == kQuestStatusAllClaimed || status == kQuestStatusNone) return false;
  // A plain achievement keeps counting while a stage waits to be claimed, up to the last target.
  // With targets 10, 50 and 100, a claimable model at 40 still counts and one at 100 does not. A
  // timed one stops as soon as it is claimable.
  if (status == kQuestStatusClaimable && (row->isTimeBased() || model->getCount() >= row->getCount(kQuestStageThree)))
    return false;
  // Subtype 1 accepts any key and subtype 2 only the row's own item; other subtypes never count.
  const bool takesKey = row->getSubType() == 2 ? key == row->getItemId() : row->getSubType() == 1;
  if (!takesKey) return false;
  if (isNew) {
    addQuestModelWR(model.get());
    if (row->isTimeBased()) reScheduleTimer();
  }
  // A timed run that is waiting starts again with this action. The run is initiated before the
  // status changes, and the timer is armed last because it considers only runs in progress.
  if (!isNew && model->isTimeBasedQuest() && status == kQuestStatusWaiting) {
    model->initiateQuestProgress();
    changeQuestStatus(model.get(), kQuestStatusWaiting, kQuestStatusInProgress);
    reScheduleTimer();
  }
  if (absolute) {
    // The new count is set directly, so the model is also handed to the delta manager here.
    model->setCount(amount);
    TKDeltaManager::sharedDeltaManager()->addObject(model.get(), kObjectTypeQuest);
  } else {
    model->incrementCount(amount, false);
  }
  if (VGGameConfig::sharedInstance()->isAmazonBuild() && onOwnFarm()) reportToGameService(row, model.get(), false);
  // The status from before a restart: the action that restarts a run never completes it.
  if (model->getCount() >= row->getCount(stage) && status == kQuestStatusInProgress) {
    incrementCompletedAchievements();
    changeQuestStatus(model.get(), kQuestStatusInProgress, kQuestStatusClaimable);
    if (row->isTimeBased()) reScheduleTimer();
  }
  return true;
}

void TKQuestManager::resetQuestState(int action) {
  KWLog::log("\n LOG: TKQuestManager:: action %d reset", action);
  KWArray* rows = getIndexedItemsForAction(action);
  if (!rows || rows->count() == 0) return;
  // Only the first row listed for the action is passed on; other rows of the same action keep
  // their counts.
  auto* row = static_cast<TKVGQuestItem*>(rows->getValueAtIndex(0));
  if (TKQuestModel* model = getModelForKey(row->getKey())) model->incrementCount(0, true);
}

// Changes the status only if it is still the expected one and the model is the very object stored
// under its key, so a stale copy cannot alter progress. Passing the same status twice is allowed
// and serves to announce a claimable stage again.
void TKQuestManager::changeQuestStatus(TKQuestModel* model, int expected, int status) {
  if (!model || model->getStatus() != expected) return;
  if (mapOfKind(model)->getValueForKey(model->getMetaId()) != model) return;
  model->updateStatus(status);
  if (status == kQuestStatusClaimable) showAchievementStatusPopUp(model);
}

// ---- stages ----

void TKQuestManager::showAchievementStatusPopUp(TKQuestModel* model) {
  // The row comes from the filtered list, so a model whose row is not in this version's list gets
  // no banner, analytics entry or icon.
  TKVGQuestItem* row = model ? orderedRowForKey(model->getMetaId()) : nullptr;
  if (!row) return;
  const std::string text = row->getName() + " " + std::to_string(model->getStage());
  // A missing banner or HUD stops only the banner; the analytics entry and the building's icon
  // follow either way.
  if (TKAchievementCompletePopUp* banner = TKAchievementCompletePopUp::getInstance(text)) {
    banner->setTag(kPopUpTagAchievementBanner);
    if (TKControlLayer* hud = TKControlLayer::sharedControlLayer()) hud->addChild(banner, kZOrderAchievementBanner);
  }
  TKAnalyticsManager::sharedTKAnalyticsManager()->logForAchievementComplete(row->getKey(), model->getStage());
  if (TKUIFeaturedItem* building = achievementsBuilding()) building->showNotificationSprite(true, kAwardIcon);
}

void TKQuestManager::incrementCompletedAchievements() {
  ++m_completedStages;
  TKGameConstants* constants = TKGameConstants::sharedGameConstants();
  // Equality makes each picture change happen once, as the limit is reached. That works because
  // the total rises by one at a time here.
  if (m_completedStages == constants->getLimitAchievementCompleteStageOne()) updateAchievementBuildingTexture("2.png");
  if (m_completedStages == constants->getLimitAchievementCompleteStageTwo()) updateAchievementBuildingTexture("3.png");
}

void TKQuestManager::updateAchievementBuildingTexture(const char* picture) {
  TKUIFeaturedItem* building = achievementsBuilding();
  TKObject* model = building ? building->getobjectModel() : nullptr;
  if (!model) return;
  building->updateSpriteTexture(TKUtil::getResourceFolderPath(model->getVGObject(), 2) + picture);
}

// The index is a position in the sorted list, not in the catalogue, and -1 means nothing can be
// claimed.
int TKQuestManager::getFirstClaimableQuestIndex() const {
  for (int i = 0; m_orderedItems && i < m_orderedItems->count(); ++i) {
    auto* row = static_cast<TKVGQuestItem*>(m_orderedItems->getValueAtIndex(i));
    TKQuestModel* model = getModelForKey(row->getKey());
    if (model && model->getStatus() == kQuestStatusClaimable) return i;
  }
  return -1;
}

std::string TKQuestManager::getQuestsStatusString() const {
  return KWLocaleManager::formatText("%d / %d", {std::to_string(m_completedStages), std::to_string(m_totalStages)});
}

// ---- claims ----

void TKQuestManager::claimRewardsOfQuest(TKQuestModel* model, const engine::Point& point) {
  if (!model) return;
  // Looked up in the whole catalogue by key, so the row need not be in the filtered list.
  auto* row = dynamic_cast<TKVGQuestItem*>(VGObject::getObjectForKey(model->getMetaId()));
  // Only a claimable stage of the model this manager holds pays.
  if (!row || model->getStatus() != kQuestStatusClaimable) return;
  if (mapOfKind(model)->getValueForKey(model->getMetaId()) != model) return;
  KWRef<TKQuestModel> keep = KWRef<TKQuestModel>::retain(model);
  // Taken before the payments and kept, because moveOnAfterClaim advances the model and still
  // needs the number of the stage just paid.
  const int stage = model->getStage();
  TKGameState* state = TKGameState::sharedGameState();
  state->stopPosting();
  payCurrency(row, stage, point);
  if (row->getXP(stage) > 0) TKLevelController::sharedTKLevelController()->updateExperienceLevel(row->getXP(stage), point);
  const std::string item = row->getRewardItemMetaKey(stage);
  if (!item.empty()) {
    if (TKInventoryManager* inventory = state->getInventoryManager()) inventory->addItemForKey(item, 1, point, true);
  }
  moveOnAfterClaim(model, row, stage);
  state->resumePosting();
}

void TKQuestManager::payCurrency(TKVGQuestItem* row, int stage, const engine::Point& point) {
  const int amount = row->getCurrencyValue(stage);
  if (amount <= 0) return;
  const bool gems = row->getCurrencyType(stage) == kGPremiumItemTypeGems;
  const std::string reason = gems ? kCoinsReason + std::string(":") + row->getKey() + ":" + std::to_string(stage)
                                  : std::string(kCoinsReason);
  TKMainController::updateAndLogCurrency(amount, kGArithmaticOperationTypeAdd,
                                         gems ? kGPremiumItemTypeGems : kGPremiumItemTypeCoins, reason);
  // Only the icons need the farm scene.
  if (!TKMainController::getMainController()) return;
  // The layer is handed over to its flight.
  auto* effect = new TKBezierEffectControlLayer();
  effect->createBezierStars(point, amount, gems ? kBezierEffectTypeGems : kBezierEffectTypeCoins,
                            gems ? TKAsset::kGemIcon : TKAsset::kCoinIcon, kRewardFlightSeconds);
}

// Leaves the model in one of three states. With targets 10, 50 and 100, claiming stage one at a
// count of 30 puts stage two in progress, while at 60 stage two is claimable at once. Claiming the
// last stage ends the achievement.
void TKQuestManager::moveOnAfterClaim(TKQuestModel* model, TKVGQuestItem* row, int stage) {
  if (stage >= kQuestStageThree) {
    changeQuestStatus(model, kQuestStatusClaimable, kQuestStatusAllClaimed);
    return;
  }
  // Advanced first, so that the new run, the timer and the banner below all work with the next
  // stage.
  model->updateStageNum();
  if (row->isTimeBased()) {
    model->initiateQuestProgress();
    changeQuestStatus(model, kQuestStatusClaimable, kQuestStatusInProgress);
    reScheduleTimer();
    return;
  }
  if (model->getCount() < row->getCount(stage + 1)) {
    changeQuestStatus(model, kQuestStatusClaimable, kQuestStatusInProgress);
    return;
  }
  // The next target was already met by counting during the wait, so this stage is added to the
  // total here; countInto adds only stages in progress.
  incrementCompletedAchievements();
  // The status stays the same; the call is made for the banner that changeQuestStatus shows.
  changeQuestStatus(model, kQuestStatusClaimable, kQuestStatusClaimable);
}

// ---- the time window timer ----

void TKQuestManager::runTimerSchedule() {
  unscheduleAllSchedulers();
  // Set after the unscheduling, which clears this flag.
  m_timerRunning = true;
  int64_t smallest = -1;
  for (const KWMap::Entry& entry : *m_timedProgress) {
    auto* model = static_cast<TKQuestModel*>(entry.second);
    if (model->getStatus() != kQuestStatusInProgress) continue;
    const int64_t left = model->getRemainingTime();
    if (smallest < 0 || left < smallest) smallest = left;
  }
  m_armedSeconds = smallest < 0 ? kIdleTimerSeconds : static_cast<float>(smallest);
  if (engine::Scheduler* timers = scheduler())
    timers->scheduleSelector(ENGINE_SCHEDULE_SEL(TKQuestManager::checkAndRunScheduler), this, m_armedSeconds, 0, 0,
                             false);
}

void TKQuestManager::updateTimeBasedQuestsSlots() {
  KWRef<KWMap> keep = m_timedProgress;
  for (const KWMap::Entry& entry : *keep) {
    auto* model = static_cast<TKQuestModel*>(entry.second);
    if (model->getStatus() == kQuestStatusInProgress) model->updateTimeSlotMap();
  }
}

void TKQuestManager::checkAndRunScheduler(float) {
  // The flag is still set when the timer itself fires, and then the time slots are updated.
  // reScheduleTimer clears it first, so its call only looks at the runs and arms the timer again.
  if (m_timerRunning) updateTimeBasedQuestsSlots();
  // Checked after the slots are updated, since that update may take a run out of progress.
  bool running = false;
  for (const KWMap::Entry& entry : *m_timedProgress) {
    running = running || static_cast<TKQuestModel*>(entry.second)->getStatus() == kQuestStatusInProgress;
  }
  if (!running) {
    unscheduleAllSchedulers();
    return;
  }
  runTimerSchedule();
}

void TKQuestManager::reScheduleTimer() {
  if (m_timerRunning) unscheduleAllSchedulers();
  checkAndRunScheduler(0);
}

// Removes all timers that target this object and clears the flag even when no scheduler exists.
void TKQuestManager::unscheduleAllSchedulers() {
  m_timerRunning = false;
  if (engine::Scheduler* timers = scheduler()) timers->unscheduleAllForTarget(this);
}

// ---- game service and wall post ----

void TKQuestManager::reportToGameService(TKVGQuestItem* row, TKQuestModel* model, bool everyEarlierStage) const {
  const std::string key = row->getKey();
  const int stage = model->getStage();
  const int count = model->getCount();
  for (int j = kQuestStageOne; j < stage; ++j) {
    if (!everyEarlierStage && count < row->getCount(j)) break;
    KWAmazonWrapper::incrementAchievement(key + "_" + std::to_string(j), 100.0f);
  }
  const int target = row->getCount(stage);
  // A stage without a target is complete.
  const float progress = target <= 0 ? 100.0f : std::ceil(static_cast<float>(count * 100.0 / target));
  // The last stage is reported under the bare key, earlier ones under the key with their stage
  // number.
  KWAmazonWrapper::incrementAchievement(stage < kQuestStageThree ? key + "_" + std::to_string(stage) : key, progress);
}

void TKQuestManager::postMessageOnFacebookWall(TKQuestModel* model) {
  auto* row = model ? dynamic_cast<TKVGQuestItem*>(VGObject::getObjectForKey(model->getMetaId())) : nullptr;
  if (!row) return;
  const int status = model->getStatus();
  const int stage = model->getStage();
  // The picture shows what has been claimed, which is one behind the model's stage: a model at
  // stage two gets the picture for one. Only a finished achievement uses the third.
  std::string suffix;
  if (status == kQuestStatusAllClaimed) {
    suffix = "_3.png";
  } else if (stage == kQuestStageTwo) {
    suffix = "_1.png";
  } else if (stage == kQuestStageThree) {
    suffix = "_2.png";
  }
  const std::string picture = TKGameConstants::sharedGameConstants()->getFacebookIconsUrl() + row->getKey() + suffix;
  KWLocaleManager* locale = KWLocaleManager::sharedInstance();
  const bool finished = status == kQuestStatusAllClaimed;
  // A finished model stays on its last stage, so that number is used as it is; otherwise the
  // claimed stage is the one before, so stage three gives 2.
  const std::string claimed = std::to_string(finished ? stage : stage - 1);
  // Localised texts are filled, never used as formats.
  const std::string message =
      finished ? locale->getValueForKey("CLAIM_COMPLETED_ACHIEVEMENT_FACEBOOK_POST_MESSAGE")
               : KWLocaleManager::formatText(locale->getValueForKey("CLAIM_ACHIEVEMENT_FACEBOOK_POST_MESSAGE"), {claimed});
  const std::string title = KWLocaleManager::formatText(
      locale->getValueForKey("CLAIM_ACHIEVEMENT_FACEBOOK_POST_MESSAGE_TITLE"), {claimed, row->getName()});
  postOnWall(message, wallPostFooter(), title, picture);
}
