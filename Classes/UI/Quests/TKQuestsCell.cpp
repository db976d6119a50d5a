// TKQuestsCell: showing an achievement with its progress, the buttons and markers by status, the
// bar, the held marker's hint, claiming with its wall post, and the refresh of a timed row.
#include "TKQuestsCell.h"

#include <algorithm>
#include <cmath>

#include "Classes/Common/TKUtil.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/SettingLayer/TKSettingLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/amazon/KWAmazonWrapper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "TKQuestManager.h"
#include "TKQuestsPopUp.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "virtual_goods/config/VGGameConfig.h"

namespace {

const engine::Color3B kStatusStroke(255, 255, 255);

TKQuestManager* quests() { return TKGameState::sharedGameState()->getQuestManager(); }

// Percent of the target reached, raised to the next whole number; a stage without a target is
// complete rather than divided by.
float percentOf(int count, int target) {
  if (target <= 0) return 100;
  // The casts keep the fraction that integer division would drop: 1 of 3 gives 33.3 and is raised
  // to 34. The result is not capped, so 5 of 4 gives 125 and updateProgressBar limits it itself.
  return std::ceil(static_cast<float>(count) / static_cast<float>(target) * 100);
}

}  // namespace

TKQuestsCell* TKQuestsCell::getInstance(TKQuestsPopUp* popUp) {
  TKQuestsCell* cell = KWReadLayoutView<TKQuestsCell>(kLayoutFile);
  if (!cell) return nullptr;
  // Held weakly, so a row does not keep its popup alive; claimButtonPressed checks it before
  // scrolling.
  cell->m_popUp = popUp;
  if (cell->subTaskStatusLabel) cell->subTaskStatusLabel->enableStroke(kStatusStroke, kStrokeWidth);
  if (cell->questButtonMenu) cell->questButtonMenu->setHandlerPriority(kButtonPriority);
  TKNodeText::setLocalisedText(cell->questButtonLabel.get(), "ACHEIVEMENT_CLAIM");
  return cell;
}

TKQuestsCell* TKQuestsCell::create() { return engine::createAutoreleased<TKQuestsCell>(); }

TKQuestsCell::~TKQuestsCell() {
  // A refresh still waiting must not fire for a row that is going away.
  unscheduleAllSelectors();
}

// ---- showing ----

void TKQuestsCell::updateCell(TKVGQuestItem* row) {
  m_row = KWRef<TKVGQuestItem>::retain(row);
  // Dropped before anything else, so a reused row without progress does not keep the model of the
  // achievement it showed before.
  m_model.reset();
  if (!row) return;
  // These values stand for an achievement the manager has no model for: first stage, in progress,
  // nothing counted.
  int stage = kQuestStageOne;
  int status = kQuestStatusInProgress;
  int count = 0;
  TKQuestManager* manager = quests();
  TKQuestModel* model = manager ? manager->getModelForKey(row->getKey()) : nullptr;
  if (model) {
    stage = model->getStage();
    status = model->getStatus();
    count = model->getCount();
    m_model = KWRef<TKQuestModel>::retain(model);
  }
  m_stage = stage;
  m_status = status;
  if (model && model->isTimeBasedQuest() && status != kQuestStatusWaiting) {
    // Called only to arm. With the flag set, checkAndRunScheduler would act as the fired call and
    // redraw from inside this update.
    if (!m_timerFlag) checkAndRunScheduler();
  } else {
    stopRefreshTimer();
  }
  showTexts(row, count);
  updateProgressBar(count, row->getCount(stage));
  showRewardPictures(row);
  if (VGGameConfig::sharedInstance()->isAmazonBuild()) reportProgress(row, count);
  setUpClaimButtonsState();
}

void TKQuestsCell::showTexts(TKVGQuestItem* row, int count) {
  TKNodeText::setText(questNameLabel.get(), row->getName());
  TKNodeText::setText(xpLabel.get(), std::to_string(row->getXP(m_stage)));
  TKNodeText::setText(questDescLabel.get(), row->getDescription(m_stage));
  TKNodeText::setText(currencyLabel.get(), std::to_string(row->getCurrencyValue(m_stage)));
  // The count is written as it stands, while the bar beside it stops at full: 12 of a target of 10
  // reads "12 / 10".
  TKNodeText::setText(subTaskStatusLabel.get(), std::to_string(count) + " / " + std::to_string(row->getCount(m_stage)));
}

