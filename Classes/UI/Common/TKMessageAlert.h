// TKMessageAlert: an alert with a title, a message (both shown as given) and an OK button that
// tells the delegate, plays the cancel sound and closes the alert. The delegate is watched and may
// go first. Derived is the alert's own class, Delegate what hears its buttons.
#pragma once

#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKConfirmPopUp.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

template <class Derived, class Delegate>
class TKMessageAlert : public TKConfirmPopUp<Derived> {
 public:
  static constexpr int kTouchPriority = -132;

  void closeButtonPressed(engine::Ref*) {
    // The stack may hold the last reference; the alert stays until the press is done.
    engine::RefPtr<TKMessageAlert> self = engine::RefPtr<TKMessageAlert>::retain(this);
    if (Delegate* delegate = alertDelegate_.get()) delegate->onAlertOkButtonPressed();
    SoundManager::sharedSoundManager()->playCancelEffect();
    this->popUpManager()->removeCurrentPopUp();
  }

  Delegate* getAlertDelegate() const { return alertDelegate_.get(); }

  // The title and the message as given (null reads as empty), and the localised OK.
  void setLabelTexts(const char* title, const char* message) {
    TKNodeText::setText(titleLabel.get(), title ? title : "");
    TKNodeText::setText(messageLabel_.get(), message ? message : "");
    TKNodeText::setLocalisedText(okButtonLabel.get(), "NETWORK_ACTION_OK");
  }

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Menu, buttonsMenu_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, BackgroundSp_);
  KW_LAYOUT_MEMBER(engine::MenuItem, closeButton_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, okButtonLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, messageLabel_);

 protected:
  TKMessageAlert() : TKConfirmPopUp<Derived>(kTouchPriority) {}

  // The alert read from its document with the texts and the delegate (may be null); autoreleased
  // and not shown. None when the document gives none.
  static Derived* readAlert(const char* layoutFile, const char* title, const char* message, Delegate* delegate) {
    Derived* alert = TKConfirmPopUp<Derived>::readModal(layoutFile, &Derived::buttonsMenu_, &Derived::BackgroundSp_);
    if (!alert) return nullptr;
    alert->setLabelTexts(title, message);
    alert->alertDelegate_ = delegate;
    return alert;
  }

 private:
  engine::WeakPtr<Delegate> alertDelegate_;
};
