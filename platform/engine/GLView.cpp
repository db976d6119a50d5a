// Design resolution arithmetic and the input queue of the GL view.
#include "platform/engine/GLView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Director.h"
#include "platform/engine/KeypadDispatcher.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"

namespace engine {

namespace {
// Maps frame pixels to design coordinates and turns injected touches and keys into dispatcher
// calls. A new frame or design size recomputes the scale and view port, which the touch conversion
// reads. Input waits in queue_ in arrival order until dispatchPendingInput runs, so a touch is
// converted with the scale in force then, not when it was queued. active_ holds one Touch per id
// from its begin to its end or cancel and decides which later events count.
GLView* g_view = nullptr;
}

GLView* GLView::getInstance() {
  if (!g_view) g_view = new GLView();
  return g_view;
}

void GLView::destroyInstance() {
  delete g_view;
  g_view = nullptr;
}

GLView::~GLView() {
  // The map owns the reference each Touch was created with, so touches still down are let go here.
  for (auto& kv : active_) kv.second->release();
}

void GLView::setFrameSize(float width, float height) {
  frameSize_ = Size(width, height);
  updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  // updateScale divides by both sides, so an empty size is refused and the earlier design stays in
  // force.
  if (width <= 0 || height <= 0) return;
  requestedDesign_ = Size(width, height);
  haveDesign_ = true;
  policy_ = policy;
  updateScale();
}

Size GLView::getDesignResolutionSize() const { return haveDesign_ ? designSize_ : frameSize_; }

// Example with a 960x640 frame and a 480x640 design, ratios 2 and 1: kShowAll takes 1 and gets a
// 480x640 port at x 240; kNoBorder takes 2 and gets a 960x1280 port at y -320; kFixedHeight keeps
// 1 and widens the design to 960.
void GLView::updateScale() {
  if (!haveDesign_) {
    scaleX_ = scaleY_ = 1;
    viewPort_ = Rect(0, 0, frameSize_.width, frameSize_.height);
    return;
  }
  // Starts again from the requested size, because the fixed policies overwrite one side of
  // designSize_ and a resize must not build on the last adjustment.
  designSize_ = requestedDesign_;
  Size design = designSize_;
  scaleX_ = frameSize_.width / design.width;
  scaleY_ = frameSize_.height / design.height;
  switch (policy_) {
    case ResolutionPolicy::kNoBorder:
      scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
      break;
    case ResolutionPolicy::kShowAll:
      scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
      break;
    case ResolutionPolicy::kFixedHeight:
      scaleX_ = scaleY_;
      designSize_.width = std::ceil(frameSize_.width / scaleX_);
      break;
    case ResolutionPolicy::kFixedWidth:
      scaleY_ = scaleX_;
      designSize_.height = std::ceil(frameSize_.height / scaleY_);
      break;
    default:
      break;
  }
  float vw = designSize_.width * scaleX_, vh = designSize_.height * scaleY_;
  viewPort_ = Rect((frameSize_.width - vw) / 2, (frameSize_.height - vh) / 2, vw, vh);
}

Size GLView::getVisibleSize() const {
  // Only kNoBorder lets the port exceed the frame. In the example above 480x320 of the design is
  // visible, starting at (0, 160).
  if (haveDesign_ && policy_ == ResolutionPolicy::kNoBorder) {
    return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
  }
  return getDesignResolutionSize();
}

Point GLView::getVisibleOrigin() const {
  if (haveDesign_ && policy_ == ResolutionPolicy::kNoBorder) {
    Size visible = getVisibleSize();
    return Point((designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2);
  }
  return Point::kZero;
}

Point GLView::toViewPoint(const Point& screen) const {
  return Point((screen.x - viewPort_.origin.x) / scaleX_, (screen.y - viewPort_.origin.y) / scaleY_);
}

void GLView::queueTouches(InputKind kind, int count, const int ids[], const float xs[], const float ys[]) {
  InputEvent event{kind, {}, {}};
  for (int i = 0; i < count; ++i) {
    event.ids.push_back(ids[i]);
    event.points.push_back(Point(xs[i], ys[i]));
  }
  if (count > 0) queue_.push_back(std::move(event));
}

void GLView::handleTouchesBegin(int n, const int ids[], const float xs[], const float ys[]) { queueTouches(InputKind::kBegin, n, ids, xs, ys); }
void GLView::handleTouchesMove(int n, const int ids[], const float xs[], const float ys[]) { queueTouches(InputKind::kMove, n, ids, xs, ys); }
void GLView::handleTouchesEnd(int n, const int ids[], const float xs[], const float ys[]) { queueTouches(InputKind::kEnd, n, ids, xs, ys); }
void GLView::handleTouchesCancel(int n, const int ids[], const float xs[], const float ys[]) { queueTouches(InputKind::kCancel, n, ids, xs, ys); }
void GLView::handleBackKey() { queue_.push_back({InputKind::kBack, {}, {}}); }
void GLView::handleMenuKey() { queue_.push_back({InputKind::kMenu, {}, {}}); }

void GLView::dispatchPendingInput() {
  std::vector<InputEvent> events;
  // Input queued by a handler during this pass lands in the emptied queue_ and waits for the next
  // call, and the list being walked stays unchanged.
  events.swap(queue_);
  Director* director = Director::getInstance();
  for (const InputEvent& event : events) {
    if (event.kind == InputKind::kBack) director->getKeypadDispatcher()->dispatchKey(KeypadDispatcher::kBack);
    else if (event.kind == InputKind::kMenu) director->getKeypadDispatcher()->dispatchKey(KeypadDispatcher::kMenu);
    else dispatchTouches(event);
  }
}

void GLView::dispatchTouches(const InputEvent& event) {
  RefPtr<TouchSet> set = RefPtr<TouchSet>::adopt(new TouchSet());
  std::vector<int> ending;
  for (size_t i = 0; i < event.ids.size(); ++i) {
    int id = event.ids[i];
    Point view = toViewPoint(event.points[i]);
    auto it = active_.find(id);
    if (event.kind == InputKind::kBegin) {
      if (it != active_.end()) continue;  // already down
      Touch* touch = new Touch();
      touch->setTouchInfo(id, view.x, view.y);
      active_[id] = touch;
      set->addObject(touch);
      continue;
    }
    // Moves and ends of an id that is not down are dropped, so handlers see them only after a
    // begin.
    if (it == active_.end()) continue;  // never began
    it->second->setTouchInfo(id, view.x, view.y);
    set->addObject(it->second);
    if (event.kind != InputKind::kMove) ending.push_back(id);
  }
  if (set->count() > 0) {
    TouchDispatcher::Phase phase = event.kind == InputKind::kBegin ? TouchDispatcher::kBegan
                                   : event.kind == InputKind::kMove ? TouchDispatcher::kMoved
                                   : event.kind == InputKind::kEnd  ? TouchDispatcher::kEnded
                                                                    : TouchDispatcher::kCancelled;
    RefPtr<Event> ev = RefPtr<Event>::adopt(new Event());
    Director::getInstance()->getTouchDispatcher()->touches(set.get(), ev.get(), phase);
  }
  // Finished touches leave the map after the dispatch, so they still count as active while
  // handlers run. Each id is looked up again because a handler may have called cancelAllTouches,
  // which erases it first.
  for (int id : ending) {
    auto it = active_.find(id);
    if (it == active_.end()) continue;
    it->second->release();
    active_.erase(it);
  }
}

void GLView::cancelAllTouches() {
  InputEvent event{InputKind::kCancel, {}, {}};
  for (auto& kv : active_) {
    event.ids.push_back(kv.first);
    Point view = kv.second->getLocationInView();
    // Undoes toViewPoint, since dispatchTouches applies it again: with scale 2 and port y -320,
    // view y 200 becomes 80 and then 200 again.
    event.points.push_back(Point(view.x * scaleX_ + viewPort_.origin.x, view.y * scaleY_ + viewPort_.origin.y));
  }
  if (!event.ids.empty()) dispatchTouches(event);
}

}  // namespace engine
