// Menu items.
#include "platform/engine/MenuItem.h"

#include <cstdarg>

#include "platform/engine/Array.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"

namespace engine {

// ---- base item ----

MenuItem::~MenuItem() = default;

MenuItem* MenuItem::create() { return create(nullptr, nullptr); }

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) {
  MenuItem* item = new MenuItem();
  item->initWithTarget(target, selector);
  item->autorelease();
  return item;
}

bool MenuItem::init() { return initWithTarget(nullptr, nullptr); }

// Common start of the item kinds here; their own init methods call it before adding labels, images
// or states. It writes enabled_ and selected_ directly instead of through the virtual setters,
// which would act on parts not yet set up.
bool MenuItem::initWithTarget(Ref* target, SEL_MenuHandler selector) {
  anchor_ = Point(0.5f, 0.5f);
  // anchor_ was written directly, so the transform has to be marked as changed by hand. The
  // centred anchor makes a label item grow evenly when selected.
  transformChanged();
  target_ = target;
  selector_ = selector;
  enabled_ = true;
  selected_ = false;
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  return true;
}

void MenuItem::setTarget(Ref* target, SEL_MenuHandler selector) {
  target_ = target;
  selector_ = selector;
}

// A callback_ takes precedence, and the target's selector is then not called. The item retains
// itself first because the handler may remove it from its menu.
void MenuItem::activate() {
  if (!enabled_) return;
  RefPtr<MenuItem> keep = RefPtr<MenuItem>::retain(this);
  if (callback_) callback_(this);
  else if (target_ && selector_) callSelector(target_, selector_, static_cast<Ref*>(this));
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

// The unscaled, unrotated box in the parent's coordinates. At position (100, 50), with size 40 by
// 20 and a centred anchor, it starts at (80, 40).
Rect MenuItem::rect() const {
  return Rect(position_.x - contentSize_.width * anchor_.x, position_.y - contentSize_.height * anchor_.y,
              contentSize_.width, contentSize_.height);
}

// ---- label item ----

MenuItemLabel::~MenuItemLabel() = default;

MenuItemLabel* MenuItemLabel::create(Node* label) { return create(label, nullptr, nullptr); }

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, SEL_MenuHandler selector) {
  MenuItemLabel* item = new MenuItemLabel();
  item->initWithLabel(label, target, selector);
  item->autorelease();
  return item;
}

bool MenuItemLabel::initWithLabel(Node* label, Ref* target, SEL_MenuHandler selector) {
  initWithTarget(target, selector);
  originalScale_ = 1;
  setLabel(label);
  return true;
}

void MenuItemLabel::setLabel(Node* label) {
  if (label && label == label_ && label->getParent() == this) return;  // already shown
  if (label_) removeChild(label_, true);
  label_ = label;
  if (!label) return;
  label->setAnchorPoint(Point::kZero);
  label->setPosition(Point::kZero);
  addChild(label);
  colorBackup_ = label->getColor();
  setContentSize(label->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
  // Another kind of label is left unchanged. The size is copied again because new text changes the
  // touch area.
  if (auto* l = dynamic_cast<LabelTTF*>(label_)) {
    l->setString(text);
    setContentSize(l->getContentSize());
  }
}

void MenuItemLabel::selected() {
  if (!enabled_) return;
  MenuItem::selected();
  // Saves the scale in use, so an item at 0.5 grows to 0.6 and returns to 0.5. Calls must
  // alternate with unselected(): a second one in a row would save 0.6 as the scale to return to.
  originalScale_ = getScale();
  setScale(originalScale_ * 1.2f);
}

void MenuItemLabel::unselected() {
  if (!enabled_) return;
  MenuItem::unselected();
  setScale(originalScale_);
}

void MenuItemLabel::setEnabled(bool enabled) {
  // Acts on a real change only. Disabling twice would otherwise save disabledColor_ as the colour
  // to restore. The base call comes last because this test needs the old enabled_.
  if (enabled_ != enabled && label_) {
    if (!enabled) {
      colorBackup_ = label_->getColor();
      label_->setColor(disabledColor_);
    } else {
      label_->setColor(colorBackup_);
    }
  }
  MenuItem::setEnabled(enabled);
}

// ---- sprite item ----

MenuItemSprite::~MenuItemSprite() = default;

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
  return create(normal, selected, disabled, nullptr, nullptr);
}

