// TKUIPllowPatch: planting, growth stages, harvest and the shared crops-ready notification.
#include "TKUIPllowPatch.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Sound/SoundManager.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "TKCropUI.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKFarm.h"
#include "TKFarmManager.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Notifications/TKNotificationManager.h"
#include "Classes/Notifications/TKNotificationModel.h"
#include "Classes/UI/Operations/TKOperation.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/Goods/TKVGCropProduct.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/String.h"
#include "platform/engine/Texture2D.h"
#include "platform/os/os.h"

namespace {
// The shop picture, the container, the soil and the stage pictures share this anchor, so they stay
// in line when one replaces another.
const engine::Point kPictureAnchor(0.51f, -0.05f);
constexpr int kCropResourceType = 2;
constexpr float kFlyDelay = 0.7f;

void sendCropCounts(const char* event) {
  TKAnalyticsManager::sharedTKAnalyticsManager()->logHarvestOrFeedEvent(event, "crop_id", "crop_num");
}

// A harvest or seeding while the tutorial's step asks for it counts one repetition.
void countTutorialStep(int step) {
  TKGameState* state = TKGameState::sharedGameState();
  TKTutorialManager* tutorial = state->getTutorialManager();
  TKUser* user = state->getUser();
  if (tutorial && user && user->getTutorialStep() == step) tutorial->updateCounter(step);
}
}  // namespace

TKUIPllowPatch::TKUIPllowPatch(TKObject* model, const engine::Point& position)
    : TKUIObject(model, position, kFarmDepthPlaced, VisualOnFirstShow()) {
  setImageIsAnimationNode(true);
}

// Draws one of two looks. Until replaceImagewithCCbi has been called the patch shows its shop
// picture; after that it shows soil, with the crop on top if one is planted.
void TKUIPllowPatch::buildVisual() {
  if (!m_soilWanted) {
    // The shop's picture, mirrored as the model faces, as a patch stands before it is placed.
    TKPllowPatch* patch = getPatch();
    engine::Sprite* picture = engine::Sprite::create(patch ? patch->getImagePath(kObjectOrientation0) : std::string());
    picture->setAnchorPoint(kPictureAnchor);
    replaceImage(picture);
    const tk_kObjectOrientation facing = patch ? patch->getOrientation() : kObjectOrientation0;
    picture->setFlipX(facing == kObjectOrientation1 || facing == kObjectOrientation2);
    return;
  }
  // An earlier call may have come before the picture existed and set no more than the flag, so the
  // soil is made here.
  replaceImagewithCCbi(false);
  if (getCurrentstate() != kPatchStatePlanted) return;
  m_image->removeChildByTag(kStaticImageTag, true);
  const int stage = currentStage();
  // The stage is worked out from the model now, so a patch first shown late in its growth starts
  // with the right picture.
  if (stage < totalStates()) {
    setStaticImage(stage);
  } else {
    setAnimation(stage);
  }
}

// cropTimer and secondRootForCropTimer take turns, so either may be the one still pending.
TKUIPllowPatch::~TKUIPllowPatch() {
  unschedule(ENGINE_SCHEDULE_SEL(TKUIPllowPatch::cropTimer));
  unschedule(ENGINE_SCHEDULE_SEL(TKUIPllowPatch::secondRootForCropTimer));
}

TKPllowPatch* TKUIPllowPatch::getPatch() const { return dynamic_cast<TKPllowPatch*>(m_model.get()); }

// Builds the visual first if need be, whereas builtCropNode just looks. Code that must not trigger
// the building uses the latter.
TKCropUI* TKUIPllowPatch::getCropNode() {
  ensureVisual();
  return builtCropNode();
}

// Null before the visual exists and also while a still picture is shown, since the node is there
// just for an animated stage.
TKCropUI* TKUIPllowPatch::builtCropNode() const {
  return m_image ? dynamic_cast<TKCropUI*>(m_image->getChildByTag(kCropNodeTag)) : nullptr;
}

// A sprite without a patch model counts as empty.
tk_kPatchState TKUIPllowPatch::getCurrentstate() const {
  TKPllowPatch* patch = getPatch();
  return patch ? patch->getCurrentstate() : kPatchStateEmpty;
}

void TKUIPllowPatch::setCurrentState(tk_kPatchState state) {
  if (TKPllowPatch* patch = getPatch()) patch->setCurrentState(state);
}

std::string TKUIPllowPatch::getCropKey() const {
  TKPllowPatch* patch = getPatch();
  return patch ? patch->getCropKey() : std::string();
}

