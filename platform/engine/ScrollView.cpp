// Scroll view: dragging, pinching, limits, bounce and animated offsets.
#include "platform/engine/ScrollView.h"

#include <algorithm>

#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/ScrollViewDelegate.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"

namespace engine {

namespace {
// Moves and scales a container node inside a fixed window. Claimed touches are kept in touches_:
// one drags through setContentOffset(), two pinch through setZoomScale(), and dropTouch() brings
// the content back inside the limits once the last one is gone. The offset has no field of its
// own, as it is the container's position, so a glide is a tagged MoveTo on the container while a
// scheduled step reports progress. animating_ mirrors that schedule, and the two must change
// together.
constexpr int kOffsetActionTag = 0x5C011;
}

ScrollView::~ScrollView() {
  for (Touch* t : touches_) t->release();
  if (container_) container_->release();
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
  auto* view = new ScrollView();
  if (!view->initWithViewSize(viewSize, container)) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
  if (!Layer::init()) return false;
  // The container must exist before anything reads the offset or limits, since those methods use
  // container_ without a null check.
  setContainer(container ? container : Node::create());
  setViewSize(viewSize);
  setTouchEnabled(true);
  return true;
}

void ScrollView::setViewSize(const Size& size) { Node::setContentSize(size); }

void ScrollView::setContainer(Node* container) {
  // A null is ignored so that container_ never becomes null once set; the same node is ignored so
  // it is not removed and added again.
  if (!container || container == container_) return;
  if (container_) {
    removeChild(container_, true);
    container_->release();
  }
  // This reference is separate from the one the child list holds, and it is paired with the
  // release above and in the destructor.
  container->retain();
  container_ = container;
  container_->ignoreAnchorPointForPosition(false);
  // With the anchor at the bottom-left corner, the position equals the content offset and scaling
  // grows the content up and to the right, which minContainerOffset() relies on.
  container_->setAnchorPoint(Point(0, 0));
  container_->setPosition(Point(0, 0));
  addChild(container_);
}

void ScrollView::setContainerSize(const Size& size) {
  container_->setContentSize(size);
  // A new size moves the limits, so an offset that now lies outside them is corrected at once,
  // without a glide.
  relocateContainer(false);
}

void ScrollView::setSwallowsTouches(bool on) {
  if (on == swallows_) return;
  swallows_ = on;
  // The dispatcher is given the swallow flag at registration, so a live handler has to register
  // again for the change to take effect.
  if (touchEnabled_ && running_) {
    unregisterTouches();
    registerWithTouchDispatcher();
  }
}

Point ScrollView::getContentOffset() const { return container_->getPosition(); }

float ScrollView::getZoomScale() const { return container_->getScale(); }

// The lowest offset puts the content's top-right corner on the view's. A view 200 wide over
// content 500 wide gives -300 at scale 1 and -800 at scale 2. The result is positive when the
// scaled content is smaller than the view.
Point ScrollView::minContainerOffset() const {
  const Size& view = contentSize_;
  const Size& content = container_->getContentSize();
  return Point(view.width - content.width * container_->getScaleX(),
               view.height - content.height * container_->getScaleY());
}

Point ScrollView::clampedOffset(const Point& offset) const {
  Point lo = minContainerOffset();
  Point hi = maxContainerOffset();
  Point p = offset;
  // Content smaller than the view makes lo exceed hi, and the axes then differ: x takes 0, the
  // left edge, while y takes lo. Content 120 high in a view 200 high gets y = 80, so its top meets
  // the view's top.
  p.x = lo.x > hi.x ? hi.x : std::max(lo.x, std::min(hi.x, p.x));
  p.y = lo.y > hi.y ? lo.y : std::max(lo.y, std::min(hi.y, p.y));
  return p;
}

void ScrollView::notifyScrolled() {
  onScrolled();
  if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Point& offset, bool animated) {
  // The animated path does not clamp, even with bounce off; a caller that needs the limits passes
  // the offset through clampedOffset() first, as relocateContainer() does.
  if (animated) {
    setContentOffsetInDuration(offset, kAnimationDuration);
    return;
  }
  Point target = bounceable_ ? offset : clampedOffset(offset);
  container_->setPosition(target);
  notifyScrolled();
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float seconds) {
  // A glide still running is dropped along with its closing callback, so two glides never compete
  // for the position.
  container_->stopActionByTag(kOffsetActionTag);
  Action* glide = Sequence::create(MoveTo::create(seconds, offset),
                                   CallFunc::create(this, ENGINE_CALLFUNC_SEL(ScrollView::animationEnded)), nullptr);
  glide->setTag(kOffsetActionTag);
  container_->runAction(glide);
  // When a new glide replaces a running one, the step is still scheduled and animating_ still
  // true, so it is not scheduled twice.
  if (!animating_) schedule(ENGINE_SCHEDULE_SEL(ScrollView::animationStep));
  animating_ = true;
}

// MoveTo changes the container's position without going through setContentOffset(), so listeners
// hear of the movement from here.
void ScrollView::animationStep(float dt) {
  (void)dt;
  notifyScrolled();
}

void ScrollView::animationEnded() {
  unschedule(ENGINE_SCHEDULE_SEL(ScrollView::animationStep));
  animating_ = false;
  // One last report, so that listeners see the resting offset after the step has been unscheduled.
  notifyScrolled();
}

void ScrollView::relocateContainer(bool animated) {
  Point now = getContentOffset();
  Point inside = clampedOffset(now);
  if (inside != now) setContentOffset(inside, animated);
}

void ScrollView::setZoomScale(float scale) {
  // Both limits start at 1, which holds the scale at 1 until setMinScale() or setMaxScale() widens
  // the range.
  float s = std::max(minScale_, std::min(maxScale_, scale));
  if (s == container_->getScale()) return;
  container_->setScale(s);
  if (delegate_) delegate_->scrollViewDidZoom(this);
  // Scaling changes the limits, so the offset is checked again after the zoom is reported. The
  // point between the fingers is not held in place; the offset changes only if it falls outside.
  relocateContainer(false);
}

bool ScrollView::isPointInView(const Point& world) const {
  // A hidden ancestor hides this view too, so the whole parent chain has to be visible before a
  // touch can be claimed.
  for (const Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  Rect view = nodeToWorldTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
  return view.containsPoint(world);
}

void ScrollView::registerWithTouchDispatcher() {
  Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_, swallows_);
}

bool ScrollView::ccTouchBegan(Touch* touch, Event* event) {
  (void)event;
  // A third touch is refused, which lets the rest of the code treat a size of 2 as a pinch.
  if (touches_.size() >= 2 || !isPointInView(touch->getLocation())) return false;
  touch->retain();
  touches_.push_back(touch);
  if (touches_.size() == 1) {
    touchPoint_ = convertTouchToNodeSpace(touch);
    touchMoved_ = false;
    dragging_ = true;
    container_->stopActionByTag(kOffsetActionTag);
    // Stopping the action also discards its closing callback, so the end of the glide is carried
    // out by hand; otherwise the step would stay scheduled.
    if (animating_) animationEnded();
  } else {
    touchLength_ = convertTouchToNodeSpace(touches_[0]).getDistance(convertTouchToNodeSpace(touches_[1]));
    // A second touch ends the drag for good: when one finger lifts, the other does not scroll, and
    // dragging resumes only with a first touch after both are gone.
    dragging_ = false;
  }
  return true;
}

void ScrollView::ccTouchMoved(Touch* touch, Event* event) {
  (void)event;
  if (std::find(touches_.begin(), touches_.end(), touch) == touches_.end()) return;
  if (touches_.size() == 2) {
    float length = convertTouchToNodeSpace(touches_[0]).getDistance(convertTouchToNodeSpace(touches_[1]));
    // The scale follows the ratio between successive distances: from 100 to 150 points, scale 1
    // becomes 1.5 before clamping. A zero distance is skipped to avoid dividing by it.
    if (touchLength_ > 0) setZoomScale(getZoomScale() * length / touchLength_);
    touchLength_ = length;
    return;
  }
  if (!dragging_) return;
  Point now = convertTouchToNodeSpace(touch);
  Point delta = now - touchPoint_;
  // touchPoint_ stays put below the threshold, so small moves add up: 6 points and then 5 more the
  // same way make 11 and start the drag, which then applies all 11. The test precedes the
  // direction filter, so movement along a locked axis counts too.
  if (!touchMoved_ && delta.getLength() < kMoveThreshold) return;
  touchMoved_ = true;
  touchPoint_ = now;
  if (direction_ == ScrollViewDirection::kHorizontal) delta.y = 0;
  if (direction_ == ScrollViewDirection::kVertical) delta.x = 0;
  if (direction_ == ScrollViewDirection::kNone) delta = Point();
  setContentOffset(getContentOffset() + delta, false);
}

void ScrollView::dropTouch(Touch* touch) {
  auto it = std::find(touches_.begin(), touches_.end(), touch);
  if (it == touches_.end()) return;
  touches_.erase(it);
  touch->release();
  if (touches_.empty()) {
    dragging_ = false;
    // Only the last touch to leave triggers the glide back; an offset already inside the limits
    // stays as it is.
    relocateContainer(true);
  }
}

void ScrollView::ccTouchEnded(Touch* touch, Event* event) {
  (void)event;
  dropTouch(touch);
}

void ScrollView::ccTouchCancelled(Touch* touch, Event* event) {
  (void)event;
  dropTouch(touch);
}

void ScrollView::onExit() {
  // Touches held when the view leaves the scene are given up here, so an end arriving later finds
  // no entry in dropTouch() and is not released twice.
  for (Touch* t : touches_) t->release();
  touches_.clear();
  dragging_ = false;
  unschedule(ENGINE_SCHEDULE_SEL(ScrollView::animationStep));
  animating_ = false;
  Layer::onExit();
}

void ScrollView::visit() {
  RenderTexture* target = RenderTexture::current();
  if (!visible_ || !clipping_ || !target) {
    Node::visit();
    return;
  }
  // The node's own transform is joined to the current drawing transform, which places the view's
  // rectangle on the target before Node::visit() draws anything.
  AffineTransform toTarget = nodeToParentTransform().concat(RenderTexture::drawTransform());
  target->pushClip(toTarget.applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height)));
  Node::visit();
  // Each pushed clip is popped here, so siblings drawn later are not cut to this view.
  target->popClip();
}

}  // namespace engine
