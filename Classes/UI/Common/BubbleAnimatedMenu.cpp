// BubbleAnimatedMenu: factories and the item animations around the engine menu's handlers.
#include "BubbleAnimatedMenu.h"

#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Array.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"

// Wraps the engine menu's touch handling with a press animation and reports to a delegate. The
// factories all end in createWithArray. Each touch handler lets the engine menu act first, then
// scales animatedItem, then informs the delegate. ccTouchBegan picks that item and saves its
// scale, which the later handlers use to restore it or to see whether it is still shrunk. A began
// touch is reported only for an enabled item, while the other three reports may carry null.
BubbleAnimatedMenu* BubbleAnimatedMenu::create() { return createWithArray(nullptr); }

BubbleAnimatedMenu* BubbleAnimatedMenu::create(engine::MenuItem* item, ...) {
  va_list args;
  va_start(args, item);
  BubbleAnimatedMenu* menu = createWithItems(item, args);
  va_end(args);
  return menu;
}

BubbleAnimatedMenu* BubbleAnimatedMenu::createWithItems(engine::MenuItem* first, va_list args) {
  engine::Array* items = engine::Array::create();
  // The arguments are read until the first null, so the caller must end the list with one; a null
  // first item gives an empty menu.
  for (engine::MenuItem* item = first; item; item = va_arg(args, engine::MenuItem*)) items->addObject(item);
  return createWithArray(items);
}

BubbleAnimatedMenu* BubbleAnimatedMenu::createWithItem(engine::MenuItem* item) { return create(item, nullptr); }

BubbleAnimatedMenu* BubbleAnimatedMenu::createWithArray(engine::Array* items) {
  auto* menu = new BubbleAnimatedMenu();
  // A new object starts with one reference: a failed initialisation gives it back here, a
  // successful one hands it to the autorelease pool, so a caller who keeps the menu must retain it
  // or add it to a parent.
  if (!menu->initWithArray(items)) {
    menu->release();
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

BubbleAnimatedMenu* BubbleAnimatedMenu::create(engine::Menu* menu) {
  if (!menu) return createWithArray(nullptr);
  // Works on a copy, since removing children while walking the menu's own list would disturb the
  // walk. The copy also keeps the items alive while they have no parent.
  engine::RefPtr<engine::Array> items = engine::RefPtr<engine::Array>::retain(engine::Array::createWithArray(menu->getChildren()));
  // Passing false for cleanup leaves the items' running actions in place for the new menu.
  for (engine::Ref* item : *items) menu->removeChild(static_cast<engine::Node*>(item), false);
  return createWithArray(items.get());
}

void BubbleAnimatedMenu::removeChild(engine::Node* child, bool cleanup) {
  // animatedItem is a plain pointer, so it is cleared before the engine menu drops the child. This
  // also covers an item removed by its own callback during ccTouchEnded.
  if (child && child == animatedItem) {
    animatedItem = nullptr;
    isItemPressed = false;
  }
  engine::Menu::removeChild(child, cleanup);
}

bool BubbleAnimatedMenu::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
  const bool claimed = engine::Menu::ccTouchBegan(touch, event);
  animatedItem = getSelectedItem();
  if (animatedItem && animatedItem->isEnabled()) {
    if (shouldAnimate) {
      // Saved before the shrinking starts: an item at scale 0.9 goes to 0.9 / 1.5 = 0.6, and 0.9
      // is what a later move or cancel restores.
      savedScaleX = animatedItem->getScaleX();
      savedScaleY = animatedItem->getScaleY();
      animatedItem->stopAllActions();
      animatedItem->runAction(engine::ScaleTo::create(kPressDuration, savedScaleX / kPressFactor, savedScaleY / kPressFactor));
      isItemPressed = true;
    }
    if (touchDelegate) touchDelegate->menuTouchBegan(touch, event, animatedItem);
  }
  return claimed;
}

void BubbleAnimatedMenu::ccTouchMoved(engine::Touch* touch, engine::Event* event) {
  engine::Menu::ccTouchMoved(touch, event);
  // The engine menu has just updated the selection, so an unselected item here means the finger
  // has left it. It grows back before the pointer is forgotten below.
  if (animatedItem && animatedItem->isEnabled() && !animatedItem->isSelected() && isItemPressed && shouldAnimate) {
    animatedItem->stopAllActions();
    animatedItem->runAction(engine::ScaleTo::create(kPressDuration, savedScaleX, savedScaleY));
  }
  if (!getSelectedItem()) animatedItem = nullptr;
  if (touchDelegate) touchDelegate->menuTouchMoved(touch, event, animatedItem);
}

void BubbleAnimatedMenu::ccTouchEnded(engine::Touch* touch, engine::Event* event) {
  engine::Menu::ccTouchEnded(touch, event);
  if (animatedItem && animatedItem->isEnabled() && shouldAnimate && isItemPressed &&
      (animatedItem->getScaleX() != savedScaleX || animatedItem->getScaleY() != savedScaleY)) {
    // A quick tap can end halfway through the shrinking, at 0.833 for a saved scale of 1. Jumping
    // to the full pressed scale of 0.667 first gives every such release the same bounce.
    animatedItem->stopAllActions();
    animatedItem->setScaleX(savedScaleX / kPressFactor);
    animatedItem->setScaleY(savedScaleY / kPressFactor);
    animatedItem->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(kBounceDuration, 1.0f)));
  }
  if (touchDelegate) touchDelegate->menuTouchEnded(touch, event, animatedItem);
}

void BubbleAnimatedMenu::ccTouchCancelled(engine::Touch* touch, engine::Event* event) {
  engine::Menu::ccTouchCancelled(touch, event);
  if (animatedItem && animatedItem->isEnabled() && shouldAnimate) {
    // A cancelled touch puts the saved scale back at once, without a bounce; the running shrink is
    // stopped first, or it would go on changing the scale.
    animatedItem->stopAllActions();
    animatedItem->setScaleX(savedScaleX);
    animatedItem->setScaleY(savedScaleY);
  }
  if (touchDelegate) touchDelegate->menuTouchCancelled(touch, event, animatedItem);
}

void BubbleAnimatedMenu::animationCB(engine::Node*, void*) { isItemPressed = false; }
