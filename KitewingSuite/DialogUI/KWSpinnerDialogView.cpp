// KWSpinnerDialogView: the count ladder, the pop-up and shrink, the closing buttons and the menus'
// touch priority.
#include "KWSpinnerDialogView.h"

#include <string>

#include "KWLayoutBinding.h"
#include "KWSpinnerDialogViewLoader.h"
#include "KWSpinnerDialogDelegate.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/String.h"

namespace {

// The counts plus and minus step through.
const int kLadder[] = {1, 5, 10, 25, 50, 100, 250, 500, 1000};
const int kRungs = sizeof(kLadder) / sizeof(kLadder[0]);
const int kTopRung = kLadder[kRungs - 1];

// The next rung for a count on the ladder below the top; any other count stays.
int rungAbove(int count) {
  for (int i = 0; i + 1 < kRungs; ++i) {
    if (kLadder[i] == count) return kLadder[i + 1];
  }
  return count;
}

// The highest rung strictly below the count (1 stays 1); a count above the top stays.
int rungBelow(int count) {
  if (count > kTopRung) return count;
  int below = kLadder[0];
  for (int i = 0; i < kRungs && kLadder[i] < count; ++i) below = kLadder[i];
  return below;
}

std::string textOf(engine::String* text) { return text != nullptr ? text->str() : std::string(); }

void setLabel(engine::LabelTTF* label, const std::string& text) {
  if (label != nullptr) label->setString(text);
}

void setEnabled(engine::MenuItemImage* item, bool enabled) {
  if (item != nullptr) item->setEnabled(enabled);
}

}  // namespace

KWSpinnerDialogView* KWSpinnerDialogView::getInstance() {
  // The game's registry leaves this view out, so it brings its own loader.
  engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::getInstance();
  if (library->getNodeLoader("KWSpinnerDialogView") == nullptr) {
    library->registerNodeLoader("KWSpinnerDialogView", KWSpinnerDialogViewLoader::loader());
  }
  return KWReadLayoutView<KWSpinnerDialogView>("KWSpinnerDialogView.ccbi");
}

KWSpinnerDialogView* KWSpinnerDialogView::create() { return engine::createAutoreleased<KWSpinnerDialogView>(); }

KWSpinnerDialogView::KWSpinnerDialogView() : KWModalLayer(kTouchPriority) {}

KWSpinnerDialogView::~KWSpinnerDialogView() {}

void KWSpinnerDialogView::updateDialog(engine::String* title, engine::String* message, engine::String* leftText,
                                       engine::String* rightText, int maximum) {
  setEnabled(minusButton_.get(), false);
  // A maximum below 1 would let plus take the count under the ladder's first rung.
  if (maximum < 1) maximum = 1;
  if (maximum < maximum_) maximum_ = maximum;
  if (maximum_ == 1) setEnabled(plusButton_.get(), false);
  count_ = 1;
  showCount();
  setLabel(messageTitle_.get(), textOf(title));
  setLabel(messageLable_.get(), textOf(message));
  setLabel(leftButtonLabel_.get(), textOf(leftText));
  setLabel(rightButtonLabel_.get(), textOf(rightText));
  if (leftButton_ != nullptr) leftButton_->setTag(0);
  if (rightButton_ != nullptr) rightButton_->setTag(1);
}

void KWSpinnerDialogView::showDialog() { popUpAtWindowCentre(0.2f); }

void KWSpinnerDialogView::hideDialog() {
  delegate = nullptr;
  // Off the stage no shrink would play: it would wait there, holding the view, and remove it
  // once it is shown again.
  if (!isRunning()) {
    removeDialog();
    return;
  }
  runAction(engine::Sequence::createWithTwoActions(
      engine::ScaleTo::create(0.1f, 0.0f),
      engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(KWSpinnerDialogView::removeDialog))));
}

void KWSpinnerDialogView::removeDialog() { removeFromParentAndCleanup(true); }

void KWSpinnerDialogView::leftButtonPressed(engine::Ref* sender) { reportPress(leftButton_.get(), sender); }

void KWSpinnerDialogView::rightButtonPressed(engine::Ref* sender) { reportPress(rightButton_.get(), sender); }

void KWSpinnerDialogView::reportPress(engine::MenuItemImage* button, engine::Ref* sender) {
  // The delegate may drop the last reference; the view lives on until the frame ends.
  retain();
  autorelease();
  engine::Node* pressed = button != nullptr ? button : dynamic_cast<engine::Node*>(sender);
  if (delegate != nullptr && pressed != nullptr) delegate->clickButtonAtIndex(pressed->getTag(), count_, this);
  hideDialog();
}

void KWSpinnerDialogView::plusButtonPressed(engine::Ref*) {
  if (count_ < kTopRung) {
    int next = rungAbove(count_);
    if (count_ == kLadder[0] && next != count_) setEnabled(minusButton_.get(), true);
    if (next == kTopRung) setEnabled(plusButton_.get(), false);
    count_ = next;
  }
  if (count_ >= maximum_) {
    count_ = maximum_;
    setEnabled(plusButton_.get(), false);
  }
  showCount();
}

void KWSpinnerDialogView::minusButtonPressed(engine::Ref*) {
  count_ = rungBelow(count_);
  if (count_ == kLadder[0]) setEnabled(minusButton_.get(), false);
  setEnabled(plusButton_.get(), true);
  showCount();
}

void KWSpinnerDialogView::showCount() { setLabel(countLable_.get(), std::to_string(count_)); }

engine::SEL_MenuHandler KWSpinnerDialogView::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  static const KWMenuSelector kSelectors[] = {
      {"leftButtonPressed", ENGINE_MENU_SEL(KWSpinnerDialogView::leftButtonPressed)},
      {"rightButtonPressed", ENGINE_MENU_SEL(KWSpinnerDialogView::rightButtonPressed)},
      {"minusButtonPressed", ENGINE_MENU_SEL(KWSpinnerDialogView::minusButtonPressed)},
      {"plusButtonPressed", ENGINE_MENU_SEL(KWSpinnerDialogView::plusButtonPressed)},
  };
  if (target != this) return nullptr;
  return KWFindMenuSelector(kSelectors, selectorName);
}

void KWSpinnerDialogView::onEnter() {
  // Set before the menus register, so they are asked before the dialog.
  if (bottomMenu_ != nullptr) bottomMenu_->setTouchPriority(kMenuTouchPriority);
  if (spinnerMenu_ != nullptr) spinnerMenu_->setTouchPriority(kMenuTouchPriority);
  engine::Layer::onEnter();
}