// The last non-empty key is remembered on the sprite, so clearing the model's key does not lose
// it. resourceNeededCallback plants from that remembered key.
void TKUIPllowPatch::setCropKey(const std::string& key) {
  if (!key.empty()) m_lastCropKey = key;
  if (TKPllowPatch* patch = getPatch()) patch->setCropKey(key);
}

int32_t TKUIPllowPatch::getHarvestTime() const {
  TKPllowPatch* patch = getPatch();
  return patch ? patch->getHarvestTime() : 0;
}

// The value is the time the growth started, not the time the crop is ripe; 0 means nothing is
// planted. Each change also hands the patch to the delta manager.
void TKUIPllowPatch::setHarvestTime(int32_t startTime) {
  TKPllowPatch* patch = getPatch();
  if (!patch) return;
  patch->setHarvestTime(startTime);
  TKDeltaManager::sharedDeltaManager()->addObject(patch, kObjectTypeCrop);
}

// At least 1, also without a crop product, so callers can compare a stage with it or subtract 1
// without going below zero.
int TKUIPllowPatch::totalStates() const {
  TKPllowPatch* patch = getPatch();
  TKVGCropProduct* crop = patch ? patch->getCropProduct() : nullptr;
  const int states = crop ? crop->getTotalStates() : 1;
  return states < 1 ? 1 : states;
}

// The seconds between two stage changes. A crop of 120 seconds with 4 states has 3 steps of 40
// seconds; with 1 state the step is the whole 120. The result is at least 1, which
// nextRefreshDelay needs because it divides by it.
int32_t TKUIPllowPatch::stageInterval() const {
  TKPllowPatch* patch = getPatch();
  TKVGCropProduct* crop = patch ? patch->getCropProduct() : nullptr;
  const int32_t processing = crop ? crop->getProcessingTime() : 0;
  // Fewer than two states is one stage: the whole growth.
  const int stages = totalStates() - 1;
  const int32_t interval = stages < 1 ? processing : processing / stages;
  return interval < 1 ? 1 : interval;
}

// 0 without a product, which the callers read as nothing left to wait for, so no timer is set.
int32_t TKUIPllowPatch::remainingTime() const {
  TKPllowPatch* patch = getPatch();
  TKVGCropProduct* crop = patch ? patch->getCropProduct() : nullptr;
  if (!crop) return 0;
  return TKUtil::getRemainingTime(getHarvestTime(), crop->getProcessingTime());
}

// The number of states and the percentage decide the stage, so it follows from the clock and needs
// no counter of its own. A missing patch counts as complete.
int TKUIPllowPatch::currentStage() {
  TKPllowPatch* patch = getPatch();
  return Settings::getImageNumberForPercentAndTotalCount(totalStates(), patch ? patch->getPercentComplete() : 100);
}

// Waits until the remaining time is a multiple of the interval, where the next stage begins. With
// an interval of 40 and 100 seconds left the wait is 20; at 80 left the remainder is 0, and a full
// 40 is used so that the timer does not fire again at once.
float TKUIPllowPatch::nextRefreshDelay(int32_t remaining) const {
  const int32_t interval = stageInterval();
  const int32_t delay = remaining % interval;
  return static_cast<float>(delay == 0 ? interval : delay);
}

// Read anew before stage art is chosen, because the patch may carry another crop than last time.
void TKUIPllowPatch::refreshResourceFolder() {
  TKPllowPatch* patch = getPatch();
  m_resourceFolder = TKUtil::getResourceFolderPath(patch ? patch->getCropProduct() : nullptr, kCropResourceType);
}

void TKUIPllowPatch::removeCropNode() {
  if (TKCropUI* node = builtCropNode()) {
    node->removeFromParentAndCleanup(true);
  }
}

// The flag is set before the early return, so a patch without a visual remembers that it wants
// soil and buildVisual draws it later. The argument is not read.
void TKUIPllowPatch::replaceImagewithCCbi(bool) {
  m_soilWanted = true;
  if (!hasBuiltVisual()) return;
  removeCropNode();
  engine::Sprite* container = engine::Sprite::create();
  container->setAnchorPoint(kPictureAnchor);
  replaceImage(container);
  engine::Sprite* base = engine::Sprite::create("base.png");
  base->setAnchorPoint(kPictureAnchor);
  // The tag is how setStaticImage finds this sprite again, to swap its texture or replace it.
  m_image->addChild(base, 0, kStaticImageTag);
}

