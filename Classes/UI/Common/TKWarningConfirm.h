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

  // The members every warning's document gives; the popup binds its own after these.
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) override {
    if (target != this) return false;
    return KW_BIND_LAYOUT_MEMBER(name, "buttonsMenu", node, buttonsMenu) ||
           KW_BIND_LAYOUT_MEMBER(name, "descLabel", node, descLabel) ||
           KW_BIND_LAYOUT_MEMBER(name, "titleLabel", node, titleLabel) ||
           KW_BIND_LAYOUT_MEMBER(name, "backgroundSprite_", node, backgroundSprite_) ||
           KW_BIND_LAYOUT_MEMBER(name, "cancelButtonLabel", node, cancelButtonLabel) ||
           KW_BIND_LAYOUT_MEMBER(name, "confirmButtonLabel", node, confirmButtonLabel);
  }

  // Laid-out members.
  engine::RefPtr<engine::Menu> buttonsMenu;
  engine::RefPtr<engine::LabelTTF> descLabel;
  engine::RefPtr<engine::LabelTTF> titleLabel;
  engine::RefPtr<engine::Sprite> backgroundSprite_;
  engine::RefPtr<engine::LabelTTF> cancelButtonLabel;
  engine::RefPtr<engine::LabelTTF> confirmButtonLabel;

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
