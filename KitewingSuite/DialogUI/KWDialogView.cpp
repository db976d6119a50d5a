// KWDialogView: texts and button choice, the pop-up, the button callbacks and the buttons' touch
// priority.
#include "KWDialogView.h"

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWAppHooks.h"
#include "KWDialogDelegate.h"
#include "KWLayoutBinding.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/String.h"

namespace {

// Carries a modal alert from its layout document to its removal. getInstance reads the view,
// setTitle fills the labels and tags the buttons that stay visible, and showDialog scales the view
// up. Menu items reach the three press callbacks through the selector table, and these all end in
// reportPress, which hands the button's tag to the delegate and then takes the view down. The tags
// come from setTitle, so it has to run before a press can report the right index.
bool isPresent(engine::String* text) { return text != nullptr && text->length() > 0; }

void setShown(engine::Node* node, bool shown) {
  if (node != nullptr) node->setVisible(shown);
}

// Shows the text in the label, or hides the label when the text is absent.
void showText(engine::LabelTTF* label, engine::String* text) {
  if (label == nullptr) return;
  if (!isPresent(text)) {
    label->setVisible(false);
    return;
  }
  label->setString(text->str());
  label->setVisible(true);
}

// The tag stored here is the index reportPress later hands to the delegate. An empty caption still
// leaves the button visible.
void showButton(engine::MenuItemImage* button, engine::LabelTTF* caption, const std::string& text, int tag) {
  if (caption != nullptr) {
    caption->setString(text);
    caption->setVisible(true);
  }
  if (button != nullptr) {
    button->setVisible(true);
    button->setTag(tag);
  }
}

}  // namespace

KWDialogView* KWDialogView::getInstance() {
  KWDialogView* view = KWReadLayoutView<KWDialogView>("KWDialogView.ccbi");
  const auto& fit = KWAppHooks::shared().fitExact;
  // The hook is optional; with none set, the box keeps the size the document gave it.
  if (view != nullptr && fit) fit(view->alertBox_.get());
  return view;
}

KWDialogView* KWDialogView::create() { return engine::createAutoreleased<KWDialogView>(); }

KWDialogView::KWDialogView() : KWModalLayer(kTouchPriority) {}

KWDialogView::~KWDialogView() {}

void KWDialogView::setTitle(engine::String* title, engine::String* message, engine::String* leftText,
                            engine::String* rightText) {
  showText(title_.get(), title);
  if (title_ != nullptr && isPresent(title)) {
    // Runs after showText, so the font is fitted to the new string, between 30 and 42.
    if (const auto& fit = KWAppHooks::shared().fitLabelFont) fit(title_.get(), kTitleMinFontSize, kTitleMaxFontSize);
  }
  showText(message_.get(), message);

  bool hasLeft = isPresent(leftText);
  bool hasRight = isPresent(rightText);
  if (hasLeft && hasRight) {
    // Each branch hides the other's buttons, so a second call can switch between one button and
    // two.
    setShown(centerButtonImage_.get(), false);
    setShown(centerButtonLabel_.get(), false);
    showButton(leftButtonImage_.get(), leftButtonLabel_.get(), leftText->str(), 0);
    showButton(rightButtonImage_.get(), rightButtonLabel_.get(), rightText->str(), 1);
    return;
  }
  setShown(leftButtonImage_.get(), false);
  setShown(leftButtonLabel_.get(), false);
  setShown(rightButtonImage_.get(), false);
  setShown(rightButtonLabel_.get(), false);
  // A lone right text moves to the centre button and so reports 0, not 1. With neither text the
  // centre button appears uncaptioned, which still leaves a way to close the dialog.
  std::string caption = hasLeft ? leftText->str() : hasRight ? rightText->str() : std::string();
  showButton(centerButtonImage_.get(), centerButtonLabel_.get(), caption, 0);
}

void KWDialogView::showDialog() { popUpAtWindowCentre(0.1f); }

void KWDialogView::hideDialog() {
  delegate = nullptr;
  removeDialog();
}

void KWDialogView::removeDialog() {
  setVisible(false);
  // Stays last: the parent's reference may be the final one.
  removeFromParentAndCleanup(true);
}

void KWDialogView::leftButtonPressed(engine::Ref* sender) { reportPress(leftButtonImage_.get(), sender); }

void KWDialogView::centerButtonPressed(engine::Ref* sender) { reportPress(centerButtonImage_.get(), sender); }

void KWDialogView::rightButtonPressed(engine::Ref* sender) { reportPress(rightButtonImage_.get(), sender); }

void KWDialogView::reportPress(engine::MenuItemImage* button, engine::Ref* sender) {
  // The delegate may remove or release the view; it lives on until the frame ends.
  retain();
  autorelease();
  // The bound button is preferred, since setTitle tagged it; the sender serves only when the
  // layout bound none.
  engine::Node* pressed = button != nullptr ? button : dynamic_cast<engine::Node*>(sender);
  if (delegate != nullptr && pressed != nullptr) delegate->clickButtonAtIndex(pressed->getTag(), this);
  // Runs even when nothing was reported, and after the delegate call because it clears that
  // pointer. A delegate that shows this same view again from its callback will see it removed
  // here.
  hideDialog();
}

engine::SEL_MenuHandler KWDialogView::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  static const KWMenuSelector kSelectors[] = {
      {"leftButtonPressed", ENGINE_MENU_SEL(KWDialogView::leftButtonPressed)},
      {"centerButtonPressed", ENGINE_MENU_SEL(KWDialogView::centerButtonPressed)},
      {"rightButtonPressed", ENGINE_MENU_SEL(KWDialogView::rightButtonPressed)},
  };
  if (target != this) return nullptr;
  return KWFindMenuSelector(kSelectors, selectorName);
}

void KWDialogView::onEnter() {
  // Set before the menu registers, so the buttons are asked before the dialog.
  if (bottomMenu_ != nullptr) bottomMenu_->setTouchPriority(kMenuTouchPriority);
  // The dialog claims every touch at -145, so a menu registered behind it would get none; -146 is
  // asked first.
  engine::Layer::onEnter();
}
