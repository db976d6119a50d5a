// TKAttributeWindow: the timer of the running process, its progress bar, and the speed-up with its
// price and the tutorial steps that wait on it.
#include "Classes/UI/AttributeWindow/TKAttributeWindow.h"

#include "Classes/UI/AttributeWindow/TKAttributeWindowHelpers.h"
#include "Classes/Farm/HelloWorld.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Sound/SoundManager.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/UI/Operations/TKOperationController.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/Farm/TKUIMaker.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Common/TKUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"

using TKNodeText::setShown;
using TKAttributeWindowHelpers::setText;
using TKAttributeWindowHelpers::mainController;

namespace {

// A paid speed-up marks the tutorial step as done if the user stands at one of these.
constexpr int kSpeedUpTutorialSteps[] = {17, 21};

// Progress bar body width at 100 percent.
constexpr float kGrowbarWidth = 160;

// A missing timer or key reads as 0.
int32_t timerInt(KWMap* timer, const char* key) { return timer ? timer->getIntValueForKey(key, 0) : 0; }

// A speed-up is paid in coins for 2, else in gems.
kGPremiumItemType speedUpCurrency(int currency) {
  // The fallback is the reverse of the slot purchase: here an unknown currency means gems.
  return currency == kGPremiumItemTypeCoins ? kGPremiumItemTypeCoins : kGPremiumItemTypeGems;
}

}  // namespace

// ---- timer and speed-up ----

std::string TKAttributeWindow::typeWord() const {
  // Prefixes the analytics and purchase event names. It is empty when the window has no object.
  return m_object.get() ? TKUtil::getTKUIObjectType(m_object->getObjectType()) : std::string();
}

// Needs a timer map; the caller checks for one. It copies the times, cost and currency into
// members, because the tick and the speed-up button work from those.
void TKAttributeWindow::renderTimerUI() {
  const std::string id = m_timerMap->getStringValueForKey(TKOperationController::kTimerIdKey, "");
  VGObject* row = VGObject::getObjectForKey(id);
  m_startTime = timerInt(m_timerMap.get(), TKOperationController::kTimerStartKey);
  m_totalTime = timerInt(m_timerMap.get(), TKOperationController::kTimerTotalKey);
  m_speedUpCost = timerInt(m_timerMap.get(), TKOperationController::kTimerCostKey);
  const std::string status = m_timerMap->getStringValueForKey(TKOperationController::kTimerStatusKey, "");
  // One second is taken off, so 60 seconds left are shown and priced as 59, and exactly 1 second
  // left already counts as finished.
  const int32_t remaining = TKUtil::getRemainingTime(m_startTime, m_totalTime) - 1;
  const int32_t price = getProratedPrice(m_speedUpCost, m_totalTime, remaining);
  logForSpeedUpandSpeedUpUse(price, id, remaining, typeWord() + "SPEEDUPOFFER", false);
  setShown(speedUpTimerBg.get(), true);
  setText(speedUpButtonTextLabel.get(), status);
  setText(speedUpPriceLabel.get(), std::to_string(price));
  const bool local = m_timerMap->getBoolValueForKey(TKOperationController::kTimerLocalKey, false);
  // A local timer brings its own title in the map; the others take it from the catalogue row.
  // Without a row the title stays as it was.
  if (local) {
    setText(speedUpTitleLabel.get(), m_timerMap->getStringValueForKey(TKOperationController::kTimerNameKey, ""));
  } else if (row) {
    setText(speedUpTitleLabel.get(), row->getName());
  }
  if (speedUpTitleLabel) TKUtil::adjustLabelFontSize(speedUpTitleLabel.get(), 15, 30);
  TKUtil::setSpriteTexture(speedUpItemImage.get(), TKUtil::getThumnailImagePath(id));
  m_speedUpCurrency = timerInt(m_timerMap.get(), TKOperationController::kTimerCurrencyKey);
  TKUtil::setSpriteTexture(speedUpPriceIcon.get(),
           m_speedUpCurrency == kGPremiumItemTypeCoins ? "coin_icon_medium.png" : "gem_icon_medium.png");
  // A start time below 1 means the process has not begun, so the bar is empty and no percentage is
  // worked out.
  updateProgressBar(m_startTime < 1 ? 0 : TKUtil::getPercentComplete(m_startTime, m_totalTime));
  shouldHideTimerComponents(remaining < 1);
  if (remaining >= 1) {
    setText(speedUpRemainingTimeLabel.get(), TKUtil::getFormattedTime(remaining));
    // The tick is scheduled only while time is left; a finished timer keeps its static look.
    schedule(ENGINE_SCHEDULE_SEL(TKAttributeWindow::updateTimerUI), kTimerInterval);
  }
}

