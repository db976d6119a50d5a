// TKThankYouDonate: reading and filling the popup, sharing through Facebook and closing.
#include "TKThankYouDonate.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/TKThankYouDonateManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

namespace {

// Builds the donation thank-you popup from its layout; the caller then fills its texts with
// showThankYouPop. The share button starts a Facebook connect with the popup as delegate. Success
// has the shared donate manager post on the wall, and either answer takes this popup off the
// stack. The close button removes the current popup without connecting. Handlers that can end in
// removal first hold a reference to the popup, and removal withdraws it as connect delegate.
constexpr const char* kLayoutFile = "TKThankYouDonate.ccbi";

void removeCurrentPopUp() { TKGameState::sharedGameState()->getPopUpManager()->removeCurrentPopUp(); }

}  // namespace

TKThankYouDonate* TKThankYouDonate::create() { return engine::createAutoreleased<TKThankYouDonate>(); }

TKThankYouDonate::TKThankYouDonate() : TKLayoutPopUp(kTouchPriority) {}

bool TKThankYouDonate::init() { return TKBasePopUp::init(); }

TKThankYouDonate::~TKThankYouDonate() {}

TKThankYouDonate* TKThankYouDonate::getInstance() {
  TKThankYouDonate* popUp = KWReadLayoutView<TKThankYouDonate>(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->setTouchEnabled(true);
  popUp->setTag(kPopUpTagThankYouDonate);
  TKUtil::exactFitResolution(popUp);
  // The buttons' menu gets the same priority, -132, that the constructor gives the popup itself. A
  // layout without a menu skips this step.
  if (popUp->buttonsMenu_) popUp->buttonsMenu_->setHandlerPriority(kTouchPriority);
  return popUp;
}

void TKThankYouDonate::showThankYouPop() {
  TKNodeText::setLocalisedText(shareBtnTxt_.get(), "CHARITY_WATER_THANK_YOU_SHARE_BUTTON_LABEL");
  TKNodeText::setLocalisedText(ThankYouTitle_.get(), "CHARITY_WATER_THANK_YOU_LABEL");
  // The label is called directly here, so a layout that bound no title has to be skipped.
  if (ThankYouTitle_) ThankYouTitle_->enableStroke(engine::Color3B(0, 0, 0), kTitleOutline, true);
  TKNodeText::setLocalisedText(ThankYouLabel_.get(), "CHARITY_WATER_THANK_YOU_DESP");
  TKNodeText::setLocalisedText(itemavailableLabel_.get(), "CHARITY_WATER_ITEM_AVAILABLE_AT");
}

void TKThankYouDonate::bundleBtnPressed(engine::Ref*) {
  KWLog::log("\n LOG: TKThankYouDonate:: share pressed");
  // Already connected, the answer comes at once and closes the popup.
  engine::RefPtr<TKThankYouDonate> self = engine::RefPtr<TKThankYouDonate>::retain(this);
  // The answer arrives in onFacebookConnectSuccess or onFacebookConnectFailed, perhaps before this
  // call returns, so no member may be relied on to stay laid out after it.
  TKFacebookManager::getSharedInstance()->facebookConnectWithDelegate(this);
}

void TKThankYouDonate::closeBtnPressed(engine::Ref*) {
  KWLog::log("\n LOG: TKThankYouDonate:: close pressed");
  // The removal may drop the last other reference while this method is still running; self keeps
  // the object alive until it returns.
  engine::RefPtr<TKThankYouDonate> self = engine::RefPtr<TKThankYouDonate>::retain(this);
  removeCurrentPopUp();
}

void TKThankYouDonate::onFacebookConnectSuccess() {
  engine::RefPtr<TKThankYouDonate> self = engine::RefPtr<TKThankYouDonate>::retain(this);
  // The manager makes itself the delegate of the post, so the popup can go at once without waiting
  // for the outcome.
  TKThankYouDonateManager::sharedTKThankYouDonateManager()->postMessageOnFacebookWall();
  removeThisPopUp();
}

void TKThankYouDonate::onFacebookConnectFailed() {
  engine::RefPtr<TKThankYouDonate> self = engine::RefPtr<TKThankYouDonate>::retain(this);
  // A failed connect closes the popup as well, but nothing is posted.
  removeThisPopUp();
}

// The connect's answer may come after another popup was stacked over this one: only this popup
// is taken off the stack.
void TKThankYouDonate::removeThisPopUp() {
  TKGameState::sharedGameState()->getPopUpManager()->removeShownPopUp(this);
}

void TKThankYouDonate::removePopUp() {
  engine::RefPtr<TKThankYouDonate> self = engine::RefPtr<TKThankYouDonate>::retain(this);
  // A connect that ends after the popup went must not reach it.
  TKFacebookManager::forgetDelegate(this);
  removeFromParentAndCleanup(true);
}

// ---- touches and the layout ----

void TKThankYouDonate::menuTouchBegan(engine::Touch*, engine::Event*, engine::MenuItem*) {}
void TKThankYouDonate::menuTouchMoved(engine::Touch*, engine::Event*, engine::MenuItem*) {}
void TKThankYouDonate::menuTouchEnded(engine::Touch*, engine::Event*, engine::MenuItem*) {}
void TKThankYouDonate::menuTouchCancelled(engine::Touch*, engine::Event*, engine::MenuItem*) {}

engine::SEL_MenuHandler TKThankYouDonate::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                         const char* selectorName) {
  // Selectors are resolved only for the popup itself as target. The layout's names differ from the
  // methods': "shareButton:" leads to bundleBtnPressed.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"shareButton:", ENGINE_MENU_SEL(TKThankYouDonate::bundleBtnPressed)},
      {"closePopUpClicked:", ENGINE_MENU_SEL(TKThankYouDonate::closeBtnPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