// The reward item shown is always the last stage's, dimmed until that stage is reached.
void TKQuestsCell::showRewardPictures(TKVGQuestItem* row) {
  const bool gems = row->getCurrencyType(m_stage) == kGPremiumItemTypeGems;
  TKUtil::setSpriteTexture(currencyAwardIcon.get(), gems ? "gem_icon_medium.png" : "coin_icon_medium.png");
  engine::Sprite* reward = questRewardItemImageIcon.get();
  if (!reward) return;
  // A row without a reward item shows none, so a reused row never keeps another row's item.
  const std::string item = row->getRewardItemMetaKey(kQuestStageThree);
  reward->setVisible(!item.empty());
  if (item.empty()) return;
  const std::string picture = TKUtil::getThumnailImagePath(item);
  if (!TKUtil::setSpriteTexture(reward, picture)) {
    reward->setTexture(engine::Sprite::placeholderTexture());
    reward->setPlaceholderName(picture);
  }
  reward->setOpacity(m_stage == kQuestStageThree ? kRewardOpacity : kDimmedRewardOpacity);
}

// Only the displayed stage; earlier stages were reported when they completed.
void TKQuestsCell::reportProgress(TKVGQuestItem* row, int count) const {
  const float progress = percentOf(count, row->getCount(m_stage));
  // The first two stages have ids of their own, the key with an underscore and the stage number;
  // the last stage uses the bare key. A key K therefore gives K_2 at stage 2 and K at the last.
  const std::string id = m_stage < kQuestStageThree ? row->getKey() + "_" + std::to_string(m_stage) : row->getKey();
  KWAmazonWrapper::incrementAchievement(id, progress);
}

void TKQuestsCell::refreshView() {
  // updateCell replaces m_row, so this local reference keeps the row alive while it is released
  // and taken again.
  KWRef<TKVGQuestItem> row = m_row;
  updateCell(row.get());
}

void TKQuestsCell::setUpClaimButtonsState() {
  engine::MenuItem* markers[kMarkerCount] = {stage1MenuButton.get(), stage2MenuButton.get(), stage3MenuButton.get()};
  // With everything claimed there is neither a bar nor a button left to show, only three lit
  // markers.
  if (m_status == kQuestStatusAllClaimed) {
    for (engine::MenuItem* marker : markers) TKNodeText::setEnabled(marker, true);
    TKNodeText::setShown(questButton.get(), false);
    TKNodeText::setShown(questButtonLabel.get(), false);
    TKNodeText::setShown(completionStatusGrowbarBg.get(), false);
    return;
  }
  // All markers go off first, because a reused row may still have some lit from another
  // achievement. The button and the bar's background then exclude each other.
  for (engine::MenuItem* marker : markers) TKNodeText::setEnabled(marker, false);
  const bool claimable = m_status == kQuestStatusClaimable;
  TKNodeText::setShown(questButton.get(), claimable);
  TKNodeText::setShown(questButtonLabel.get(), claimable);
  TKNodeText::setShown(completionStatusGrowbarBg.get(), !claimable);
  // Stages before the displayed one are complete; a claimable one is too.
  const int lastDone = std::min(claimable ? m_stage : m_stage - 1, kMarkerCount);
  for (int i = 0; i < lastDone; ++i) TKNodeText::setEnabled(markers[i], true);
}

void TKQuestsCell::updateProgressBar(int count, int target) {
  const float percent = std::min(percentOf(count, target), 100.0f);
  // With a positive target this means nothing was counted: because percentOf rounds up, even 1 of
  // 1000 gives 1 percent and a visible sliver.
  if (percent <= 0) {
    if (completionStatusGrowbarMid) completionStatusGrowbarMid->setScaleX(0);
    TKNodeText::setShown(completionStatusGrowbarStart.get(), false);
    TKNodeText::setShown(completionStatusGrowbarEnd.get(), false);
    return;
  }
  TKNodeText::setShown(completionStatusGrowbarStart.get(), true);
  // The exact comparison works because std::min returns the literal 100 once the percentage
  // reaches it.
  TKNodeText::setShown(completionStatusGrowbarEnd.get(), percent == 100);
  // The middle piece is stretched in proportion: 3 of 4 is 75 percent, so its scale is 120 of 160.
  if (completionStatusGrowbarMid) completionStatusGrowbarMid->setScaleX(percent / 100 * kBarFullScale);
}

// ---- stage markers ----

engine::MenuItem* TKQuestsCell::getStageMarker(int stage) const {
  switch (stage) {
    case kQuestStageOne:
      return stage1MenuButton.get();
    case kQuestStageTwo:
      return stage2MenuButton.get();
    case kQuestStageThree:
      return stage3MenuButton.get();
    default:
      return nullptr;
  }
}

