// KWDialogView: the library's modal alert. A box with a title, a message and one or two buttons,
// laid out in "KWDialogView.ccbi" and shown above everything; a KWDialogDelegate learns which
// button was pressed.
#pragma once

#include "KWModalLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

namespace engine {
class LabelTTF;
class Menu;
class MenuItemImage;
class Sprite;
class String;
}  // namespace engine

class KWDialogDelegate;

// Hidden until shown, it claims every touch that begins, so nothing below the dialog receives one.
class KWDialogView : public KWModalLayer {
 public:
  static constexpr int kTouchPriority = -145;
  static constexpr int kMenuTouchPriority = -146;
  static constexpr float kTitleMinFontSize = 30;
  static constexpr float kTitleMaxFontSize = 42;

  // Reads the layout document and fits the box to the screen; the view is new, hidden,
  // autoreleased and in no scene. Null when the document gives no dialog view.
  static KWDialogView* getInstance();
  static KWDialogView* create();
  KWDialogView();
  ~KWDialogView() override;

  // Shows the texts that are present (neither null nor empty) and chooses the buttons: one text
  // or none gives the centre button (tag 0), two give left (tag 0) and right (tag 1).
  void setTitle(engine::String* title, engine::String* message, engine::String* leftText, engine::String* rightText);
  // Pops the view up at the window's centre.
  void showDialog();
  // Forgets the delegate, then removes the view.
  void hideDialog();
  // Hides the view and removes it from its parent with cleanup.
  void removeDialog();

  void leftButtonPressed(engine::Ref* sender);
  void centerButtonPressed(engine::Ref* sender);
  void rightButtonPressed(engine::Ref* sender);

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Puts the buttons ahead of the dialog's own touch handler.
  void onEnter() override;

  // Not retained; cleared when a button is pressed.
  KWDialogDelegate* delegate = nullptr;
  // Set by the showing code to tell its dialogs apart; the view never reads or changes it.
  int dialogType = 0;

 private:
  void reportPress(engine::MenuItemImage* button, engine::Ref* sender);

  KW_LAYOUT_MEMBER(engine::Sprite, alertBox_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, title_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, message_);
  KW_LAYOUT_MEMBER(engine::Menu, bottomMenu_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, leftButtonImage_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, centerButtonImage_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, rightButtonImage_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, leftButtonLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, centerButtonLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, rightButtonLabel_);
};
