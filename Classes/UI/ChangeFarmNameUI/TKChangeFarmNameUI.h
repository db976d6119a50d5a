// TKChangeFarmNameUI: the popup in which the player renames the farm. Read from
// "ChangeFormNamePopUp.ccbi"; its name box starts with the current farm name, and the tick button
// sets a non-empty text as the farm name of the user record, which the next game-state post
// carries to the server.
#pragma once

#include <string>

#include "Classes/UI/Common/TKLabelStyle.h"
#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/EditBoxDelegate.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKLabelStyle;

class TKChangeFarmNameUI : public TKLayoutPopUp, public engine::EditBoxDelegate {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr int kNameMaxLength = 20;

  // The popup read from its document and prepared, autoreleased; none when the document gives none.
  static TKChangeFarmNameUI* getInstance();
  static TKChangeFarmNameUI* create();
  TKChangeFarmNameUI();
  ~TKChangeFarmNameUI() override;
  bool init() override;

  void createTextField();
  void setLabelFonts();

  void closeButtonClicked(engine::Ref* sender);
  void changeButtonClicked(engine::Ref* sender);
  // Takes the popup off its parent.
  void removePopUp() override;

  // Claims every touch; its moves and end do nothing.

  // The tick button is off from the start of an editing until the return key.
  void editBoxEditingDidBegin(engine::EditBox* editBox) override;
  void editBoxEditingDidEnd(engine::EditBox*) override {}
  void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
  void editBoxReturn(engine::EditBox* editBox) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  engine::EditBox* getNameBox() const { return nameBox.get(); }

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Sprite, bgSprite_);
  KW_LAYOUT_MEMBER(engine::Menu, controlsMenu);
  KW_LAYOUT_MEMBER(TKLabelStyle, titleLabel);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, tickButton_);

 private:
  engine::RefPtr<engine::EditBox> nameBox;
};