// Brings the sprite in line with the model's stored data. No start time or no product means an
// empty patch without a timer; otherwise plowCrop continues at the stage the clock gives. The text
// is not read.
void TKUIPllowPatch::populteCropState(const std::string&) {
  TKPllowPatch* patch = getPatch();
  if (!patch) return;
  if (patch->getHarvestTime() == 0 || !patch->getCropProduct()) {
    setCurrentState(kPatchStateEmpty);
    return;
  }
  plowCrop(currentStage());
}

// Shared by a new planting, which passes stage 1, and by a patch restored from its model, which
// passes its current stage. The start time must be in the model already, because the remaining
// time is worked out from it.
void TKUIPllowPatch::plowCrop(int stage) {
  const std::string key = getCropKey();
  TKFarm* farm = TKGameState::sharedGameState()->getFarmManager()->getCurrentFarm();
  // Counts the growing crop on the farm; harvestCrop takes the 1 back.
  if (!key.empty() && farm) farm->updateseedCountForCrop(key, 1);
  if (m_image) m_image->removeChildByTag(kStaticImageTag, true);
  removeCropNode();
  showStage(stage);
  const int32_t remaining = remainingTime();
  // A ripe crop has no further stage to wait for and adds nothing to the notification.
  if (remaining > 0) {
    scheduleOnce(ENGINE_SCHEDULE_SEL(TKUIPllowPatch::cropTimer), nextRefreshDelay(remaining));
    updateCropsReadyNotification(remaining);
  }
}

// All patches share one notification, timed for the crop that ripens last. If it waits 300
// seconds, a crop with 200 left changes nothing, while one with 400 left replaces it.
void TKUIPllowPatch::updateCropsReadyNotification(int32_t remaining) {
  TKNotificationManager* manager = TKNotificationManager::sharedNotificationManager();
  TKNotificationModel* current = manager->getNotification(123456);
  if (current && current->getWaitingTime() >= remaining) return;
  manager->deleteNotificationWithOperationId(kCropsReadyOperationId, 0);
  TKPllowPatch* patch = getPatch();
  TKVGCropProduct* crop = patch ? patch->getCropProduct() : nullptr;
  addCropsReadyNotification(remaining, crop ? crop->getProcessingTime() : 0);
}

// Shows the stage for the current time and sets the next wake-up. It is also called directly
// before a harvest, to bring the stage up to date, so it first drops its own pending run.
void TKUIPllowPatch::cropTimer(float) {
  unschedule(ENGINE_SCHEDULE_SEL(TKUIPllowPatch::cropTimer));
  const int stage = currentStage();
  showStage(stage);
  const int32_t remaining = remainingTime();
  if (remaining > 0) {
    // The next run goes through the other selector, which calls back here, so this method does not
    // schedule itself from its own callback. The chain ends when no time remains.
    scheduleOnce(ENGINE_SCHEDULE_SEL(TKUIPllowPatch::secondRootForCropTimer), nextRefreshDelay(remaining));
  }
}

void TKUIPllowPatch::secondRootForCropTimer(float) {
  unschedule(ENGINE_SCHEDULE_SEL(TKUIPllowPatch::secondRootForCropTimer));
  cropTimer();
}

// Stages below the total are still pictures and the last one is the animated node: with 4 states,
// stages 1 to 3 are pictures and stage 4 is animated.
void TKUIPllowPatch::showStage(int stage) {
  if (stage < totalStates()) {
    setStaticImage(stage);
  } else {
    setAnimation(stage);
  }
}

// Sets the model's state as well as the picture: stage 0 makes the patch empty, a higher stage
// makes it planted. This happens before the visual is checked, so an unseen patch has the right
// state too.
void TKUIPllowPatch::setStaticImage(int stage) {
  removeCropNode();
  std::string picture;
  if (stage == 0) {
    setCurrentState(kPatchStateEmpty);
    picture = "base.png";
  } else {
    setCurrentState(kPatchStatePlanted);
    refreshResourceFolder();
    // Stage 2 gives "Crop_Stage_2.png" in the crop's folder. The name is left empty without a
    // visual, because the method then returns before using it.
    if (hasBuiltVisual()) picture = m_resourceFolder + "Crop_Stage_" + std::to_string(stage) + ".png";
  }
  // Without its picture yet, the patch shows its stage when first shown.
  if (!m_image || !hasBuiltVisual()) return;
  auto* sprite = dynamic_cast<engine::Sprite*>(m_image->getChildByTag(kStaticImageTag));
  engine::Texture2D* texture = sprite ? TKUtil::textureFromFile(picture) : nullptr;
  // Reached when there is no sprite to reuse or the texture did not load.
  if (!texture) {
    // A new picture sprite; one whose art is missing stands in for it.
    if (sprite) m_image->removeChildByTag(kStaticImageTag, true);
    engine::Sprite* created = engine::Sprite::create(picture);
    created->setAnchorPoint(kPictureAnchor);
    m_image->addChild(created, 0, kStaticImageTag);
    return;
  }
  sprite->setTexture(texture);
  // The sprite is reused, so its rectangle is set to the full size of the new texture; stage
  // pictures may differ in size.
  const engine::Size size = texture->getContentSize();
  sprite->setTextureRect(engine::Rect(0, 0, size.width, size.height));
}

