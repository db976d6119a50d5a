// BubbleAnimatedMenu: an engine menu whose touched item shrinks while pressed and bounces back
// to full size on release; every touch is reported with the touched item to its delegate. The
// engine menu alone decides which item's callback fires.
#pragma once

#include <cstdarg>

#include "platform/engine/Forward.h"
#include "platform/engine/Menu.h"

class BubbleAnimatedMenuTouchDelegate {
 public:
  virtual ~BubbleAnimatedMenuTouchDelegate() = default;
  // item: the menu item concerned, or null when there is none. Each does nothing by default.
  virtual void menuTouchBegan(engine::Touch*, engine::Event*, engine::MenuItem*) {}
  virtual void menuTouchMoved(engine::Touch*, engine::Event*, engine::MenuItem*) {}
  virtual void menuTouchEnded(engine::Touch*, engine::Event*, engine::MenuItem*) {}
  virtual void menuTouchCancelled(engine::Touch*, engine::Event*, engine::MenuItem*) {}
};

class BubbleAnimatedMenu : public engine::Menu {
 public:
  static constexpr float kPressFactor = 1.5f;
  static constexpr float kPressDuration = 0.1f;
  static constexpr float kBounceDuration = 0.5f;

  static BubbleAnimatedMenu* create();
  // Items up to a null terminator.
  static BubbleAnimatedMenu* create(engine::MenuItem* item, ...);
  static BubbleAnimatedMenu* createWithItems(engine::MenuItem* first, va_list args);
  static BubbleAnimatedMenu* createWithItem(engine::MenuItem* item);
  // Null when the menu's initialisation with the array fails.
  static BubbleAnimatedMenu* createWithArray(engine::Array* items);
  // A menu of the items of another menu; they are taken off that menu first.
  static BubbleAnimatedMenu* create(engine::Menu* menu);

  void setTouchDelegate(BubbleAnimatedMenuTouchDelegate* delegate) { touchDelegate = delegate; }
  BubbleAnimatedMenuTouchDelegate* getTouchDelegate() const { return touchDelegate; }
  void setShouldAnimate(bool animate) { shouldAnimate = animate; }
  bool getShouldAnimate() const { return shouldAnimate; }

  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
  void removeChild(engine::Node* child, bool cleanup = true) override;

  void animationCB(engine::Node* node, void* data);

 private:
  bool isItemPressed = false;
  float savedScaleX = 0;
  float savedScaleY = 0;
  bool shouldAnimate = true;
  // Not retained: an item leaving the menu is forgotten here.
  engine::MenuItem* animatedItem = nullptr;
  BubbleAnimatedMenuTouchDelegate* touchDelegate = nullptr;  // the layer showing this menu
};
