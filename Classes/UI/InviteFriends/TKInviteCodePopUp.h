// TKInviteCodePopUp: the base of the popups in which the player types a six-character invite
// code: the code field, the laid-out members they all have, the menu at the popup's priority and
// the close button. Each popup gives its accept button and its own texts.
#pragma once

#include <string>

#include "Classes/UI/Common/TKConfirmPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/EditBoxDelegate.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Types.h"

class TKInviteCodePopUp : public TKConfirmPopUpBase, public engine::EditBoxDelegate {
 public:
  static constexpr int kTouchPriority = -132;

  ~TKInviteCodePopUp() override;

  void closeButtonPressed(engine::Ref* sender);

  engine::EditBox* getCodeField() const { return codeField_.get(); }

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Menu, buttonsMenu_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel_);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, acceptButtonLabel_);

 protected:
  TKInviteCodePopUp();

  // The popup's accept button from its document; none when the document gives none.
  virtual engine::MenuItem* acceptItem() const = 0;

  // After the document is read: touches on, the menu at the popup's priority, the background
  // fitted to the screen.
  void prepareLayout();
  // The code field at the position under the parent (none: not added), once.
  void addCodeField(const engine::Size& size, const engine::Point& position, float fontSize,
                    float placeholderFontSize, engine::Node* parent);
  void setAcceptEnabled(bool enabled);
  void setMenuEnabled(bool enabled);
  // Accept is enabled exactly while the text is an invite code's length.
  void enableAcceptForCode(const std::string& text);

  engine::RefPtr<engine::EditBox> codeField_;
};
