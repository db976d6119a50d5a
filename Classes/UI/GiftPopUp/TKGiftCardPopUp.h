// TKGiftCardPopUp: a gift popup over the gift catalogue, with a page title, a count of gift cards
// and a background that fills the screen. Its menu answers one step above the popup, so the
// buttons win over the popup's claim on every touch. Derived is the popup's own class.
#pragma once

#include "Classes/UI/Common/TKConfirmPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

template <class Derived>
class TKGiftCardPopUp : public TKConfirmPopUp<Derived> {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr int kMenuTouchPriority = -133;

  void registerWithTouchDispatcher() override {
    if (mainMenu_) mainMenu_->setHandlerPriority(kMenuTouchPriority);
    TKLayoutPopUp::registerWithTouchDispatcher();
  }

  KW_LAYOUT_MEMBER(engine::Menu, mainMenu_);
  KW_LAYOUT_MEMBER(engine::Sprite, bgSprite_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, pageTitleLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, giftCardCountLbl_);

 protected:
  TKGiftCardPopUp() : TKConfirmPopUp<Derived>(kTouchPriority) {}

  // Read with touches on and the background fitted; none when the document gives none.
  static Derived* readGiftPopUp(const char* layoutFile) {
    return TKConfirmPopUp<Derived>::readModal(layoutFile, nullptr, &Derived::bgSprite_);
  }
};
