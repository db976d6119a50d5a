// TKControlLayer: the HUD buttons' menu selectors, the charity icon and the skip-tutorial flow.
#include "Classes/TKControlLayer/TKControlLayer.h"

#include <string>

#include "Classes/TKControlLayer/TKControlLayerHelpers.h"
#include "Classes/Common/TKItemKeys.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "Classes/Sound/SoundManager.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/UI/TKCharityWaterIcon.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "Classes/UI/FarmStatsUI/TKFarmStatsPopup.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/InAppPopUp/TKInAppPopUp.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Levels/TKLevelManager.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/TimedOffer/TKTimedOfferManager.h"
#include "Classes/UI/TimedOffer/TKTimedOfferPopUp.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/UI/SettingLayer/TKSettingLayer.h"
#include "Classes/UI/TKSkipTutorialConfirmPopUp/TKSkipTutorialConfirmPopUp.h"
#include "Classes/UI/Orders/TKOrderTruck.h"
#include "Classes/UI/Orders/TKOrdersManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/GameState/TKUser.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Log.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/UserDefault.h"

using TKControlLayerHelpers::setShown;
using TKControlLayerHelpers::isCharityEnabled;
using TKControlLayerHelpers::isTutorialActive;
using TKControlLayerHelpers::kDebugLibrary;
using TKControlLayerHelpers::popUpManager;
using TKControlLayerHelpers::canAddPopUp;
using TKControlLayerHelpers::showTagged;
using TKControlLayerHelpers::specialOfferRemainingSeconds;

