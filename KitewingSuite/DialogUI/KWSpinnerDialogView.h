// KWSpinnerDialogView: the library's modal quantity dialog. A title, a message, a count that minus
// and plus step through a fixed ladder of values up to a maximum, and two closing buttons that
// report the choice. Laid out in "KWSpinnerDialogView.ccbi".
#pragma once

#include "KWModalLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"

namespace engine {
class LabelTTF;
class Menu;
class MenuItemImage;
class String;
}  // namespace engine

class KWSpinnerDialogDelegate;

// Hidden until shown, it claims every touch that begins, so nothing below the dialog receives one.
class KWSpinnerDialogView : public KWModalLayer {
 public:
  static constexpr int kTouchPriority = -142;
  static constexpr int kMenuTouchPriority = -143;
  static constexpr int kInitialMaximum = 1000;

  // Reads the layout document (registering the view's node loader on first use) and returns the
  // view, autoreleased and in no scene; null when the document gives no spinner dialog.
  static KWSpinnerDialogView* getInstance();
  static KWSpinnerDialogView* create();
  KWSpinnerDialogView();
  ~KWSpinnerDialogView() override;

  // Count back to 1, minus off, the stored maximum lowered to maximum when that is smaller (it
  // never rises), plus off at a maximum of 1, the texts shown, tags 0 and 1 on the two buttons.
  void updateDialog(engine::String* title, engine::String* message, engine::String* leftText,
                    engine::String* rightText, int maximum);
  // Pops the view up at the window's centre.
  void showDialog();
  // Forgets the delegate, shrinks the view away and then removes it (at once when off the stage).
  void hideDialog();
  void removeDialog();

  void leftButtonPressed(engine::Ref* sender);
  void rightButtonPressed(engine::Ref* sender);
  void minusButtonPressed(engine::Ref* sender);
  void plusButtonPressed(engine::Ref* sender);

  int getCount() const { return count_; }
  int getMaximum() const { return maximum_; }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Puts the buttons ahead of the dialog's own touch handler.
  void onEnter() override;

  // Not retained.
  KWSpinnerDialogDelegate* delegate = nullptr;

 private:
  void reportPress(engine::MenuItemImage* button, engine::Ref* sender);
  void showCount();

  KW_LAYOUT_MEMBER(engine::LabelTTF, messageTitle_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, messageLable_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, countLable_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, leftButtonLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, rightButtonLabel_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, leftButton_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, rightButton_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, minusButton_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, plusButton_);
  KW_LAYOUT_MEMBER(engine::Menu, bottomMenu_);
  KW_LAYOUT_MEMBER(engine::Menu, spinnerMenu_);

  int count_ = 1;
  int maximum_ = kInitialMaximum;
};
