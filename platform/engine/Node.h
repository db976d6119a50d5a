// The scene graph's node: transform, children ordered by z then arrival, running state, and the
// node's share of the scheduler and the action manager (paused while the node is not running).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace engine {

class Action;
class Array;
class Touch;
class Scheduler;
class ActionManager;
class ShaderProgram;

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  Node();
  ~Node() override;
  static Node* create();
  virtual bool init() { return true; }

  // ---- geometry ----
  virtual void setPosition(const Point& position);
  void setPosition(float x, float y) { setPosition(Point(x, y)); }
  const Point& getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(Point(x, position_.y)); }
  void setPositionY(float y) { setPosition(Point(position_.x, y)); }
  virtual void setAnchorPoint(const Point& anchor);
  const Point& getAnchorPoint() const { return anchor_; }
  Point getAnchorPointInPoints() const;
  // When set, the position places the node's origin rather than its anchor (layers, scenes).
  virtual void ignoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }
  virtual void setScale(float scale);
  // scale x (the two are equal unless set apart).
  float getScale() const { return scaleX_; }
  virtual void setScaleX(float scale);
  virtual void setScaleY(float scale);
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, clockwise.
  virtual void setRotation(float degrees);
  float getRotation() const { return rotation_; }
  virtual void setVisible(bool visible);
  bool isVisible() const { return visible_; }
  // (0, 0, content size) through the node-to-parent transform.
  Rect boundingBox() const;
  Rect getBoundingBox() const { return boundingBox(); }

  // ---- colour and opacity ----
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return color_; }
  const Color3B& getDisplayedColor() const { return displayedColor_; }
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return opacity_; }
  uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
  // A cascading node multiplies its children's displayed opacity or colour by its own.
  void setCascadeOpacityEnabled(bool on);
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool on);
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);
  virtual void updateDisplayedColor(const Color3B& parentColor);

  // ---- tree ----
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int zOrder);
  virtual void addChild(Node* child, int zOrder, int tag);
  Node* getChildByTag(int tag) const;
  // A snapshot of the children in drawing order (autoreleased, never null): changing the tree
  // while walking it is safe.
  Array* getChildren();
  unsigned getChildrenCount() const { return static_cast<unsigned>(children_.size()); }
  Node* getParent() const { return parent_; }
  void setParent(Node* parent) { parent_ = parent; }
  void removeFromParent() { removeFromParentAndCleanup(true); }
  virtual void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  virtual void reorderChild(Node* child, int zOrder);
  virtual void setZOrder(int zOrder);
  int getZOrder() const { return zOrder_; }
  // Order among siblings of equal z: later additions and reorders draw later.
  uint64_t arrivalOrder() const { return arrival_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  // The user object is retained; user data is a plain pointer.
  void setUserObject(Ref* object);
  Ref* getUserObject() const { return userObject_; }
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }

  // The program the node is drawn with (recorded; retained).
  void setShaderProgram(ShaderProgram* program);
  ShaderProgram* getShaderProgram() const { return shaderProgram_; }

  // ---- life on the stage ----
  bool isRunning() const { return running_; }
  // The node first, then its children.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  // The children first, then the node.
  virtual void onExit();
  virtual void onExitTransitionDidStart();
  // Stops actions and timers of the node and of its children.
  virtual void cleanup();

  // ---- drawing (headless: visit walks the tree, draw paints into a render texture) ----
  virtual void visit();
  virtual void draw() {}

  // ---- transforms ----
  AffineTransform nodeToParentTransform() const;
  AffineTransform parentToNodeTransform() const { return nodeToParentTransform().invert(); }
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().invert(); }
  Point convertToNodeSpace(const Point& world) const;
  Point convertToWorldSpace(const Point& local) const;
  // Relative to the anchor point.
  Point convertToNodeSpaceAR(const Point& world) const;
  Point convertToWorldSpaceAR(const Point& local) const;
  Point convertTouchToNodeSpace(const Touch* touch) const;
  Point convertTouchToNodeSpaceAR(const Touch* touch) const;

  // ---- timers ----
  Scheduler* getScheduler() const;
  void scheduleUpdate() { scheduleUpdateWithPriority(0); }
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  void schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f); }
  void schedule(SEL_SCHEDULE selector, float interval);
  void schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay);
  void scheduleOnce(SEL_SCHEDULE selector, float delay);
  void unschedule(SEL_SCHEDULE selector);
  void unscheduleAllSelectors();
  bool isScheduled(SEL_SCHEDULE selector) const;
  void pauseSchedulerAndActions();
  void resumeSchedulerAndActions();

  // ---- actions ----
  ActionManager* getActionManager() const;
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  unsigned numberOfRunningActions() const;

 protected:
  void insertChild(Node* child, int zOrder);
  void detachChild(Node* child, bool cleanup);
  // Every change to a member the node-to-parent transform reads (position, anchor, content size,
  // scale, rotation, ignoring the anchor) calls this, so the cached transform is made again.
  void transformChanged() {
    transformDirty_ = true;
    if (holder_ && holder_->watchesChildren_) holder_->childTransformChanged(this);
  }

  // A node that keeps its own account of where its children are (an index by place) turns this
  // on: it then hears of every child that arrives (also on a reorder), leaves (also on a
  // reorder) or changes its transform, and chooses the children a frame walks.
  void setWatchesChildren(bool on) { watchesChildren_ = on; }
  virtual void childArrived(Node* /*child*/) {}
  virtual void childLeft(Node* /*child*/) {}
  virtual void childTransformChanged(Node* /*child*/) {}
  // Appends the children this frame walks, all of them this node's, in drawing order; hidden ones
  // may be among them. Only a watching node is asked; the default is every visible child.
  virtual void collectVisitedChildren(std::vector<Node*>* out);

  Point position_;
  Point anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool visible_ = true;
  bool ignoreAnchor_ = false;
  bool running_ = false;
  int zOrder_ = 0;
  int tag_ = kInvalidTag;
  uint64_t arrival_ = 0;
  Node* parent_ = nullptr;
  // The children in drawing order, (z, arrival): children that arrived out of that order since
  // the last read are merged in first.
  const std::vector<Node*>& children() const;
  Ref* userObject_ = nullptr;
  void* userData_ = nullptr;
  ShaderProgram* shaderProgram_ = nullptr;
  Color3B color_, displayedColor_;
  uint8_t opacity_ = 255, displayedOpacity_ = 255;
  bool cascadeOpacity_ = false, cascadeColor_ = false;

 private:
  friend class ActionManager;
  // Set once the action manager has an entry for the node; most nodes never run an action.
  bool knownToActions_ = false;
  // Retained. The first sortedChildren_ are in drawing order; a child that arrives out of order is
  // appended after them, so adding thousands costs no move of the others, and children() merges.
  mutable std::vector<Node*> children_;
  mutable size_t sortedChildren_ = 0;
  // Where child is in children_, or the end.
  std::vector<Node*>::iterator findChild(Node* child);
  // Takes child out of children_ at it, keeping the count of visible children.
  void eraseChild(std::vector<Node*>::iterator it);

  mutable AffineTransform transform_;  // node to parent, valid unless transformDirty_
  mutable bool transformDirty_ = true;
  // Children whose visible_ is set; a frame walks no children when it is 0.
  unsigned visibleChildren_ = 0;
  bool watchesChildren_ = false;
  // The node whose children_ holds this one (and counts it among its visible children).
  Node* holder_ = nullptr;
};

}  // namespace engine
