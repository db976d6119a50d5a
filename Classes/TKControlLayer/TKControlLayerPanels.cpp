// TKControlLayer: the information bubble and the panels the HUD opens: the build shop, the social
// panel and the storage panels.
#include "Classes/TKControlLayer/TKControlLayer.h"

#include <string>

#include "Classes/TKControlLayer/TKControlLayerHelpers.h"
#include "Classes/Common/TKItemKeys.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/Farm/TKUIAnimal.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/Sound/SoundManager.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/InformationBox/TKInformationBox.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/ShopUI/TKShopScene.h"
#include "Classes/UI/SocialUI/TKSocialScene.h"
#include "Classes/UI/StoragePopUp/TKStorageFullPopUpLayer.h"
#include "Classes/UI/StoragePopUp/TKStoragePopUp.h"
#include "Classes/Storage/TKStorageType.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/GameState/TKUserState.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

using TKControlLayerHelpers::setText;
using TKControlLayerHelpers::setShown;
using TKControlLayerHelpers::canAddPopUp;
using TKControlLayerHelpers::showTagged;
using TKControlLayerHelpers::reorderInParent;

// ---------------------------------------------------------------------------------------------
// Information bubble

void TKControlLayer::showInformationBox(const std::string& itemKey, kInformationView view) {
  // This key gets no bubble, and one that is already showing stays untouched.
  if (itemKey == TKItemKey::kCollect) return;
  if (informationBox) {
    informationBox->refreshView(itemKey, view);
  } else {
    // A box that could not be made leaves the pointer empty, so the next call tries again.
    informationBox = engine::RefPtr<TKInformationBox>::retain(TKInformationBox::getInstance(itemKey, view));
    if (!informationBox) return;
    addChild(informationBox.get(), kZOrderInformationBox);
  }
  // A slide still running from an earlier show or hide would pull the box towards another
  // position, so it is stopped before the new one starts.
  informationBox->stopAllActions();
  // The height is read after the refresh, as the content may have changed it. A box 120 high
  // slides to y -120, and hideInformationBox brings it back to 0.
  float height = informationBox->getBoundingBox().size.height;
  informationBox->runAction(
      engine::Sequence::create(engine::MoveTo::create(0.06f, engine::Point(0, -height)),
                               engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKControlLayer::informationBoxSlidIn)),
                               nullptr));
  SoundManager::sharedSoundManager()->playGrabEffect();
}

// The tutorial hears of the bubble until its step 45 is done.
void TKControlLayer::informationBoxSlidIn() {
  TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager();
  if (tutorial && !tutorial->isDone(kTutorialStepInfoBoxShown)) tutorial->informationBoxShown();
}

// With remove false the box slides back and is kept, and the next show refreshes it. With remove
// true the cleanup also ends the slide, so the box goes at once and the next show builds a new
// one.
void TKControlLayer::hideInformationBox(bool remove) {
  if (!informationBox) return;
  informationBox->stopAllActions();
  informationBox->runAction(engine::MoveTo::create(0.06f, engine::Point(0, 0)));
  if (!remove) return;
  informationBox->removeFromParentAndCleanup(true);
  informationBox.reset();
}

// ---------------------------------------------------------------------------------------------
// Panels

// An object being moved or placed is put down where it stands before a panel covers the farm; an
// animal joins the pen under it when asked.
void TKControlLayer::confirmObjectInHand(bool animalIntoPen) {
  TKMainController* controller = TKMainController::getMainController();
  TKUIObject* moving = controller ? controller->getMovingObject() : nullptr;
  if (!moving) return;
  // Other objects, and animals when the pen is not asked for, are simply confirmed as a move.
  if (animalIntoPen && dynamic_cast<TKUIAnimal*>(moving)) {
    controller->confirmAnimalAddition(moving->getObjectLocation());
  } else {
    controller->confirmMove();
  }
}

// Works as a toggle: a click on the open shop closes it and drops its scene. Otherwise a scene
// kept by closeShopIfOpen(false) is shown again with its tab refreshed, and a new one is built
// only when none is held.
void TKControlLayer::shopClicked(engine::Ref*) {
  closeSocialUiIfOpen();
  if (isShopOpen) {
    playTap();
    closeShopIfOpen(true);
    return;
  }
  isShopOpen = true;
  if (shopScene) {
    shopScene->showShopPanel(true, true);
    shopScene->refreshTab();
  } else if ((shopScene = engine::RefPtr<TKShopScene>::retain(TKShopScene::getInstance(2)))) {
    addChild(shopScene.get(), kZOrderHudPanel, kPopUpTagBuildShop);
  }
  hideTopHud(false);
  // Opening the shop lets an animal in hand join its pen; socialClicked passes false and only
  // confirms the move.
  confirmObjectInHand(true);
  closeAttributeWindow();
}

void TKControlLayer::closeShopIfOpen(bool remove) {
  if (!isShopOpen) return;
  isShopOpen = false;
  // Closing the shop uses up its badge. Clearing the flag as well as the icon keeps later layout
  // switches from bringing the badge back.
  isShopCountBubbleShown = false;
  if (shopScene) {
    shopScene->hideAllShopTabCountForTab();
    shopScene->showShopPanel(false, remove);
    if (remove) shopScene.reset();
  }
  showTopHud();
  setShown(countBubbleIcon.get(), false);
}

