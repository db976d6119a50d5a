// TKInviteFriendsAlertPopup: reading the alert and its OK button.
#include "TKInviteFriendsAlertPopup.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

namespace {

constexpr const char* kLayoutFile = "TKInviteFriendsAlertPopup.ccbi";

}  // namespace

TKInviteFriendsAlertPopup* TKInviteFriendsAlertPopup::create() {
  return engine::createAutoreleased<TKInviteFriendsAlertPopup>();
}

TKInviteFriendsAlertPopup::TKInviteFriendsAlertPopup() : TKLayoutPopUp(kTouchPriority) {}

bool TKInviteFriendsAlertPopup::init() { return TKBasePopUp::init(); }

TKInviteFriendsAlertPopup* TKInviteFriendsAlertPopup::getInstance(const char* title, const char* message,
                                                                  TKInviteFriendsAlertPopupDelegate* delegate) {
  TKInviteFriendsAlertPopup* alert = KWReadLayoutView<TKInviteFriendsAlertPopup>(kLayoutFile);
  if (!alert) return nullptr;
  TKNodeText::setText(alert->titleLabel.get(), title ? title : "");
  TKNodeText::setText(alert->messageLabel_.get(), message ? message : "");
  TKNodeText::setLocalisedText(alert->okButtonLabel.get(), "NETWORK_ACTION_OK");
  alert->setTouchEnabled(true);
  if (alert->buttonsMenu_) alert->buttonsMenu_->setHandlerPriority(kTouchPriority);
  alert->alertDelegate_ = delegate;
  if (alert->BackgroundSp_) TKUtil::exactFitResolution(alert->BackgroundSp_.get());
  return alert;
}

void TKInviteFriendsAlertPopup::closeButtonPressed(engine::Ref*) {
  // The stack may hold the last reference; the alert stays until the press is done.
  engine::RefPtr<TKInviteFriendsAlertPopup> self = engine::RefPtr<TKInviteFriendsAlertPopup>::retain(this);
  if (TKInviteFriendsAlertPopupDelegate* delegate = alertDelegate_.get()) delegate->onAlertOkButtonPressed();
  SoundManager::sharedSoundManager()->playCancelEffect();
  TKGameState::sharedGameState()->getPopUpManager()->removeCurrentPopUp();
}

void TKInviteFriendsAlertPopup::removePopUp() { removeFromParentAndCleanup(true); }

engine::SEL_MenuHandler TKInviteFriendsAlertPopup::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                  const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKInviteFriendsAlertPopup::closeButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}

bool TKInviteFriendsAlertPopup::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this) return false;
  return KW_BIND_LAYOUT_MEMBER(name, "buttonsMenu_", node, buttonsMenu_) ||
         KW_BIND_LAYOUT_MEMBER(name, "titleLabel", node, titleLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "BackgroundSp_", node, BackgroundSp_) ||
         KW_BIND_LAYOUT_MEMBER(name, "closeButton_", node, closeButton_) ||
         KW_BIND_LAYOUT_MEMBER(name, "okButtonLabel", node, okButtonLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "messageLabel_", node, messageLabel_);
}
