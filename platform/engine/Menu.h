// A menu: a layer of menu items that claims a touch that begins on an enabled, visible item
// (swallowing it), selects that item, follows the touch from item to item, and activates the
// item under the touch when it ends there. A disabled menu, or one under a hidden parent,
// claims nothing.
#pragma once

#include <cstdarg>

#include "platform/engine/Layer.h"

namespace engine {

class Array;
class MenuItem;

class Menu : public Layer {
 public:
  static constexpr int kDefaultTouchPriority = -128;

  static Menu* create();
  // Items up to a null terminator.
  static Menu* create(MenuItem* item, ...);
  static Menu* createWithArray(Array* items);
  static Menu* createWithItem(MenuItem* item);
  static Menu* createWithItems(MenuItem* first, va_list args);
  bool init() override;
  bool initWithArray(Array* items);

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  // Same as the layer's touch priority (kept for callers that speak of a handler priority).
  void setHandlerPriority(int priority) { setTouchPriority(priority); }
  // The item the current touch is on, or none.
  MenuItem* getSelectedItem() const { return selectedItem_; }
  bool isTracking() const { return tracking_; }

  void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
  void alignItemsVerticallyWithPadding(float padding);
  void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
  void alignItemsHorizontallyWithPadding(float padding);

  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(Touch* touch, Event* event) override;
  void ccTouchMoved(Touch* touch, Event* event) override;
  void ccTouchEnded(Touch* touch, Event* event) override;
  void ccTouchCancelled(Touch* touch, Event* event) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void onExit() override;

 protected:
  // The enabled, visible item under the touch, topmost first.
  MenuItem* itemForTouch(Touch* touch);
  MenuItem* selectedItem_ = nullptr;
  bool tracking_ = false;
  bool enabled_ = true;
};

}  // namespace engine