// The still picture and any older node go first, so the new node is the one crop on the patch.
// State and folder are set before the visual is checked, so an unseen patch still counts as
// planted.
void TKUIPllowPatch::setAnimation(int stage) {
  if (m_image) m_image->removeChildByTag(kStaticImageTag, true);
  removeCropNode();
  setCurrentState(kPatchStatePlanted);
  refreshResourceFolder();
  if (!hasBuiltVisual()) return;
  TKCropUI* node = TKCropUI::getInstance(m_resourceFolder + "1.ccbi", m_resourceFolder);
  if (!node || !m_image) return;
  m_image->addChild(node, 0, kCropNodeTag);
  // The node's states are named by number, so stage 3 plays "3".
  node->changeState(std::to_string(stage));
}

bool TKUIPllowPatch::consumeSeed(const std::string& key) {
  return TKCentralStorageWrapper::sharedStorageWrapper()->consumeItemForKey(key, 1, getPosition());
}

// Returns 1 when nothing was done, 2 after planting or harvesting, 3 when the seed is missing and
// 4 when storage refused the harvest. The patch must be empty for planting and planted for
// harvesting; other pairings fall through to 1.
int TKUIPllowPatch::handleCollisionOnObject(tk_kPllowOperationType type, TKOperation* operation,
                                            const std::string& key) {
  // A harvest plays on the crop's node, whose end finishes it.
  ensureVisual();
  // m_ready is false from the moment a harvest is stored until playSiloAnimation ends, so no tool
  // acts on the patch while the harvest timeline runs.
  if (!m_ready || !getPatch()) return 1;
  TKGameState* state = TKGameState::sharedGameState();
  if (getCurrentstate() == kPatchStateEmpty && type == kPllowOperationPlant) {
    state->stopPosting();
    // Set before the seed is taken, so that resourceNeededCallback knows what to plant if the seed
    // is bought first. That callback clears the model's key again if nothing is planted.
    setCropKey(key);
    if (consumeSeed(key)) {
      // With false the planting is added to the analytics count without sending it; the event goes
      // out below, when a seed is missing.
      pllowThePatch(key, false);
      countTutorialStep(kTutorialStepSeedCrops);
      SoundManager::sharedSoundManager()->playCropSeedEffect();
      state->resumePosting();
      return 2;
    }
    sendCropCounts("CROPPLANT");
    // The drag cannot go on without a seed, so its icon is hidden before the offer appears.
    if (operation) operation->hideOperationSprite();
    KWRef<TKResourceChecker> checker = KWMakeRef<TKResourceChecker>(this);
    checker->checkResourcesAvailablity(
        key, 1, KWLocaleManager::sharedInstance()->getValueForKey("MESSAGE_NOT_ENOUGH_CROPS"));
    // Posting stays held until the purchase offer answers; without an offer nothing will.
    if (checker->getDidShowPopUp()) m_offerHold.hold();
    state->resumePosting();
    return 3;
  }
  if (getCurrentstate() == kPatchStatePlanted && type == kPllowOperationHarvest) {
    // An unripe crop is not harvested, so nothing was done.
    cropTimer();
    if (!getPatch()->isFullyGrown()) return 1;
    // False comes back just when storage refused the crop. The drag icon is then hidden and the
    // crop stays on the patch.
    if (harvestCrop()) return 2;
    if (operation) operation->hideOperationSprite();
    return 4;
  }
  return 1;
}

void TKUIPllowPatch::pllowThePatch(const std::string& key, bool logEvent) {
  if (getCurrentstate() == kPatchStatePlanted) return;
  setCropKey(key);
  setHarvestTime(TKUtil::serverTime32());
  TKAnalyticsManager::sharedTKAnalyticsManager()->updateCountforHarvestOrFeedLog(1, key);
  if (logEvent) sendCropCounts("CROPPLANT");
  plowCrop(1);
  if (TKQuestManager* quests = TKGameState::sharedGameState()->getQuestManager()) quests->performQuestAction(kQuestActionPlantCrop, key, 1);
}