// Without a disabled image the normal one stays visible while the item is disabled.
MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Ref* target, SEL_MenuHandler selector) {
  return create(normal, selected, nullptr, target, selector);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SEL_MenuHandler selector) {
  MenuItemSprite* item = new MenuItemSprite();
  item->initWithNormalSprite(normal, selected, disabled, target, selector);
  item->autorelease();
  return item;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target,
                                          SEL_MenuHandler selector) {
  // Must come first: each image setter below works out visibility from enabled_ and selected_.
  initWithTarget(target, selector);
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  if (normal_) setContentSize(normal_->getContentSize());
  return true;
}

// Takes the member by reference so that one routine serves all three images. A null image empties
// the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
  // Without this return, an image set again would be removed as the old one while the slot still
  // pointed to it.
  if (image == slot) return;
  if (image) {
    image->setAnchorPoint(Point::kZero);
    addChild(image);
  }
  if (slot) removeChild(slot, true);
  slot = image;
  // Runs after the slot is assigned, since it reads the three members to decide what to show.
  updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
  replaceImage(normal_, image);
  // The normal image alone sets the item's size and so its touch area; removing it keeps the last
  // size.
  if (normal_) setContentSize(normal_->getContentSize());
}
void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selectedImage_, image); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

void MenuItemSprite::setNormalSpriteFrame(SpriteFrame* frame) {
  // Takes effect only when the normal image is a Sprite; the item then follows the size of the new
  // frame.
  if (auto* s = dynamic_cast<Sprite*>(normal_)) {
    s->setDisplayFrame(frame);
    setContentSize(s->getContentSize());
  }
}
void MenuItemSprite::setSelectedSpriteFrame(SpriteFrame* frame) {
  if (auto* s = dynamic_cast<Sprite*>(selectedImage_)) s->setDisplayFrame(frame);
}
void MenuItemSprite::setDisabledSpriteFrame(SpriteFrame* frame) {
  if (auto* s = dynamic_cast<Sprite*>(disabled_)) s->setDisplayFrame(frame);
}

// Disabled shows the disabled image (else the normal one); selected shows the selected image
// (else the normal one).
void MenuItemSprite::updateImagesVisibility() {
  // The two flags need opposite values of enabled_, so they are never both true. A disabled item
  // that is still selected but has no disabled image gets false for both and shows the normal one.
  bool showDisabled = !enabled_ && disabled_;
  bool showSelected = enabled_ && selected_ && selectedImage_;
  if (normal_) normal_->setVisible(!showDisabled && !showSelected);
  if (selectedImage_) selectedImage_->setVisible(showSelected);
  if (disabled_) disabled_->setVisible(showDisabled);
}

void MenuItemSprite::selected() {
  // The base call records the state first, because updateImagesVisibility reads it. The same order
  // holds in unselected() and setEnabled().
  MenuItem::selected();
  updateImagesVisibility();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  updateImagesVisibility();
}

void MenuItemSprite::setOpacity(uint8_t opacity) {
  MenuItem::setOpacity(opacity);
  // Hidden images get the opacity too, so a later change of state shows the same value. Empty
  // slots are skipped.
  for (Node* image : {normal_, selectedImage_, disabled_}) {
    if (image) image->setOpacity(opacity);
  }
}

void MenuItemSprite::setColor(const Color3B& color) {
  MenuItem::setColor(color);
  for (Node* image : {normal_, selectedImage_, disabled_}) {
    if (image) image->setColor(color);
  }
}

// ---- image item ----