void TKAttributeWindow::updateTimerUI(float) {
  // Worked out afresh from start and total on each tick, not counted down, so late or skipped
  // ticks cause no drift. The price is recalculated with it and follows the time left.
  const int32_t remaining = TKUtil::getRemainingTime(m_startTime, m_totalTime);
  std::string text = TKUtil::getFormattedTime(remaining);
  if (text.empty()) text = "0 Sec";
  const float progress = TKUtil::getPercentComplete(m_startTime, m_totalTime);
  setText(speedUpPriceLabel.get(), std::to_string(getProratedPrice(m_speedUpCost, m_totalTime, remaining)));
  // A tick at exactly 0 still draws; only below 0 does the window change over. The tick is stopped
  // first, and the backgrounds are hidden because rendering the operations only ever shows them.
  if (remaining < 0) {
    unscheduleAllSelectors();
    setShown(speedUpTimerBg.get(), false);
    setShown(bigInputWindowBg.get(), false);
    setShown(smallInputWindowBg.get(), false);
    populateUI(engine::Point(0, 0), true);
    return;
  }
  updateProgressBar(progress);
  setText(speedUpRemainingTimeLabel.get(), text);
}

void TKAttributeWindow::updateProgressBar(float percent) {
  // Nothing done yet: the body is scaled to zero and both end caps are hidden, so no stub of the
  // bar remains.
  if (percent <= 0) {
    if (speedUpGrowbarMid) speedUpGrowbarMid->setScaleX(0);
    setShown(speedUpGrowbarStart.get(), false);
    setShown(speedUpGrowbarEnd.get(), false);
    return;
  }
  setShown(speedUpGrowbarStart.get(), true);
  // The closing cap appears only at exactly 100 percent.
  setShown(speedUpGrowbarEnd.get(), percent == 100);
  // The percentage becomes a scale: 50 gives 50 / 100 * 160 = 80.
  if (speedUpGrowbarMid) speedUpGrowbarMid->setScaleX(percent / 100 * kGrowbarWidth);
}

// Switches between the running look and the finished one, where only the title, the picture and
// the status text remain on a smaller, shifted background.
void TKAttributeWindow::shouldHideTimerComponents(bool hide) {
  setShown(speedUpMenu.get(), !hide);
  setShown(speedUpTimerIcon.get(), !hide);
  setShown(speedUpPriceIcon.get(), !hide);
  setShown(speedUpPriceLabel.get(), !hide);
  setShown(speedUpRemainingTimeLabel.get(), !hide);
  if (speedUpTimerBGImg) {
    speedUpTimerBGImg->setScaleY(hide ? 0.7f : 1.0f);
    speedUpTimerBGImg->setPosition(hide ? engine::Point(0, 55) : engine::Point(0, 0));
  }
  engine::LabelTTF* status = speedUpButtonTextLabel.get();
  if (!status) return;
  // The same label serves both looks, so each branch sets font size, colour, position and stroke
  // again; one left out would carry over from the other look.
  if (hide) {
    const engine::Color3B brown(102, 53, 0);
    status->setFontSize(26);
    status->setColor(brown);
    status->setPosition(engine::Point(300, 88));
    status->enableStroke(brown, 1);
  } else {
    status->disableStroke();
    status->setFontSize(36);
    status->setColor(engine::Color3B(255, 255, 255));
    status->setPosition(engine::Point(183, 48));
  }
}

void TKAttributeWindow::logForSpeedUpandSpeedUpUse(int32_t price, const std::string& itemId, int32_t secondsLeft,
                                                   const std::string& eventId, bool used) {
  // Free speed-ups are not logged, nor are those of a maker still under construction.
  if (price < 1 || !m_object) return;
  auto* maker = dynamic_cast<TKUIMaker*>(m_object.get());
  if (maker && !maker->isConstructionComplete()) return;
  TKAnalyticsManager::sharedTKAnalyticsManager()->logSpeedupForEventId(
      eventId, price, secondsLeft, m_object->getObjectType(), itemId, used, m_object->getobjectModel()->getStoreKey());
}

void TKAttributeWindow::closeWindow() {
  if (TKMainController* controller = mainController()) controller->removeAttributeWindow(true, false);
}

