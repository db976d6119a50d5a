// Scene-graph nodes.
#include "platform/engine/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ActionManager.h"
#include "platform/engine/Array.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/ShaderProgram.h"
#include "platform/engine/Touch.h"

namespace engine {

namespace {
// Keeps a tree in which a parent holds one reference to each child, and carries position, colour,
// stage state and drawing down that tree. Children are appended cheaply and put in drawing order
// when children() is next called, so code here reads them through it. Entering and leaving the
// stage run over retained snapshots, while visit walks a shared stack and puts off releases until
// the outermost walk ends. This counter numbers each insertion, which settles the order of
// children with equal z.
uint64_t g_arrival = 0;

// Lower z draws first, and equal z falls back to arrival: z 0 with arrival 5 comes before z 1 with
// arrival 2. Arrival numbers differ, so two children never tie.
bool drawsBefore(const Node* a, const Node* b) {
  return a->getZOrder() != b->getZOrder() ? a->getZOrder() < b->getZOrder() : a->arrivalOrder() < b->arrivalOrder();
}
}  // namespace

namespace {
// The children a frame is walking, level after level: each level appends its own and drops them
// when done, so changing the tree while walking it is safe and costs no allocation.
std::vector<Node*> g_visiting;
// While a walk is on, a child taken out of its parent keeps its parent's reference until the walk
// ends, so every node on g_visiting stays alive without a retain of its own.
int g_walks = 0;
// Each entry stands for one parent's reference still to be dropped.
std::vector<Node*> g_releaseAfterWalk;

void releaseAfterWalk(Node* node) {
  if (g_walks > 0) {
    g_releaseAfterWalk.push_back(node);
  } else {
    node->release();
  }
}

// Visits nest, so only the outermost one, which brings g_walks to 0, releases anything. The list
// is swapped out first so that code run by a release cannot change the vector being looped over.
void endWalk() {
  if (--g_walks > 0) return;
  while (!g_releaseAfterWalk.empty()) {
    std::vector<Node*> due;
    due.swap(g_releaseAfterWalk);
    for (Node* node : due) node->release();
  }
}
}  // namespace

Node::Node() = default;

Node::~Node() {
  if (userObject_) userObject_->release();
  if (shaderProgram_) shaderProgram_->release();
  // A child retained elsewhere outlives this node, so its pointers back are cleared before the
  // parent's reference is dropped.
  for (Node* child : children()) {
    child->parent_ = nullptr;
    child->holder_ = nullptr;
    child->release();
  }
  children_.clear();
}

Node* Node::create() { return createAutoreleased<Node>(); }

// ---- geometry ----

void Node::setPosition(const Point& position) {
  position_ = position;
  transformChanged();
}

void Node::setAnchorPoint(const Point& anchor) {
  anchor_ = anchor;
  transformChanged();
}

Point Node::getAnchorPointInPoints() const {
  return Point(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
  ignoreAnchor_ = ignore;
  transformChanged();
}

void Node::setContentSize(const Size& size) {
  contentSize_ = size;
  transformChanged();
}

void Node::setScale(float scale) {
  scaleX_ = scaleY_ = scale;
  transformChanged();
}
void Node::setScaleX(float scale) {
  scaleX_ = scale;
  transformChanged();
}
void Node::setScaleY(float scale) {
  scaleY_ = scale;
  transformChanged();
}
void Node::setRotation(float degrees) {
  rotation_ = degrees;
  transformChanged();
}
void Node::setVisible(bool visible) {
  // Without this return, setting the same value twice would count the child twice in the holder's
  // visibleChildren_, which visit relies on.
  if (visible == visible_) return;
  visible_ = visible;
  if (holder_) {
    if (visible) ++holder_->visibleChildren_;
    else --holder_->visibleChildren_;
  }
}

// This is the node's own content rectangle carried into the parent's space; children reaching
// beyond it are not included.
Rect Node::boundingBox() const {
  return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// position * rotation * scale * (-anchor): the anchor lands on the position, unless the anchor is
// ignored, in which case the origin does.
AffineTransform Node::nodeToParentTransform() const {
  if (!transformDirty_) return transform_;
  Point anchor = getAnchorPointInPoints();
  float x = position_.x, y = position_.y;
  // With position (100, 50), size 40x20 and anchor (0.5, 0.5), the anchor is (20, 10). At scale 1
  // without rotation the origin lands on (80, 40), or on (100, 50) when the anchor is ignored.
  // Scale and rotation still work about the anchor point in both cases.
  if (ignoreAnchor_) {
    x += anchor.x;
    y += anchor.y;
  }
  // The sign is turned so that positive degrees go clockwise where y points up: at 90, c is 0 and
  // s is -1, which sends (1, 0) to (0, -1).
  float radians = -rotation_ * static_cast<float>(M_PI) / 180.0f;
  float c = rotation_ == 0 ? 1.0f : std::cos(radians);
  float s = rotation_ == 0 ? 0.0f : std::sin(radians);
  if (anchor.x != 0 || anchor.y != 0) {
    x += c * -anchor.x * scaleX_ + -s * -anchor.y * scaleY_;
    y += s * -anchor.x * scaleX_ + c * -anchor.y * scaleY_;
  }
  AffineTransform t;
  t.a = c * scaleX_;
  t.b = s * scaleX_;
  t.c = -s * scaleY_;
  t.d = c * scaleY_;
  t.tx = x;
  t.ty = y;
  transform_ = t;
  transformDirty_ = false;
  return t;
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // The order matters: the node's own transform applies first, then each ancestor's, from the
  // nearest up to the root.
  for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
  return t;
}

Point Node::convertToNodeSpace(const Point& world) const { return worldToNodeTransform().apply(world); }
Point Node::convertToWorldSpace(const Point& local) const { return nodeToWorldTransform().apply(local); }
Point Node::convertToNodeSpaceAR(const Point& world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
Point Node::convertToWorldSpaceAR(const Point& local) const { return convertToWorldSpace(local + getAnchorPointInPoints()); }
Point Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }
Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const { return convertToNodeSpaceAR(touch->getLocation()); }

// ---- colour and opacity ----

void Node::setColor(const Color3B& color) {
  color_ = color;
  // White is the neutral parent colour: multiplying by 255 and dividing by 255 leaves the node's
  // own colour as it is.
  Color3B parentColor = parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::kWhite;
  updateDisplayedColor(parentColor);
}

void Node::setOpacity(uint8_t opacity) {
  opacity_ = opacity;
  uint8_t parentOpacity = parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255;
  updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  // The product is computed as int and is at most 255 * 255, so the result fits a byte. It rounds
  // down: 128 under a parent of 128 gives 16384 / 255 = 64.
  displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
  if (!cascadeOpacity_) return;
  for (Node* child : children()) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  displayedColor_ = Color3B(static_cast<uint8_t>(color_.r * parentColor.r / 255),
                            static_cast<uint8_t>(color_.g * parentColor.g / 255),
                            static_cast<uint8_t>(color_.b * parentColor.b / 255));
  if (!cascadeColor_) return;
  for (Node* child : children()) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool on) {
  cascadeOpacity_ = on;
  // Switching off passes 255 down, which takes this node's opacity back out of the children's
  // displayed values.
  for (Node* child : children()) child->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool on) {
  cascadeColor_ = on;
  for (Node* child : children()) child->updateDisplayedColor(on ? displayedColor_ : Color3B::kWhite);
}

// ---- tree ----

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag); }
void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
  if (!child) {
    log("Node::addChild: no child");
    return;
  }
  if (child->parent_) {
    log("Node::addChild: the child already has a parent");
    return;
  }
  if (child == this) return;
  child->retain();
  child->tag_ = tag;
  // The parent is set before insertChild, so childArrived already sees it.
  child->parent_ = this;
  insertChild(child, zOrder);
  if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
  if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
  // A parent already on stage will not get another onEnter for this child, so the child is brought
  // in here.
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

// The child gets a fresh arrival number each time, so it goes behind the siblings that share its z
// in the order and draws after them.
void Node::insertChild(Node* child, int zOrder) {
  child->zOrder_ = zOrder;
  child->arrival_ = ++g_arrival;
  // sortedChildren_ is the length of the sorted front part of children_. Adding z 1 to sorted 0,
  // 0, 1 keeps all four sorted; adding z 0 leaves the count at 3, and children() places the
  // newcomer later. This must be worked out before push_back changes back() and size().
  const bool last = sortedChildren_ == children_.size() && (children_.empty() || drawsBefore(children_.back(), child));
  children_.push_back(child);
  if (last) sortedChildren_ = children_.size();
  child->holder_ = this;
  if (child->visible_) ++visibleChildren_;
  if (watchesChildren_) childArrived(child);
}

namespace {
// A child with its drawing order beside it, so sorting thousands reads no child.
struct Keyed {
  int z;
  uint64_t arrival;
  Node* child;
  // This must stay the same order as drawsBefore, or the searches in findChild and children()
  // would miss.
  bool operator<(const Keyed& other) const { return z != other.z ? z < other.z : arrival < other.arrival; }
};
// From this many unsorted children on, one sort and merge replaces the separate searches.
constexpr size_t kKeyedSortFrom = 64;
}  // namespace

// The children are in drawing order, which no two share: a search finds a child's place.
const std::vector<Node*>& Node::children() const {
  // The order is restored on demand, so a run of addChild calls pays for it once.
  if (sortedChildren_ == children_.size()) return children_;
  if (children_.size() - sortedChildren_ < kKeyedSortFrom) {
    // A few late children go to their places by search: a long sorted run is not read through.
    for (size_t i = sortedChildren_; i < children_.size(); ++i) {
      const auto late = children_.begin() + static_cast<std::ptrdiff_t>(i);
      // upper_bound finds the first child that draws after the late one, and rotate moves the late
      // one in front of it: 0, 1, 2 with a late 1 becomes 0, 1, 1, 2. The sorted part then
      // includes it for the next round.
      std::rotate(std::upper_bound(children_.begin(), late, *late, drawsBefore), late, late + 1);
    }
  } else {
    std::vector<Keyed> keyed;
    keyed.reserve(children_.size());
    for (Node* child : children_) keyed.push_back({child->getZOrder(), child->arrivalOrder(), child});
    const auto tail = keyed.begin() + static_cast<std::ptrdiff_t>(sortedChildren_);
    // Only the tail is sorted, since the front part already is; inplace_merge needs both parts in
    // order.
    std::sort(tail, keyed.end());
    std::inplace_merge(keyed.begin(), tail, keyed.end());
    for (size_t i = 0; i < keyed.size(); ++i) children_[i] = keyed[i].child;
  }
  sortedChildren_ = children_.size();
  return children_;
}

std::vector<Node*>::iterator Node::findChild(Node* child) {
  children();
  auto at = std::lower_bound(children_.begin(), children_.end(), child, drawsBefore);
  // The binary search trusts the child's current z and arrival. If those do not lead to it, the
  // plain search below decides, and gives end() for a node that is not in the list.
  if (at != children_.end() && *at == child) return at;
  return std::find(children_.begin(), children_.end(), child);
}

void Node::eraseChild(std::vector<Node*>::iterator it) {
  Node* child = *it;
  children_.erase(it);
  sortedChildren_ = children_.size();  // found by findChild, which sorted them
  child->holder_ = nullptr;
  if (child->visible_) --visibleChildren_;
  if (watchesChildren_) childLeft(child);
}

Node* Node::getChildByTag(int tag) const {
  // Untagged children can carry kInvalidTag, so looking it up must not return one of them. For a
  // tag used twice, the first child in drawing order wins.
  if (tag == kInvalidTag) return nullptr;
  for (Node* child : children()) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

Array* Node::getChildren() {
  Array* snapshot = Array::createWithCapacity(getChildrenCount());
  for (Node* child : children()) snapshot->addObject(child);
  return snapshot;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
  // The exit and cleanup calls below can run code that drops other references, so the child is
  // held until this method returns.
  RefPtr<Node> keep = RefPtr<Node>::retain(child);
  if (running_ && child->running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // The place is looked up after those calls because they may have changed the list. If the child
  // is already gone, its parent reference has been dealt with and must not be released twice.
  auto it = findChild(child);
  if (it == children_.end()) return;  // removed meanwhile
  eraseChild(it);
  child->parent_ = nullptr;
  // This gives up the reference taken in addChild, at once or, during a walk, when the walk ends.
  releaseAfterWalk(child);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  Node* child = getChildByTag(tag);
  if (!child) {
    log("Node::removeChildByTag: no child with tag %d", tag);
    return;
  }
  removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  // A copy is needed because detachChild erases from children_ during the loop.
  std::vector<Node*> all = children();
  for (Node* child : all) {
    if (child->parent_ == this) detachChild(child, cleanup);
  }
}

void Node::reorderChild(Node* child, int zOrder) {
  auto it = findChild(child);
  if (it == children_.end()) return;
  // The child leaves the list before insertChild rewrites its z, because the search depends on the
  // old value. It neither exits nor enters the stage, and the parent's reference stays. Even an
  // unchanged z moves it behind its equals.
  eraseChild(it);
  insertChild(child, zOrder);
}

void Node::setZOrder(int zOrder) {
  if (parent_) parent_->reorderChild(this, zOrder);
  else zOrder_ = zOrder;
}

void Node::setUserObject(Ref* object) {
  if (object == userObject_) return;
  // Retaining first matters when the old object holds the last reference to the new one.
  if (object) object->retain();
  if (userObject_) userObject_->release();
  userObject_ = object;
}

void Node::setShaderProgram(ShaderProgram* program) {
  if (program == shaderProgram_) return;
  if (program) program->retain();
  if (shaderProgram_) shaderProgram_->release();
  shaderProgram_ = program;
}

// ---- life on the stage ----

namespace {
// The callbacks may add or remove children, so they run over a retained copy of the list, and a
// child that has left this parent by its turn is skipped.
template <class F>
void forEachChild(Node* node, const std::vector<Node*>& children, F f) {
  std::vector<RefPtr<Node>> snapshot = retainAll<Node>(children);
  for (const RefPtr<Node>& child : snapshot) {
    if (child->getParent() == node) f(child.get());
  }
}
}  // namespace

void Node::onEnter() {
  // Set first, so that a child added by a callback is entered by addChild; it is not in the
  // snapshot, and so is not entered twice.
  running_ = true;
  resumeSchedulerAndActions();
  forEachChild(this, children(), [](Node* c) { c->onEnter(); });
}

void Node::onEnterTransitionDidFinish() {
  forEachChild(this, children(), [](Node* c) { c->onEnterTransitionDidFinish(); });
}

void Node::onExit() {
  // Children leave before their parent, the reverse of onEnter. Timers and actions are paused, not
  // removed, so a node taken out without cleanup can go on with them when it enters again.
  forEachChild(this, children(), [](Node* c) { c->onExit(); });
  pauseSchedulerAndActions();
  running_ = false;
}

void Node::onExitTransitionDidStart() {
  forEachChild(this, children(), [](Node* c) { c->onExitTransitionDidStart(); });
}

void Node::cleanup() {
  // Unlike onExit this removes the timers and actions for good, here and down the subtree.
  stopAllActions();
  unscheduleAllSelectors();
  forEachChild(this, children(), [](Node* c) { c->cleanup(); });
}

// ---- drawing ----

void Node::visit() {
  // A hidden node hides its whole subtree, since the children are reached only from here.
  if (!visible_) return;
  const AffineTransform saved = RenderTexture::drawTransform();
  // The next line reads transform_ directly, so a stale cache must be refilled first.
  if (transformDirty_) nodeToParentTransform();
  RenderTexture::setDrawTransform(transform_.concat(saved));
  if (visibleChildren_ == 0) {
    draw();
  } else {
    ++g_walks;
    // Positions are kept as indexes because nested visits append to g_visiting and may reallocate
    // it, which would break iterators.
    const size_t first = g_visiting.size();
    if (watchesChildren_) {
      collectVisitedChildren(&g_visiting);
    } else {
      for (Node* child : children()) {
        if (child->visible_) g_visiting.push_back(child);
      }
    }
    const size_t end = g_visiting.size();
    size_t i = first;
    // The list is in drawing order, so children with negative z come first and draw beneath the
    // node: with z -1, 0 and 2 the order is -1, the node itself, 0, 2.
    for (; i < end && g_visiting[i]->zOrder_ < 0; ++i) g_visiting[i]->visit();
    draw();
    for (; i < end; ++i) g_visiting[i]->visit();
    // This level's entries go before endWalk, which may free the nodes they point to.
    g_visiting.resize(first);
    endWalk();
  }
  RenderTexture::setDrawTransform(saved);
}

void Node::collectVisitedChildren(std::vector<Node*>* out) {
  // Entries must be in drawing order, because visit splits the list at the first z that is not
  // negative.
  for (Node* child : children()) {
    if (child->visible_) out->push_back(child);
  }
}

// ---- timers ----

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }

void Node::scheduleUpdateWithPriority(int priority) { getScheduler()->scheduleUpdateForTarget(this, priority, !running_); }
void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdateForTarget(this); }

void Node::schedule(SEL_SCHEDULE selector, float interval) {
  schedule(selector, interval, Scheduler::kRepeatForever, 0.0f);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
  getScheduler()->scheduleSelector(selector, this, interval, repeat, delay, !running_);
}

// With interval 0 and repeat 0, the delay alone sets the time of the single call.
void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.0f, 0, delay); }
void Node::unschedule(SEL_SCHEDULE selector) { getScheduler()->unscheduleSelector(selector, this); }

void Node::unscheduleAllSelectors() {
  // There may be no scheduler, and then there are no timers to drop.
  if (Scheduler* s = Scheduler::existingInstance()) s->unscheduleAllForTarget(this);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const {
  return getScheduler()->isScheduled(selector, const_cast<Node*>(this));
}

void Node::pauseSchedulerAndActions() {
  getScheduler()->pauseTarget(this);
  getActionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
  getScheduler()->resumeTarget(this);
  getActionManager()->resumeTarget(this);
}

// ---- actions ----

ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  // The last argument is true while the node is off stage; onEnter later resumes its actions.
  getActionManager()->addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() {
  // As with timers, a missing manager means there is nothing to stop.
  if (ActionManager* m = ActionManager::existingInstance()) m->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, const_cast<Node*>(this)); }
unsigned Node::numberOfRunningActions() const {
  return getActionManager()->numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

}  // namespace engine