// Category 0 means the tab selected last, so without a scene there is nothing to go by and the
// shop stays closed. An open shop only changes its tab.
void TKControlLayer::openShop(int category, const std::string& itemKey) {
  closeSocialUiIfOpen();
  if (category == 0) {
    if (!shopScene) return;
    category = shopScene->getSelectedTab();
  }
  if (isShopOpen) {
    if (shopScene) shopScene->setTabSelected(category, false);
  } else {
    isShopOpen = true;
    if (shopScene) {
      shopScene->showShopPanel(true, true);
      shopScene->setTabSelected(category, false);
    } else if ((shopScene = engine::RefPtr<TKShopScene>::retain(TKShopScene::getInstance(category)))) {
      addChild(shopScene.get(), kZOrderHudPanel, kPopUpTagBuildShop);
    }
    hideTopHud(false);
  }
  // Scrolling comes last, when the scene exists and its tab has been chosen.
  if (!itemKey.empty() && shopScene) shopScene->scrollToSpecificItem(itemKey);
}

void TKControlLayer::createGridObjectWithItemType(VGObject* item, int objectType, engine::Touch* touch) {
  // The panel closes but its scene is kept, so the next opening reuses it.
  closeShopIfOpen(false);
  if (TKMainController* controller = TKMainController::getMainController()) {
    controller->createAndProposeUIObject(item, static_cast<tk_kObjectType>(objectType), touch);
  }
}

// A count takes precedence over the new mark: 3 shows "3" even when isNew is set, 0 with isNew
// shows "New", and 0 without it hides the badge. The flag remembers the result for the methods
// that show the shop button again.
void TKControlLayer::showCountBubbleOnShop(int count, bool isNew) {
  if (count >= 1) {
    setText(countBubbleLabel.get(), std::to_string(count));
    isShopCountBubbleShown = true;
  } else if (isNew) {
    setText(countBubbleLabel.get(), "New");
    isShopCountBubbleShown = true;
  } else {
    isShopCountBubbleShown = false;
  }
  setShown(countBubbleLabel.get(), isShopCountBubbleShown);
  setShown(countBubbleIcon.get(), isShopCountBubbleShown);
}

// Drops the held scene, so the next opening has to build a new one instead of showing the old
// texts.
void TKControlLayer::performLanguageChangeTasks() {
  if (!shopScene) return;
  shopScene->showShopPanel(false, true);
  shopScene.reset();
}

void TKControlLayer::socialClicked(engine::Ref*) {
  confirmObjectInHand(false);
  // A panel that does not accept clicks ignores this one, though an object in hand has been
  // confirmed by then.
  if (socialScene && !socialScene->getIsClickable()) return;
  closeShopIfOpen(false);
  playTap();
  setShown(socialCountBubbleIcon.get(), false);
  // The unread badge is not refreshed while the panel is open; closeSocialUiIfOpen starts the
  // timer again.
  unschedule(ENGINE_SCHEDULE_SEL(TKControlLayer::unreadMsgCountUpdate));
  if (isSocialOpen) {
    closeSocialUiIfOpen();
    return;
  }
  isSocialOpen = true;
  setShown(shopButton_.get(), false);
  setShown(homeButton_.get(), false);
  setShown(countBubbleIcon.get(), false);
  TKUserState* stats = TKGameState::sharedGameState()->getUserStats();
  socialScene =
      engine::RefPtr<TKSocialScene>::retain(TKSocialScene::getInstance(stats ? stats->getNewFollowerCount() : 0));
  showFollowerNoticationSprite(0);
  if (socialScene) {
    addChild(socialScene.get(), kZOrderHudPanel, kPopUpTagSocialPanel);
  }
  // Lowers the shop badge among its siblings while the panel is open; showShopOrHomeButton and
  // switchToHomeLayout set it back to 0.
  reorderInParent(countBubbleIcon.get(), -2);
  closeAttributeWindow();
  playAnimation("socialButtonOpenAnimat", 0);
}

void TKControlLayer::closeSocialUiIfOpen() {
  if (!isSocialOpen) return;
  // Cleared before the panel is removed, so a call coming back in during the removal returns at
  // the check above.
  isSocialOpen = false;
  if (socialScene) {
    socialScene->removeSocialPanel();
    socialScene.reset();
  }
  playAnimation("socialButtonCloseAnimat", 0);
  schedule(ENGINE_SCHEDULE_SEL(TKControlLayer::unreadMsgCountUpdate), 60.0f);
}

// Chooses by whose farm is on screen. The shop badge returns only on the own farm, and only if
// showCountBubbleOnShop last left it shown.
void TKControlLayer::showShopOrHomeButton() {
  if (isVisitingNeighbour()) {
    setShown(homeButton_.get(), true);
    setShown(shopButton_.get(), false);
  } else {
    setShown(countBubbleIcon.get(), isShopCountBubbleShown);
    setShown(shopButton_.get(), true);
    setShown(homeButton_.get(), false);
  }
  reorderInParent(countBubbleIcon.get(), 0);
}

void TKControlLayer::openStoragePanel(int storageType, bool playTapSound) {
  // Asked before the popup is made, so none is built that the manager would not take, and the
  // opening is logged only when there is a popup to show.
  if (!canAddPopUp()) return;
  TKStoragePopUp* popUp = TKStoragePopUp::getInstance(storageType, playTapSound);
  if (!popUp) return;
  showTagged(popUp, kPopUpTagStorage);
  // Every type other than the barn is logged as the silo.
  TKAnalyticsManager::sharedTKAnalyticsManager()->logUIOpenEventId(storageType == kGStorageTypeBarn ? "BARNUIOPEN"
                                                                                                    : "SILOUIOPEN");
}

void TKControlLayer::openStorageFullPanel(int storageType) {
  showTagged(TKStorageFullPopUpLayer::getInstance(storageType), kPopUpTagStorageFull);
}
