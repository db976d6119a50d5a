// TKWarningConfirm: a warning that asks before something is undone for good: the "WARNING_LABEL"
// title, a description, and cancel and confirm buttons with their labels. Derived is the
// popup's own class; it gives the buttons' work.
#pragma once

#include <string>

#include "Classes/UI/Common/TKConfirmPopUp.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

template <class Derived>
class TKWarningConfirm : public TKConfirmPopUp<Derived> {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr float kDescriptionFontSize = 35;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Menu, buttonsMenu);
  KW_LAYOUT_MEMBER(engine::LabelTTF, descLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, cancelButtonLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, confirmButtonLabel);

 protected:
  TKWarningConfirm() : TKConfirmPopUp<Derived>(kTouchPriority) {}

  // The warning read from its document with the description and the confirm label's key;
  // autoreleased and not shown. None when the document gives none.
  static Derived* readWarning(const char* layoutFile, const std::string& description, const char* confirmKey) {
    Derived* popUp = TKConfirmPopUp<Derived>::readModal(layoutFile, &Derived::buttonsMenu, &Derived::backgroundSprite_);
    if (!popUp) return nullptr;
    TKNodeText::setLocalisedText(popUp->titleLabel.get(), "WARNING_LABEL");
    TKNodeText::setText(popUp->descLabel.get(), description);
    if (popUp->descLabel) popUp->descLabel->setFontSize(kDescriptionFontSize);
    TKNodeText::setLocalisedText(popUp->cancelButtonLabel.get(), "CANCEL_BUTTON_LABEL");
    TKNodeText::setLocalisedText(popUp->confirmButtonLabel.get(), confirmKey);
    return popUp;
  }
};