namespace {

// A floating white message at the centre of the window.
void showCentreMessage(const char* key) {
  TKMainController* controller = TKMainController::getMainController();
  if (!controller) return;
  engine::Size window = engine::Director::getInstance()->getWinSize();
  controller->addBubbleLabel(KWLocaleManager::sharedInstance()->getValueForKey(key),
                             engine::Point(window.width / 2, window.height / 2), 0, 150, true,
                             engine::Color3B(255, 255, 255), false);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Buttons

void TKControlLayer::playTap() const { SoundManager::sharedSoundManager()->playButtonTapMusic(); }

void TKControlLayer::closeAttributeWindow() {
  if (TKMainController* controller = TKMainController::getMainController()) controller->removeAttributeWindow(true, false);
}

void TKControlLayer::settingBtnClicked(engine::Ref*) {
  closeSocialUiIfOpen();
  engine::log("url  here  :::: %s", TKGameConstants::sharedGameConstants()->getFacebookIconsUrl().c_str());
  if (canAddPopUp()) showTagged(TKSettingLayer::getInstance(), kPopUpTagSettings);
  playTap();
  closeAttributeWindow();
}

void TKControlLayer::starButtonPressed(engine::Ref*) {
  playTap();
  if (!canAddPopUp()) return;
  TKFarmStatsPopup* popUp = TKFarmStatsPopup::getInstance(likeNotificationSp_ && likeNotificationSp_->isVisible());
  setShown(likeNotificationSp_.get(), false);
  showTagged(popUp, 0);
}

void TKControlLayer::gemPurchasePressed(engine::Ref*) { currencyButtonPressed(kGPremiumItemTypeGems, 1); }

void TKControlLayer::coinPurchasePressed(engine::Ref*) { currencyButtonPressed(kGPremiumItemTypeCoins, 2); }

// A neighbour's farm sells nothing. A debug build first grants 1000 of the currency.
void TKControlLayer::currencyButtonPressed(int currency, int shopTab) {
  if (isVisitingNeighbour()) {
    showCentreMessage("CURRENCY_PURCHASE_MESSAGE");
    return;
  }
#ifndef NDEBUG
  TKMainController::updateAndLogCurrency(1000, kGArithmaticOperationTypeAdd, static_cast<kGPremiumItemType>(currency),
                                         "DEV_TESTING_MODE");
  updatePlayerHud();
#else
  (void)currency;
#endif
  closeShopIfOpen(false);
  if (canAddPopUp()) showTagged(TKInAppPopUp::getInstance(shopTab), kPopUpTagCurrencyShop);
  playTap();
  closeAttributeWindow();
}

void TKControlLayer::homeButtonPressed(engine::Ref*) {
  playTap();
  TKGameState::sharedGameState()->getNeighborManager()->loadHome();
}
void TKControlLayer::likeNeighborPressed(engine::Ref*) { TKGameState::sharedGameState()->getNeighborManager()->likeNeighborFarm(); }

void TKControlLayer::followNeighborPressed(engine::Ref*) {
  TKSocialManagerTwo* social = TKSocialManagerTwo::getSharedInstance();
  if (TKGameState::sharedGameState()->getIsFollowing() == 1) {
    playTap();
    social->unFollowUser();
  } else if (social->getFolloweCount() < TKGameConstants::sharedGameConstants()->getSocialFollowLimit()) {
    playTap();
    social->followUser();
  } else {
    showCentreMessage("CANNOT_FOLLOW_MORE");
  }
}

// While the offer has time left and nothing else shows, its popup opens at once (not counted as a
// start-up popup, so no advertisement follows it).
void TKControlLayer::specialOfferBannerClicked(engine::Ref*) {
  playTap();
  offerRemainingSeconds = specialOfferRemainingSeconds();
  TKPopUpManager* popUps = TKGameState::sharedGameState()->getPopUpManager();
  TKSpecialOfferManager* offers = TKGameState::sharedGameState()->getSpecialOfferManager();
  if (offerRemainingSeconds < 1 || !offers || !canAddPopUp() || popUps->getIsStartUpPopUpShowing()) return;
  TKSpecialOfferPopUp* popUp = TKSpecialOfferPopUp::getInstance(offers->getOfferModel(), false);
  if (!popUp) return;
  popUps->addStartUpPopUp(popUp, kStartUpPopPriorityOffer);
  popUps->showStartUpPopUpIfAvailable();
  TKAnalyticsManager::sharedTKAnalyticsManager()->logForSpecialOffer("SPECIALOFFEROPEN", popUp->getBundleId(),
                                                                      offerRemainingSeconds);
}

void TKControlLayer::charityButtonClicked(engine::Ref*) {
  if (!charityIcon) charityIcon = engine::RefPtr<TKCharityWaterIcon>::adopt(new TKCharityWaterIcon());
  charityIcon->showCharityWaterPopUp();
  isCharityNoticeSeen = true;
}

void TKControlLayer::SkipTutorialBtnClicked(engine::Ref*) {
  if (isTutorialActive()) {
    showTagged(TKSkipTutorialConfirmPopUp::getInstance(""), kPopUpTagConfirmation);
    return;
  }
  if (kDebugLibrary) skipTutorialButtonClicked();
}

// ---------------------------------------------------------------------------------------------
// Charity and skip tutorial

void TKControlLayer::setCharityWaterEnable() {
  TKGameConstants* constants = TKGameConstants::sharedGameConstants();
  bool inWindow = false;
  if (constants->isCharityWaterEnabled()) {
    KWMap* times = constants->getCharityWaterTimes();
    int64_t now = VGGameLoader::sharedInstance()->getServerTime();
    // The bounds are unsigned seconds: a window past 2038 still opens.
    const auto bound = [times](const char* key) {
      return static_cast<int64_t>(static_cast<uint32_t>(times->getLongLongValueForKey(key, 0)));
    };
    inWindow = times && now > bound("start_time") && now < bound("end_time");
  }
  if (!inWindow) {
    setShown(charityButton_.get(), false);
    setShown(charityButtonNotice_.get(), false);
    return;
  }
  if (isVisitingNeighbour()) return;
  setShown(charityButton_.get(), true);
  engine::UserDefault* defaults = engine::UserDefault::getInstance();
  setShown(charityButtonNotice_.get(), !defaults->getBoolForKey("CharityWaterIsDone", false));
  defaults->setBoolForKey("CharityWaterIsDone", true);
}

void TKControlLayer::hideCharityWater() {
  if (!isCharityEnabled()) return;
  setShown(charityButton_.get(), false);
  setShown(charityButtonNotice_.get(), false);
}

namespace {

// Finishing each step still plays its successor, so the scene left is that of the last one.
void skipGuidedTutorial() {
  TKGameState* state = TKGameState::sharedGameState();
  engine::RefPtr<TKTutorialManager> tutorial = engine::RefPtr<TKTutorialManager>::retain(state->getTutorialManager());
  for (int step = kTutorialStepHarvestIntro; step <= kTutorialStepCollectTruck; ++step) tutorial->setDone(step);
  tutorial->setIsSkipped(true);
  if (TKMainController* controller = TKMainController::getMainController()) controller->removeAttributeWindow(true, false);
  if (state->getGameMode() != kGameModeVisitingNeighbour) {
    auto* truckRow = dynamic_cast<VGProduct*>(VGObject::getObjectForKey(TKItemKey::kTruck));
    TKUser* user = state->getUser();
    TKOrderTruck* truck = TKOrderTruck::sharedInstance();
    const bool truckVisible = truckRow && user && user->getLevel() >= truckRow->getVisibleFromLevel();
    if (truck && truckVisible && tutorial->isDone(kTutorialStepTruckArrival)) {
      truck->setIsTruckAvailable(true);
      truck->resetTruckPosition(0);
    } else if (truck) {
      truck->resetTruckPosition(1);
    }
  }
  if (TKOrdersManager* orders = state->getOrdersManager()) orders->updateOrdersBoard();
  tutorial->resetTutorialModeOnTutorialObjects(kTutorialStepGuestNote);
}

}  // namespace

// With the tutorial active it closes the tutorial popup on top, finishes steps 1 to 28 and puts
// the truck and the board where the finished tutorial leaves them. Without it (a debug build's
// shortcut) it raises the player to the next level.
void TKControlLayer::skipTutorialButtonClicked() {
  TKControlLayer* hud = existingControlLayer();
  if (!hud) return;
  if (isTutorialActive()) {
    setShown(hud->skipTutorialButton.get(), false);
    setShown(hud->skipButtonLabel.get(), false);
    if (TKPopUpManager* manager = popUpManager()) manager->removeCurrentPopUp();
    skipGuidedTutorial();
    return;
  }
#ifndef NDEBUG
  TKUser* user = TKGameState::sharedGameState()->getUser();
  if (!user) return;
  int oldLevel = user->getLevel();
  int64_t required = TKLevelManager::sharedTKLevelManager()->getRequiredXpsForLevel(oldLevel);
  int64_t gain = required - static_cast<int64_t>(user->getExperience()) + 1;
  TKLevelController::sharedTKLevelController()->updateUserExperience(gain);
  hud->updateXpProgressBarWithEffect(gain, required, user->getLevel(), true, oldLevel);
  hud->updatePlayerHud();
#endif
}