void TKUIPllowPatch::resourceNeededCallback(bool bought, int) {
  // The seed is taken here even after a purchase. If that fails, the patch is treated as if the
  // offer had been declined.
  if (bought && !m_lastCropKey.empty() && consumeSeed(m_lastCropKey)) {
    pllowThePatch(m_lastCropKey, true);
    countTutorialStep(kTutorialStepSeedCrops);
    SoundManager::sharedSoundManager()->playCropSeedEffect();
    m_offerHold.release();
    return;
  }
  // Undoes the key set before the offer, so the empty patch names no crop.
  if (TKPllowPatch* patch = getPatch()) patch->setCropKey("");
  // Released after the model has changed, as on the planting path above, so posting resumes with
  // the final state.
  m_offerHold.release();
  KWLog::log("Resource Needed CallBack");
}

bool TKUIPllowPatch::harvestCrop() {
  ensureVisual();
  cropTimer();
  TKPllowPatch* patch = getPatch();
  TKVGCropProduct* crop = patch ? patch->getCropProduct() : nullptr;
  if (!patch || getCurrentstate() == kPatchStateEmpty || !patch->isFullyGrown() || !crop) return true;
  const std::string key = patch->getCropKey();
  if (!TKCentralStorageWrapper::sharedStorageWrapper()->checkAndAddItem(key, crop->getOutputCount(), getPosition(),
                                                                         false)) {
    sendCropCounts("CROPHARVEST");
    return false;
  }
  m_ready = false;
  // The output is in storage now: a patch left before its fly step (a visit, a restart, a post
  // in between) must not read as ripe again.
  setHarvestTime(0);
  TKFarm* farm = TKGameState::sharedGameState()->getFarmManager()->getCurrentFarm();
  if (!key.empty() && farm) farm->updateseedCountForCrop(key, -1);
  TKAnalyticsManager::sharedTKAnalyticsManager()->updateCountforHarvestOrFeedLog(crop->getOutputCount(), key);
  setCurrentState(kPatchStateEmpty);
  if (TKCropUI* node = getCropNode()) node->changeState("4");
  countTutorialStep(kTutorialStepHarvestCrops);
  SoundManager::sharedSoundManager()->playCropHarvestEffect();
  unschedule(ENGINE_SCHEDULE_SEL(TKUIPllowPatch::cropTimer));
  unschedule(ENGINE_SCHEDULE_SEL(TKUIPllowPatch::secondRootForCropTimer));
  if (TKMainController* controller = TKMainController::getMainController()) {
    controller->checkAndGenerateTool(getPosition());
  }
  if (TKQuestManager* quests = TKGameState::sharedGameState()->getQuestManager()) quests->performQuestAction(kQuestActionHarvestCrop, key, 1);
  return true;
}

void TKUIPllowPatch::playSiloAnimation() {
  // Kept alive until the step has run: the crop node that calls this may be the last holder.
  engine::RefPtr<TKUIPllowPatch> self = engine::RefPtr<TKUIPllowPatch>::retain(this);
  TKGameState* state = TKGameState::sharedGameState();
  state->stopPosting();
  // Marks the patch as having nothing planted, which is how populteCropState recognises an empty
  // one.
  setHarvestTime(0);
  TKPllowPatch* patch = getPatch();
  TKVGCropProduct* crop = patch ? patch->getCropProduct() : nullptr;
  const engine::Point at = getPosition();
  if (crop) {
    // The stars carry the experience to the HUD, whose bar shows a level-up when they land.
    TKLevelController::sharedTKLevelController()->updateExperienceLevel(crop->getCompletionXp(),
                                                                        engine::Point(at.x - 15, at.y + 30));
    // Plays the flight alone; the items were already added to storage in harvestCrop.
    TKCentralStorageWrapper::sharedStorageWrapper()->playAnimation(
        crop, crop->getOutputCount(), engine::Point(at.x + 15, at.y + 30), kBezierEffectTypeSilo, kFlyDelay);
  }
  // Cleared after the product has been used above.
  if (patch) patch->setCropKey("");
  state->resumePosting();
  // The patch takes tools again from here.
  m_ready = true;
}