// Every marker's area has the size of the first marker's box.
bool TKQuestsCell::cellIconTouched(const engine::Point& point) {
  // Cleared before the test, so a touch that misses leaves no marker for imageIconScaleUp to
  // enlarge.
  m_touchedMarker = kNoMarker;
  engine::MenuItem* first = stage1MenuButton.get();
  if (!first || !questCellBgSprite || !questStagesMenu) return false;
  // Marker boxes are relative to their menu, while the point is in the row's space. A box at x 10
  // with the menu at 20 and the background at 100 is tested at x 130.
  const engine::Point offset = questCellBgSprite->getPosition() + questStagesMenu->getPosition();
  const engine::Size size = first->getBoundingBox().size;
  for (int stage = kQuestStageOne; stage <= kQuestStageThree; ++stage) {
    engine::MenuItem* marker = getStageMarker(stage);
    if (!marker) continue;
    const engine::Rect box = marker->getBoundingBox();
    const engine::Rect area(box.origin.x + offset.x, box.origin.y + offset.y, size.width, size.height);
    if (!area.containsPoint(point)) continue;
    // The lowest stage wins where areas overlap. The hint is stored with it, because the popup
    // reads it later through getQuestHintString.
    m_touchedMarker = stage;
    m_hint = m_row ? m_row->getHintDescription(stage) : std::string();
    return true;
  }
  return false;
}

void TKQuestsCell::imageIconScaleUp(bool show) {
  // Every marker is reset, not just the held one, so one enlarged by an earlier touch cannot stay
  // large. With no marker held, getStageMarker gives null and nothing grows.
  for (int stage = kQuestStageOne; stage <= kQuestStageThree; ++stage)
    if (engine::MenuItem* marker = getStageMarker(stage)) marker->setScale(1.0f);
  if (!show) return;
  if (engine::MenuItem* held = getStageMarker(m_touchedMarker)) held->setScale(kHeldMarkerScale);
}

// ---- claiming ----

// The manager pays only a claimable model it holds; the row asks the same of what it shows.
void TKQuestsCell::questButtonPressed(engine::Ref*) {
  if (m_status != kQuestStatusClaimable || !m_model || m_model->getStatus() != kQuestStatusClaimable) return;
  engine::RefPtr<TKQuestsCell> self = engine::RefPtr<TKQuestsCell>::retain(this);
  claimButtonPressed();
  const bool sharing = KWUserDefaults::sharedInstance()->getIntForKey(TKSettingLayer::kFacebookShareKey, 0) != 0;
  if (VGGameConfig::sharedInstance()->isPublisherBuild() && sharing)
    TKFacebookManager::getSharedInstance()->facebookConnectWithDelegate(this);
}

void TKQuestsCell::claimButtonPressed() {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  TKQuestManager* manager = quests();
  if (manager && m_stage >= kQuestStageOne && m_stage <= kQuestStageThree)
    manager->claimRewardsOfQuest(m_model.get(), getAnimationStartPoint());
  // The claim moves the model on, so stage and status are read again before the popup looks for
  // the next claimable row.
  refreshView();
  if (TKQuestsPopUp* popUp = m_popUp.get()) popUp->scrollToClaimableIndex();
}

void TKQuestsCell::onFacebookConnectSuccess() {
  if (TKQuestManager* manager = quests()) manager->postMessageOnFacebookWall(m_model.get());
}

engine::Point TKQuestsCell::getAnimationStartPoint() const {
  // Adds up the positions of row, marker menu and parent, then converts the sum into the main
  // layer's space. Without a main layer the plain sum is returned.
  engine::Point point = getPosition();
  if (questStagesMenu) point = point + questStagesMenu->getPosition();
  if (getParent()) point = point + getParent()->getPosition();
  TKMainController* controller = TKMainController::getMainController();
  HelloWorld* layer = controller ? controller->getMainLayer() : nullptr;
  return layer ? layer->convertToNodeSpace(point) : point;
}

// ---- timed rows ----

// The flag is set while the one-shot call waits: its call clears it and redraws, which schedules
// the next window's end.
void TKQuestsCell::checkAndRunScheduler(float) {
  if (m_timerFlag) {
    engine::RefPtr<TKQuestsCell> self = engine::RefPtr<TKQuestsCell>::retain(this);
    // Must be cleared before the redraw: updateCell arms the next call only while the flag is
    // down, so a flag left up would end the refreshes.
    m_timerFlag = false;
    unscheduleAllSelectors();
    refreshView();
    return;
  }
  const int64_t remaining = m_model ? m_model->getRemainingTime() : 0;
  // With no model or less than one unit left nothing is scheduled and the flag stays down, so a
  // later updateCell can try again.
  if (remaining < 1) return;
  m_timerFlag = true;
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKQuestsCell::checkAndRunScheduler), static_cast<float>(remaining));
}

void TKQuestsCell::stopRefreshTimer() {
  // Flag and scheduled call go together; a flag left set without a call would keep updateCell from
  // ever arming a new one.
  m_timerFlag = false;
  unscheduleAllSelectors();
}

// ---- layout ----

engine::SEL_MenuHandler TKQuestsCell::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  // Only selectors aimed at this row are looked up; other targets get null.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"questButtonPressed:", ENGINE_MENU_SEL(TKQuestsCell::questButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