void TKAttributeWindow::speedUpButtonPressed(engine::Ref*) {
  // The window may be removed or refilled further down; this reference keeps it alive, also
  // through the move to the next crop.
  engine::RefPtr<TKAttributeWindow> self = engine::RefPtr<TKAttributeWindow>::retain(this);
  const int32_t remaining = TKUtil::getRemainingTime(m_startTime, m_totalTime);
  const int32_t price = getProratedPrice(m_speedUpCost, m_totalTime, remaining);
  // Finished, or about to: nothing is offered or charged.
  if (remaining < 2 || !m_object) {
    closeWindow();
    return;
  }
  // A separate hold on the object, because it is used after its process has been sped up, when the
  // window's own reference may have changed.
  engine::RefPtr<TKUIObject> object = engine::RefPtr<TKUIObject>::retain(m_object.get());
  KWRef<TKResourceChecker> checker = KWRef<TKResourceChecker>::adopt(new TKResourceChecker(object.get()));
  const kGPremiumItemType currency = speedUpCurrency(m_speedUpCurrency);
  // An unaffordable price closes the window before posting is paused, so nothing has to be resumed
  // here.
  if (!checker->canPurchaseItemWithPrice(price, currency, true, false)) {
    closeWindow();
    return;
  }
  const std::string word = typeWord();
  // Read before the purchase, while the timer map still describes the process being paid for.
  const std::string id =
      m_timerMap ? m_timerMap->getStringValueForKey(TKOperationController::kTimerIdKey, "") : std::string();
  logForSpeedUpandSpeedUpUse(price, id, remaining, word + "SPEEDUPUSE", true);
  TKGameState* game = TKGameState::sharedGameState();
  // The payment, the tutorial step and the speed-up itself all fall within one pause of posting.
  game->stopPosting();
  checker->performPurchaseActionWithPrice(price, currency, word + "SPEEDUP", false);
  TKUser* user = game->getUser();
  TKTutorialManager* tutorial = game->getTutorialManager();
  for (int step : kSpeedUpTutorialSteps) {
    if (user && tutorial && user->getTutorialStep() == step) tutorial->setDone(step);
  }
  // The location is taken before the speed-up and serves as the starting point for finding the
  // next growing crop.
  const GridPoint location = object->getObjectLocation();
  object->speedUpCurrentProcess();
  game->resumePosting();
  // Crops lead on to the nearest one still growing, so a field can be sped up patch by patch.
  // Other objects just have their window refilled.
  if (object->getObjectType() == kObjectTypeCrop) {
    speedUpNextCrop(location);
  } else {
    populateUI(engine::Point(0, 0), true);
  }
  SoundManager::sharedSoundManager()->playSpeedUpEffect();
}

void TKAttributeWindow::speedUpNextCrop(GridPoint from) {
  TKFarmManager* farms = TKGameState::sharedGameState()->getOwnFarmManager();
  TKFarm* farm = farms ? farms->getCurrentFarm() : nullptr;
  // Having no farm gives the same (-1, -1) as having no growing crop left, so one test covers
  // both.
  const GridPoint next = farm ? farm->getNearestGrowingCropModelPoint(from) : GridPoint{-1, -1};
  if (next.x < 0 && next.y < 0) {
    if (farm) farm->resetGrowingCropsArray();
    populateUI(engine::Point(0, 0), true);
    return;
  }
  TKMainController* controller = mainController();
  if (!controller) return;
  // This window is taken down and the pending move confirmed before another object is selected.
  // The caller's reference keeps this object valid for the lines that follow.
  controller->removeAttributeWindow(true, false);
  controller->confirmMove();
  TKGridController* grid = controller->getGridController();
  TKUIObject* patch = grid ? grid->getUIObjectAtModelPoint(next) : nullptr;
  // With no object at that point the method ends with the old window closed and no new one opened.
  if (!patch) return;
  patch->setObjectTouchState(kObjectTouchStateSelected);
  // The patch is selected before the new window is created, so the controller already holds it by
  // then.
  controller->setSelectedObject(patch);
  engine::Point at = Settings::getPositionAt(controller->getBackgroundTMXLayer(), next);
  // The grid position is relative to the farm layer, while the window is placed on the scene,
  // hence the conversion to world space.
  if (HelloWorld* farmLayer = controller->getMainLayer()) at = farmLayer->convertToWorldSpace(at);
  controller->createAttributeWindow(controller->getMainScene(), at);
}
