// TKNotEnoughCurrencyPopUp: the texts of the missing currency and the way to buy more.
#include "TKNotEnoughCurrencyPopUp.h"

#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/InAppPopUp/TKInAppPopUp.h"
#include "Classes/UI/Common/TKLabelStyle.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/Storage/TKResourceNeededInfo.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

namespace {

// Builds the shortage popup from its layout, fills it from a resource record and answers its
// buttons. getInstance chooses between two forms by the game mode: on a neighbour visit an OK
// button with an informing text, otherwise the record's own texts. The shop tab is copied into
// buyType there, which is what lets the buy button work after the record is gone. Buying closes
// this popup and hands the shop for that tab to the same popup manager, while the other two
// buttons only close it.
constexpr const char* kLayoutFile = "TKNotEnoughCurrency.ccbi";
constexpr float kBubbleRise = 150;

// Asked again at each use instead of being stored in the popup, so building it and pressing its
// buy button each go by the game mode of that moment.
bool visitingNeighbour() { return TKGameState::sharedGameState()->getGameMode() == kGameModeVisitingNeighbour; }

TKPopUpManager* popUpManager() { return TKGameState::sharedGameState()->getPopUpManager(); }

}  // namespace

TKNotEnoughCurrencyPopUp* TKNotEnoughCurrencyPopUp::create() {
  return engine::createAutoreleased<TKNotEnoughCurrencyPopUp>();
}

TKNotEnoughCurrencyPopUp::TKNotEnoughCurrencyPopUp() : TKLayoutPopUp(kTouchPriority) {}

TKNotEnoughCurrencyPopUp::~TKNotEnoughCurrencyPopUp() {}

TKNotEnoughCurrencyPopUp* TKNotEnoughCurrencyPopUp::getInstance(TKResourceNeededInfo* record) {
  if (!record) return nullptr;
  TKNotEnoughCurrencyPopUp* popUp = KWReadLayoutView<TKNotEnoughCurrencyPopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->setTouchEnabled(true);
  popUp->buyType = record->getBuyType();
  // Each laid-out member is tested before use, because a layout that does not name it leaves the
  // pointer empty.
  if (popUp->titleLabel) {
    popUp->titleLabel->setFontSize(kTitleFontSize);
    popUp->titleLabel->setText(record->getTitleText().c_str());
  }
  if (visitingNeighbour()) {
    // Buy and OK swap places on a visit. The other branch leaves both buttons with the visibility
    // the layout gave them.
    if (popUp->buyMoreButton_) popUp->buyMoreButton_->setVisible(false);
    if (popUp->okButton_) popUp->okButton_->setVisible(true);
    if (popUp->messageLabel) popUp->messageLabel->setString(TKUtil::localisedText("CURRENCY_PURCHASE_MESSAGE"));
    if (popUp->buttonLabel) popUp->buttonLabel->setString(TKUtil::localisedText("NETWORK_ACTION_OK"));
  } else {
    if (popUp->buttonLabel) popUp->buttonLabel->setString(record->getButtonText());
    if (popUp->messageLabel) popUp->messageLabel->setString(record->getMessageText());
  }
  // Same number as the popup's own touch priority, -132. Lower numbers are offered touches first,
  // so a menu left at a higher one would come after the popup.
  if (popUp->menuButtons_) popUp->menuButtons_->setHandlerPriority(kTouchPriority);
  if (popUp->backgroundImage) TKUtil::exactFitResolution(popUp->backgroundImage.get());
  // Sounds when the popup is built, not when it is shown, so build it only when it is about to
  // appear.
  SoundManager::sharedSoundManager()->playOrderItemsMissingEffect();
  return popUp;
}

void TKNotEnoughCurrencyPopUp::okButtonPressed(engine::Ref* sender) { crossButtonPressed(sender); }

void TKNotEnoughCurrencyPopUp::crossButtonPressed(engine::Ref*) {
  // Removing the popup can drop the last reference to it while its own handler still runs; this
  // one keeps it alive until the return.
  engine::RefPtr<TKNotEnoughCurrencyPopUp> self = engine::RefPtr<TKNotEnoughCurrencyPopUp>::retain(this);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  popUpManager()->removeCurrentPopUp();
}

void TKNotEnoughCurrencyPopUp::buyMoreButtonPressed(engine::Ref*) {
  engine::RefPtr<TKNotEnoughCurrencyPopUp> self = engine::RefPtr<TKNotEnoughCurrencyPopUp>::retain(this);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  // The button is hidden when the popup is built on a visit, but the handler checks for itself
  // too. Here a bubble text at the middle of the window is the whole answer: for a 1024 by 768
  // window it goes to (512, 384), and the popup stays open.
  if (visitingNeighbour()) {
    if (TKMainController* controller = TKMainController::getMainController()) {
      const engine::Size window = engine::Director::getInstance()->getWinSize();
      controller->addBubbleLabel(TKUtil::localisedText("CURRENCY_PURCHASE_MESSAGE"),
                                 engine::Point(window.width / 2, window.height / 2), 0, kBubbleRise, true,
                                 engine::Color3B(255, 255, 255), false);
    }
    return;
  }
  const int tab = buyType;
  // The removal names no popup, it takes the manager's current one, so it has to come before the
  // shop is added. When no shop can be built, this popup is closed all the same.
  popUpManager()->removeCurrentPopUp();
  if (TKInAppPopUp* inApp = TKInAppPopUp::getInstance(tab)) {
    inApp->setTag(kPopUpTagCurrencyShopFromShortage);
    popUpManager()->addAndShowPopUp(inApp);
  }
}

void TKNotEnoughCurrencyPopUp::removePopUp() { removeFromParentAndCleanup(true); }

engine::SEL_MenuHandler TKNotEnoughCurrencyPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                 const char* selectorName) {
  // Only selectors aimed at the popup itself are answered; for another target the result is null.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"okButtonPressed:", ENGINE_MENU_SEL(TKNotEnoughCurrencyPopUp::okButtonPressed)},
      {"crossButtonPressed:", ENGINE_MENU_SEL(TKNotEnoughCurrencyPopUp::crossButtonPressed)},
      {"buyMoreButtonPressed:", ENGINE_MENU_SEL(TKNotEnoughCurrencyPopUp::buyMoreButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
