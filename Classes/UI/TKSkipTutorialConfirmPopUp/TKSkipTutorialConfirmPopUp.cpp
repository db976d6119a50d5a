// TKSkipTutorialConfirmPopUp: reading the popup and its two buttons.
#include "TKSkipTutorialConfirmPopUp.h"

#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"

namespace {
// Builds the confirmation popup from its layout and answers its two buttons. Both close it through
// the shared popup manager; confirming then also passes the skip on to the control layer, if there
// is one. The popup keeps no result and calls back nobody else.
constexpr const char* kLayoutFile = "TKSkipTutorialConfirmPopUp.ccbi";
}  // namespace

TKSkipTutorialConfirmPopUp* TKSkipTutorialConfirmPopUp::getInstance(const std::string& text) {
  TKSkipTutorialConfirmPopUp* popUp = KWReadLayoutView<TKSkipTutorialConfirmPopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->popUpText = text;
  popUp->setTouchEnabled(true);
  // Puts the buttons at the popup's own touch priority, -132, so that they are not ranked behind
  // it.
  if (popUp->buttonsMenu_) popUp->buttonsMenu_->setHandlerPriority(kTouchPriority);
  if (popUp->backgroundSprite_) TKUtil::exactFitResolution(popUp->backgroundSprite_.get());
  return popUp;
}

TKSkipTutorialConfirmPopUp* TKSkipTutorialConfirmPopUp::create() {
  return engine::createAutoreleased<TKSkipTutorialConfirmPopUp>();
}

TKSkipTutorialConfirmPopUp::TKSkipTutorialConfirmPopUp() : TKLayoutPopUp(kTouchPriority) {}

bool TKSkipTutorialConfirmPopUp::init() { return true; }

TKSkipTutorialConfirmPopUp::~TKSkipTutorialConfirmPopUp() {}

void TKSkipTutorialConfirmPopUp::confirmButtonPressed(engine::Ref*) {
  // The popup may be freed by this call, and nothing holds it here, so the code after it must not
  // touch members. The control layer is therefore reached through a static call.
  TKGameState::sharedGameState()->getPopUpManager()->removeCurrentPopUp();
  // Without a control layer the popup has closed and nothing is skipped.
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->skipTutorialButtonClicked();
}

void TKSkipTutorialConfirmPopUp::cancelButtonPressed(engine::Ref*) {
  TKGameState::sharedGameState()->getPopUpManager()->removeCurrentPopUp();
}

void TKSkipTutorialConfirmPopUp::removePopUp() { removeFromParentAndCleanup(true); }

engine::SEL_MenuHandler TKSkipTutorialConfirmPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                   const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"confirmButtonPressed:", ENGINE_MENU_SEL(TKSkipTutorialConfirmPopUp::confirmButtonPressed)},
      {"cancelButtonPressed:", ENGINE_MENU_SEL(TKSkipTutorialConfirmPopUp::cancelButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