void TKUIPllowPatch::speedUpCurrentProcess() {
  ensureVisual();
  // Moves the start back by the time left. Started at 1000 with 120 seconds to grow, a crop at
  // 1040 has 80 left; the start becomes 920, and 920 + 120 is 1040, so it is ripe now.
  setHarvestTime(getHarvestTime() - remainingTime());
  // Nothing is left to wait for, so neither timer may run on.
  unschedule(ENGINE_SCHEDULE_SEL(TKUIPllowPatch::cropTimer));
  unschedule(ENGINE_SCHEDULE_SEL(TKUIPllowPatch::secondRootForCropTimer));
  setAnimation(3);
  // This crop may have been the one the shared notification was timed for, so it is worked out
  // again from all patches.
  rearmCropsReadyNotification();
}

// Deletes the shared notification and adds a new one for the planted patch with the most time
// left. Unlike updateCropsReadyNotification it can also shorten the wait.
void TKUIPllowPatch::rearmCropsReadyNotification() {
  TKNotificationManager* manager = TKNotificationManager::sharedNotificationManager();
  manager->deleteNotificationWithOperationId(kCropsReadyOperationId, 0);
  TKFarm* farm = TKGameState::sharedGameState()->getFarmManager()->getCurrentFarm();
  KWArray* patches = farm ? farm->getPatches() : nullptr;
  TKPllowPatch* latest = nullptr;
  int32_t largest = 0;
  for (int i = 0; patches && i < patches->count(); ++i) {
    auto* patch = dynamic_cast<TKPllowPatch*>(patches->getValueAtIndex(i));
    TKVGCropProduct* crop = patch ? patch->getCropProduct() : nullptr;
    if (!crop || patch->getCurrentstate() != kPatchStatePlanted || patch->getHarvestTime() == 0) continue;
    const int32_t remaining = TKUtil::getRemainingTime(patch->getHarvestTime(), crop->getProcessingTime());
    // The comparison starts from 0, so ripe crops are passed over; if all are ripe or none is
    // planted, no notification is added. Of two equal times the first patch found is kept.
    if (remaining > largest) {
      largest = remaining;
      latest = patch;
    }
  }
  if (latest) addCropsReadyNotification(largest, latest->getCropProduct()->getProcessingTime());
}

void TKUIPllowPatch::addCropsReadyNotification(int32_t remaining, int32_t processingTime) {
  TKNotificationManager* manager = TKNotificationManager::sharedNotificationManager();
  // The wait is a duration counted from the time given beside it, which comes from the os clock
  // and not from the server time used for plantings.
  KWRef<TKNotificationModel> model = KWRef<TKNotificationModel>::adopt(new TKNotificationModel(
      kCropsReadyOperationId, KWLocaleManager::sharedInstance()->getValueForKey("NOTIFICATION_CROPS_READY"), remaining,
      static_cast<int32_t>(os::nowSeconds()), processingTime, manager->generateNotificationId(), kObjectTypeCrop));
  manager->addNotification(model.get());
}

// Names the picture that stands for the patch when a touch is tested. Soil and crops under half
// grown use the model's own picture.
std::string TKUIPllowPatch::getStaticImageForTouchDetection() {
  TKPllowPatch* patch = getPatch();
  if (!patch) return std::string();
  engine::String* path = patch->getImagesPath(kObjectOrientation0);
  const std::string modelImage = path ? path->str() : std::string();
  if (getCurrentstate() == kPatchStateEmpty || patch->getPercentComplete() < 50) return modelImage;
  TKVGCropProduct* crop = patch->getCropProduct();
  KWArray* list = TKGameConstants::sharedGameConstants()->getCropsListStaticImagesTouch();
  if (crop && list) {
    for (int i = 0; i < list->count(); ++i) {
      auto* entry = dynamic_cast<KWString*>(list->getValueAtIndex(i));
      // From 50 percent on, a crop whose key is in the constants' list uses the dummy picture; one
      // that is not listed falls through to the model's picture.
      if (entry && entry->getValue() == crop->getKey()) return "cropTouchDummy.png";
    }
  }
  return modelImage;
}

// Adds the farm's patch count to the caller's map, 0 without a farm, and returns the event key. A
// null map is skipped and the key is still returned.
std::string TKUIPllowPatch::populateLogInfoAngReturnBuyingEventKey(KWMap* info) {
  TKFarm* farm = TKGameState::sharedGameState()->getFarmManager()->getCurrentFarm();
  if (info) info->setKeyValue("patches", KWMakeRef<KWInt>(farm ? farm->getPatchesCount() : 0).get());
  return "SHOPPATCH";
}
