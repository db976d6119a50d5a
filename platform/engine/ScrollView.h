// A scroll view: a window of viewSize onto a container node that a drag moves and a pinch zooms.
// Its own content size is the view size; the container's content size is what scrolls. The
// content offset is the container's position: 0 shows the container's bottom-left corner, and
// the offset stays between minContainerOffset() (view - content) and (0, 0); content smaller
// than the view sits at the left and the top. With bounce on a drag may go past the limits and
// the content glides back when the touch ends; without it the offset is held inside. There is no
// fling.
//
// Touches: a targeted handler at the touch priority that claims touches beginning inside the
// visible view and, unless told, does not swallow them. A drag starts once the touch has moved
// kMoveThreshold points; isTouchMoved() then stays true until the next touch begins. When it clips
// to its bounds, drawing is kept inside the view's rectangle (its bounding box on the target).
#pragma once

#include <vector>

#include "platform/engine/Layer.h"

namespace engine {

class ScrollViewDelegate;

enum class ScrollViewDirection { kNone = -1, kHorizontal = 0, kVertical = 1, kBoth = 2 };

class ScrollView : public Layer {
 public:
  static constexpr float kMoveThreshold = 10.0f;
  static constexpr float kAnimationDuration = 0.15f;

  ~ScrollView() override;
  // A view of the size over the container (an empty node when none), autoreleased.
  static ScrollView* create(const Size& viewSize, Node* container = nullptr);
  bool init() override;
  virtual bool initWithViewSize(const Size& viewSize, Node* container);

  void setViewSize(const Size& size);
  const Size& getViewSize() const { return contentSize_; }
  Node* getContainer() const { return container_; }
  void setContainer(Node* container);
  void setContainerSize(const Size& size);

  void setDirection(ScrollViewDirection d) { direction_ = d; }
  ScrollViewDirection getDirection() const { return direction_; }
  void setBounceable(bool on) { bounceable_ = on; }
  bool isBounceable() const { return bounceable_; }
  void setClippingToBounds(bool on) { clipping_ = on; }
  bool isClippingToBounds() const { return clipping_; }
  void setSwallowsTouches(bool on);
  bool isSwallowsTouches() const { return swallows_; }

  void setContentOffset(const Point& offset, bool animated = false);
  void setContentOffsetInDuration(const Point& offset, float seconds);
  Point getContentOffset() const;
  Point minContainerOffset() const;
  Point maxContainerOffset() const { return Point(0, 0); }
  // Whether the offset is still gliding to a set or bounced-back position.
  bool isAnimating() const { return animating_; }

  void setZoomScale(float scale);
  float getZoomScale() const;
  void setMinScale(float s) { minScale_ = s; }
  void setMaxScale(float s) { maxScale_ = s; }

  void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
  ScrollViewDelegate* getDelegate() const { return delegate_; }

  bool isDragging() const { return dragging_; }
  bool isTouchMoved() const { return touchMoved_; }
  // Whether a point in world space lies in the view's visible rectangle.
  bool isPointInView(const Point& world) const;
  // The offset clamped inside the limits.
  Point clampedOffset(const Point& offset) const;

  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(Touch* touch, Event* event) override;
  void ccTouchMoved(Touch* touch, Event* event) override;
  void ccTouchEnded(Touch* touch, Event* event) override;
  void ccTouchCancelled(Touch* touch, Event* event) override;
  void onExit() override;
  void visit() override;

 protected:
  // Called on every change of the offset, before the delegate.
  virtual void onScrolled() {}
  void notifyScrolled();
  void relocateContainer(bool animated);
  void animationStep(float dt);
  void animationEnded();
  void dropTouch(Touch* touch);

  Node* container_ = nullptr;
  ScrollViewDirection direction_ = ScrollViewDirection::kBoth;
  bool bounceable_ = true;
  bool clipping_ = true;
  bool swallows_ = false;
  bool dragging_ = false;
  bool touchMoved_ = false;
  bool animating_ = false;
  float minScale_ = 1, maxScale_ = 1;
  float touchLength_ = 0;
  Point touchPoint_;
  std::vector<Touch*> touches_;  // claimed, retained until they end
  ScrollViewDelegate* delegate_ = nullptr;
};

}  // namespace engine
