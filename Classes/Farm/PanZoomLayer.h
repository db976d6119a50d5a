// PanZoomLayer: the farm's main layer kind, which turns the multi-touch stream into taps,
// long-press picks, object drags with edge scrolling, pans with a fling and pinch zoom within
// fixed limits. Decisions about objects go to the main controller.
#pragma once

#include <vector>

#include "GridPoint.h"
#include "TKFarmObjectIndex.h"
#include "platform/engine/Array.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

class TKUIObject;

// A frame walks only the farm objects whose position lies near the visible rectangle (found
// through an index of the children by place); each object still decides by its own culling.
class PanZoomLayer : public engine::Layer {
 public:
  static constexpr float kDefaultMaxScale = 1.55f;
  static constexpr float kScaleSlack = 0.05f;
  // Travel (screen points) below which a single touch is still a tap.
  static constexpr float kPanDistance = 70.0f;
  static constexpr int kHoldTicks = 5;
  static constexpr float kHoldInterval = 0.08f;
  static constexpr float kStepInterval = 0.02f;

  static PanZoomLayer* create();
  static PanZoomLayer* layer() { return create(); }
  ~PanZoomLayer() override;

  bool init() override;
  void update(float dt) override;
  void setScale(float scale) override;
  void onEnter() override;
  void onExit() override;

  void ccTouchesBegan(engine::TouchSet* touches, engine::Event* event) override;
  void ccTouchesMoved(engine::TouchSet* touches, engine::Event* event) override;
  void ccTouchesEnded(engine::TouchSet* touches, engine::Event* event) override;
  void ccTouchesCancelled(engine::TouchSet* touches, engine::Event* event) override;

  // Long-press tick (every 0.08 s), fling tick and drag tick with edge scrolling (every 0.02 s).
  void objectSelect(float dt = 0);
  void swipeEffect(float dt = 0);
  void moveLayerWithObjOnEdge(float dt = 0);

  bool getIsLayerMoving() const { return m_isLayerMoving; }
  void setIsLayerMoving(bool moving) { m_isLayerMoving = moving; }
  // World location of the current single touch; the zero point while none is tracked. The build
  // shop writes it while it drags a new object.
  const engine::Point& getLastTouchPoint() const { return m_lastTouchPoint; }
  void setLastTouchPoint(const engine::Point& point) { m_lastTouchPoint = point; }
  const engine::Point& getSwipeVelocity() const { return m_swipeVelocity; }

  // Back to the state after loading, at the game's scale factor.
  void resetDefaults();

  float maxScale() const { return m_maxScale; }
  void setMaxScale(float scale);
  float minScale() const { return m_minScale; }
  void setMinScale(float scale);
  float minPossibleScale() const { return m_minScale; }
  float rubberEffectRatio() const { return m_rubberEffectRatio; }
  void setRubberEffectRatio(float ratio) { m_rubberEffectRatio = ratio; }
  void setPanBoundsRect(const engine::Rect& rect) { m_panBoundsRect = rect; }
  // With empty pan bounds there is nothing to recover.
  void recoverPositionAndScale() {}

  virtual float getmaxTouchDistanceToClick() { return m_maxTouchDistanceToClick; }
  virtual void setmaxTouchDistanceToClick(float v) { m_maxTouchDistanceToClick = v; }
  virtual engine::Array* gettouches() { return m_touches.get(); }
  virtual void settouches(engine::Array* touches);
  virtual float gettouchDistance() { return m_touchDistance; }
  virtual void settouchDistance(float v) { m_touchDistance = v; }
  virtual float getminSpeed() { return m_minSpeed; }
  virtual void setminSpeed(float v) { m_minSpeed = v; }
  virtual float getmaxSpeed() { return m_maxSpeed; }
  virtual void setmaxSpeed(float v) { m_maxSpeed = v; }
  virtual float gettopFrameMargin() { return m_topFrameMargin; }
  virtual void settopFrameMargin(float v) { m_topFrameMargin = v; }
  virtual float getbottomFrameMargin() { return m_bottomFrameMargin; }
  virtual void setbottomFrameMargin(float v) { m_bottomFrameMargin = v; }
  virtual float getleftFrameMargin() { return m_leftFrameMargin; }
  virtual void setleftFrameMargin(float v) { m_leftFrameMargin = v; }
  virtual float getrightFrameMargin() { return m_rightFrameMargin; }
  virtual void setrightFrameMargin(float v) { m_rightFrameMargin = v; }
  virtual engine::Scheduler* getscheduler() { return m_scheduler; }
  virtual void setscheduler(engine::Scheduler* scheduler) { m_scheduler = scheduler; }
  virtual float getrubberEffectRecoveryTime() { return m_rubberEffectRecoveryTime; }
  virtual void setrubberEffectRecoveryTime(float v) { m_rubberEffectRecoveryTime = v; }

 // A farm object's culling size changed: queries widen to cover it.
  void farmObjectResized(TKUIObject* object);
  // The rectangle (layer space) in which a farm object's position may lie and any of it show, by
  // the objects' own culling rule and their largest size.
  engine::Rect visibleObjectArea() const;
  const TKFarmObjectIndex& objectIndex() const { return m_objects; }
  // Room for this many more children, before a farm's objects arrive.
  void reserveChildren(size_t more) { m_objects.reserve(m_objects.size() + more); }

 protected:
  // The farm's entry tasks, run when the layer enters the scene.
  virtual void runEntryTasks() {}

  void childArrived(engine::Node* child) override;
  void childLeft(engine::Node* child) override;
  void childTransformChanged(engine::Node* child) override;
  void collectVisitedChildren(std::vector<engine::Node*>* out) override;

 private:
  static float chooseMinScale(const engine::Size& window);
  // The position kept inside the farm's limits at the given scale.
  engine::Point clampPosition(engine::Point position, float scale) const;
  void forgetTouchedObject(bool resetState);
  void singleTouchMoved(engine::Touch* touch);
  void pinchMoved();
  void startTimer(engine::SEL_SCHEDULE selector, float interval);

  float m_maxTouchDistanceToClick = 315;
  engine::RefPtr<engine::Array> m_touches;
  float m_touchDistance = 0;
  float m_minSpeed = 100;
  float m_maxSpeed = 1000;
  float m_topFrameMargin = 100;
  float m_bottomFrameMargin = 100;
  float m_leftFrameMargin = 100;
  float m_rightFrameMargin = 100;
  engine::Scheduler* m_scheduler = nullptr;  // the director's, which outlives every layer
  float m_rubberEffectRecoveryTime = 0.2f;
  float m_maxScale = kDefaultMaxScale;
  float m_minScale = 0.85f;
  float m_rubberEffectRatio = 0;
  engine::Rect m_panBoundsRect;
  engine::Size m_windowSize{960, 640};
  engine::Point m_lastTouchPoint;
  engine::Point m_swipeVelocity;
  bool m_moved = false;
  bool m_touchesEnded = false;
  bool m_multiTouch = false;
  bool m_firstMoveSeen = false;
  int m_holdTicks = 0;
  bool m_isLayerMoving = false;
  TKFarmObjectIndex m_objects;
};