MenuItemImage* MenuItemImage::create() { return create("", "", "", nullptr, nullptr); }

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected) {
  return create(normal, selected, "", nullptr, nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, const std::string& disabled) {
  return create(normal, selected, disabled, nullptr, nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Ref* target,
                                     SEL_MenuHandler selector) {
  return create(normal, selected, "", target, selector);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Ref* target, SEL_MenuHandler selector) {
  MenuItemImage* item = new MenuItemImage();
  item->initWithNormalImage(normal, selected, disabled, target, selector);
  item->autorelease();
  return item;
}

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, Ref* target, SEL_MenuHandler selector) {
  // An empty name means no image, so no sprite is made for it and the slot stays null.
  Node* n = normal.empty() ? nullptr : Sprite::create(normal);
  Node* s = selected.empty() ? nullptr : Sprite::create(selected);
  Node* d = disabled.empty() ? nullptr : Sprite::create(disabled);
  return initWithNormalSprite(n, s, d, target, selector);
}

// ---- toggle ----

MenuItemToggle::~MenuItemToggle() {
  // Balances the retain in addSubItem. States not on display aren't children of the toggle, so
  // that retain is what keeps them alive.
  for (MenuItem* item : items_) item->release();
}

MenuItemToggle* MenuItemToggle::createWithTarget(Ref* target, SEL_MenuHandler selector, MenuItem* item, ...) {
  std::vector<MenuItem*> items;
  va_list args;
  va_start(args, item);
  // The list must end with a null, as create(item) passes. A null first item makes a toggle with
  // no states.
  for (MenuItem* i = item; i; i = va_arg(args, MenuItem*)) items.push_back(i);
  va_end(args);
  MenuItemToggle* t = new MenuItemToggle();
  t->initWithItems(target, selector, items);
  t->autorelease();
  return t;
}

MenuItemToggle* MenuItemToggle::createWithTarget(Ref* target, SEL_MenuHandler selector, Array* items) {
  std::vector<MenuItem*> list;
  if (items) {
    for (Ref* r : *items) {
      // Entries that aren't menu items are left out, so the state indexes count only the accepted
      // ones.
      if (auto* i = dynamic_cast<MenuItem*>(r)) list.push_back(i);
    }
  }
  MenuItemToggle* t = new MenuItemToggle();
  t->initWithItems(target, selector, list);
  t->autorelease();
  return t;
}

MenuItemToggle* MenuItemToggle::create(MenuItem* item) { return createWithTarget(nullptr, nullptr, item, nullptr); }

bool MenuItemToggle::initWithItems(Ref* target, SEL_MenuHandler selector, const std::vector<MenuItem*>& items) {
  initWithTarget(target, selector);
  for (MenuItem* item : items) addSubItem(item);
  // An index beyond the list marks that no state is shown yet. If index_ were already 0,
  // setSelectedIndex(0) would return early and the first state would not be added as a child.
  index_ = 0xffffffffu;
  setSelectedIndex(0);
  return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
  if (!item) return;
  item->retain();
  items_.push_back(item);
}

// An index out of range or already shown changes nothing, so an empty toggle never gets a child.
void MenuItemToggle::setSelectedIndex(unsigned index) {
  if (index >= items_.size() || index == index_) return;
  // Removed without cleanup because the state may be shown again; the toggle's own retain keeps it
  // alive meanwhile.
  if (index_ < items_.size()) removeChild(items_[index_], false);
  index_ = index;
  MenuItem* item = items_[index];
  addChild(item);
  Size s = item->getContentSize();
  setContentSize(s);
  // Centres the state in the toggle, given a menu item's default centred anchor: a 60 by 40 state
  // goes to (30, 20).
  item->setPosition(Point(s.width / 2, s.height / 2));
}

MenuItem* MenuItemToggle::selectedItem() const { return index_ < items_.size() ? items_[index_] : nullptr; }

void MenuItemToggle::activate() {
  if (!enabled_) return;
  // Moves on before the handler runs, so the handler finds the new state selected. With three
  // states, index 2 goes to (2 + 1) % 3 = 0. The empty check avoids a remainder by zero, and the
  // handler still runs.
  if (!items_.empty()) setSelectedIndex((index_ + 1) % static_cast<unsigned>(items_.size()));
  MenuItem::activate();
}

void MenuItemToggle::selected() {
  MenuItem::selected();
  // Forwards to the state on display so that it shows its own selected look. Menu calls
  // unselected() before activate(), so the outgoing state is reset before the swap.
  if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
  MenuItem::unselected();
  if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  // Covers the states not on display as well, so that one shown later already matches the toggle.
  for (MenuItem* item : items_) item->setEnabled(enabled);
}

}  // namespace engine
