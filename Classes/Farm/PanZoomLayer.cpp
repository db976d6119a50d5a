// PanZoomLayer: gestures, zoom limits and the three timers (long press, fling, edge drag).
#include "PanZoomLayer.h"

#include <cmath>
#include <limits>

#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "GridSize.h"
#include "HelloWorld.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/GameState/TKGameState.h"
#include "TKGridController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/GameState/TKUser.h"
#include "TKUIObject.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/Array.h"
#include "platform/engine/Director.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TMXLayer.h"
#include "platform/engine/Touch.h"

namespace {

// Turns raw touches into taps, panning, flinging, pinch zoom and the dragging of farm objects, and
// picks which children are walked for drawing. Fingers are tracked in m_touches: touch-down may
// start the hold timer, moves pan, pinch or carry an object, and the end of the touch becomes a
// tap, a drop or a fling. The flags m_moved, m_multiTouch and m_touchesEnded carry the gesture's
// outcome from one callback to the next. Pans, flings and pinches pass through clampPosition, and
// zooms through setScale, which keep the farm within its edges and scale limits.
const engine::Point kZeroPoint(0, 0);

bool isAndroid() { return engine::Director::getInstance()->getTargetPlatform() == engine::TargetPlatform::kAndroid; }

bool isVisiting() {
  TKGameState* state = TKGameState::sharedGameState();
  return state && state->getGameMode() == kGameModeVisitingNeighbour;
}

// Without a player there is no tutorial to follow.
bool isTutorialActive() {
  TKGameState* state = TKGameState::sharedGameState();
  TKTutorialManager* tutorial = state ? state->getTutorialManager() : nullptr;
  // True also means that the state and its user exist; ccTouchesMoved relies on this when it reads
  // the tutorial step unchecked.
  return tutorial && state->getUser() && tutorial->isTutorialActive();
}

engine::TMXLayer* backgroundLayer(TKMainController* controller) {
  return controller ? controller->getBackgroundTMXLayer() : nullptr;
}

engine::Touch* touchAt(engine::Array* touches, unsigned index) {
  return touches ? static_cast<engine::Touch*>(touches->objectAtIndex(index)) : nullptr;
}

}  // namespace

PanZoomLayer* PanZoomLayer::create() { return engine::createAutoreleased<PanZoomLayer>(); }

PanZoomLayer::~PanZoomLayer() {
  // Watching is switched off while m_objects still exists, since the base class is torn down after
  // this class's members.
  setWatchesChildren(false);
  m_touches.reset();
}

// On Android the widths are tested from the widest down and the first match wins: 1280 misses 1300
// and gets 0.625, 720 falls through to 0.85. Elsewhere sizes must match exactly, so 640 by 1136
// gets 0.625 through its height and an unlisted size gets 0.7.
float PanZoomLayer::chooseMinScale(const engine::Size& window) {
  const float w = window.width, h = window.height;
  if (isAndroid()) {
    if (w >= 2000) return 0.7f;
    if (w >= 1800) return 0.6f;
    if (w >= 1300) return 0.6f;
    if (w >= 1000) return 0.625f;
    if (w >= 800) return 0.75f;
    return 0.85f;
  }
  if (w == 480 || h == 568 || w == 960 || h == 1136 || w == 1024) return 0.625f;
  return 0.7f;
}

bool PanZoomLayer::init() {
  if (!engine::Layer::init()) return false;
  // Switched on before a subclass adds children in its own init, so that HelloWorld's tile map is
  // reported to the index too.
  setWatchesChildren(true);
  setTouchEnabled(true);
  setTouchMode(engine::TouchMode::kAllAtOnce);
  settouches(engine::Array::createWithCapacity(10));
  m_windowSize = engine::Director::getInstance()->getWinSize();
  m_minScale = chooseMinScale(m_windowSize);
  return true;
}

void PanZoomLayer::settouches(engine::Array* touches) {
  if (touches == m_touches.get()) return;
  m_touches = engine::RefPtr<engine::Array>::retain(touches);
}

// With empty pan bounds and the sheet mode there is nothing to do per frame.
void PanZoomLayer::update(float) {}

// The limits are widened by kScaleSlack at both ends, so the scale can come to rest slightly
// outside them. Callers that need the real result must read getScale() afterwards, as pinchMoved
// does.
void PanZoomLayer::setScale(float scale) {
  const double lo = static_cast<double>(m_minScale) - kScaleSlack;
  const double hi = static_cast<double>(m_maxScale) + kScaleSlack;
  double value = scale;
  if (value < lo) value = lo;
  if (value > hi) value = hi;
  engine::Layer::setScale(static_cast<float>(value));
}

void PanZoomLayer::setMaxScale(float scale) {
  // The limit is stored first because setScale clamps against it. With a minimum below both
  // values, a scale of 1.4 drops to a new maximum of 1.2, while 0.9 stays.
  m_maxScale = scale;
  setScale(std::fmin(getScale(), scale));
}

void PanZoomLayer::setMinScale(float scale) {
  m_minScale = scale;
  setScale(std::fmax(getScale(), scale));
}

void PanZoomLayer::resetDefaults() {
  m_moved = false;
  m_multiTouch = false;
  m_lastTouchPoint = kZeroPoint;
  // A new list forgets fingers that are still down: their later moves find a count of zero and
  // neither pan nor zoom.
  settouches(engine::Array::createWithCapacity(10));
  m_touchDistance = 0;
  m_maxTouchDistanceToClick = 315;
  m_isLayerMoving = false;
  KWLog::log("\n LOG: PanZoomLayer:: reset to defaults");
  setScale(TKUtil::getScaleFactor());
}

void PanZoomLayer::onEnter() {
  engine::Layer::onEnter();
  scheduleUpdate();
  runEntryTasks();
}

void PanZoomLayer::onExit() {
  // Ends a hold, fling or edge scroll under way along with the frame update, which onEnter
  // schedules again.
  engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
  engine::Layer::onExit();
}

// ---- the index of farm objects ----

namespace {
// Animals follow their pen's visibility, not the window: they are walked every frame.
TKUIObject* placedObject(engine::Node* child) {
  auto* object = dynamic_cast<TKUIObject*>(child);
  return object && object->getObjectType() != kObjectTypeAnimal ? object : nullptr;
}
}  // namespace

// Sorts a new child into one of two groups: placed objects are indexed with their culling size,
// while the rest, animals and the tile map included, are collected whatever the visible area.
void PanZoomLayer::childArrived(engine::Node* child) {
  if (TKUIObject* object = placedObject(child)) {
    m_objects.addPlaced(child, object->getObjContentSize());
  } else {
    m_objects.addAlways(child);
  }
}

void PanZoomLayer::childLeft(engine::Node* child) { m_objects.remove(child); }

void PanZoomLayer::childTransformChanged(engine::Node* child) {
  // The static cast rests on isPlaced: childArrived adds as placed only what passed the dynamic
  // cast.
  if (m_objects.isPlaced(child)) m_objects.moved(child, static_cast<TKUIObject*>(child)->getObjContentSize());
}

void PanZoomLayer::farmObjectResized(TKUIObject* object) {
  if (object && m_objects.isPlaced(object)) m_objects.extentChanged(object->getObjContentSize());
}

// TKUIObject::visit skips an object at world point w with culling size (cw, ch) on a farm of
// scale (sx, sy) when w.x + cw sx / 2 < 0, w.x > 1.2 width + cw (sx - 1) / 2, w.y + ch sy < 0 or
// w.y > height. With the largest size this bounds every object that may show, taken back into
// layer space through the layer's transform (a point of slack against rounding).
engine::Rect PanZoomLayer::visibleObjectArea() const {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Size& largest = m_objects.largestExtent();
  const float sx = std::fabs(getScaleX()), sy = std::fabs(getScaleY());
  const float slack = 1;
  // With a 1000 by 600 window, a largest size of 200 by 100 and scale 0.5, the area runs from -51
  // to 1201 across and from -51 to 601 upwards. Below scale 1 the right-hand term would be
  // negative and pull the bound in for large objects, but smaller ones show further right, so it
  // is held at zero.
  const float left = -largest.width * 0.5f * sx - slack;
  const float right = window.width * 1.2f + largest.width * 0.5f * std::fmax(sx - 1, 0.0f) + slack;
  const float bottom = -largest.height * sy - slack, top = window.height + slack;
  const engine::AffineTransform toLayer = worldToNodeTransform();
  const engine::Point corners[] = {toLayer.apply(engine::Point(left, bottom)), toLayer.apply(engine::Point(right, bottom)),
                                   toLayer.apply(engine::Point(left, top)), toLayer.apply(engine::Point(right, top))};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  // All four corners count, because the transform may turn or flip the area; the result is the
  // upright box around them.
  for (const engine::Point& corner : corners) {
    x0 = std::fmin(x0, corner.x);
    x1 = std::fmax(x1, corner.x);
    y0 = std::fmin(y0, corner.y);
    y1 = std::fmax(y1, corner.y);
  }
  return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

// The objects cull against the main controller's layer: another layer, such as one made on its
// own, walks all of its children.
void PanZoomLayer::collectVisitedChildren(std::vector<engine::Node*>* out) {
  TKMainController* controller = TKMainController::getMainController();
  engine::Node* farm = controller ? controller->getMainLayer() : nullptr;
  // With no controller or no main layer the test fails, and this layer is treated as the farm
  // itself.
  if (farm && farm != this) {
    engine::Layer::collectVisitedChildren(out);
    return;
  }
  m_objects.collect(visibleObjectArea(), out);
}

void PanZoomLayer::startTimer(engine::SEL_SCHEDULE selector, float interval) {
  // A running timer is left alone, so repeated touch events don't restart its interval.
  if (!isScheduled(selector)) schedule(selector, interval);
}

engine::Point PanZoomLayer::clampPosition(engine::Point position, float scale) const {
  engine::TMXLayer* tmx = backgroundLayer(TKMainController::getMainController());
  if (!tmx) return position;
  const engine::Size& layerSize = tmx->getLayerSize();
  const engine::Size& tileSize = tmx->getMapTileSize();
  const float left = Settings::getLeftEdgePositionOfLayer(layerSize, tileSize, scale);
  const float right = Settings::getRightEdgePositionOfLayer(layerSize, tileSize, scale);
  const float top = Settings::getTopEdgePositionOfLayer(layerSize, tileSize, scale);
  const float bottom = Settings::getBottomEdgePositionOfLayer(layerSize, tileSize, scale);
  // Here left is the largest x allowed and right the smallest: with left 0 and right -500, an x of
  // 40 becomes 0 and -620 becomes -500. For y, top is the smallest value and bottom the largest.
  if (position.x > left) {
    position.x = left;
  } else if (position.x < right) {
    position.x = right;
  }
  if (position.y < top) {
    position.y = top;
  } else if (position.y > bottom) {
    position.y = bottom;
  }
  return position;
}

// A move or pinch passes true to put the object back into its placed state; the end of a touch
// passes false and leaves the state as it is. The state has to be set before the controller lets
// go of the pointer.
void PanZoomLayer::forgetTouchedObject(bool resetState) {
  TKMainController* controller = TKMainController::getMainController();
  if (!controller || !controller->getTouchedObject()) return;
  if (resetState) controller->getTouchedObject()->setObjectTouchState(kObjectTouchStatePlaced);
  controller->hideSelectionBar();
  controller->setTouchedObject(nullptr);
}

// ---- touches ----

void PanZoomLayer::ccTouchesBegan(engine::TouchSet* touches, engine::Event*) {
  // A second finger comes through here as well, so the first finger's distance, velocity and moved
  // flag start afresh.
  m_moved = false;
  m_touchesEnded = false;
  m_isLayerMoving = false;
  m_swipeVelocity = kZeroPoint;
  m_touchDistance = 0;
  for (engine::Touch* touch : *touches) {
    if (!m_touches->containsObject(touch)) m_touches->addObject(touch);
  }
  // The zero point stands for "no touch point"; moveLayerWithObjOnEdge does nothing while it is
  // set.
  m_lastTouchPoint = kZeroPoint;

  TKMainController* controller = TKMainController::getMainController();
  engine::Touch* first = touchAt(m_touches.get(), 0);
  if (!first) return;
  const GridPoint p = Settings::getTileModelPointOnTouch(first, backgroundLayer(controller));
  const engine::Point location = first->getLocation();

  if (m_touches->count() == 1) {
    m_multiTouch = false;
    // Returning here keeps the hold timer, which picks objects up, from starting on a neighbour's
    // farm.
    if (isVisiting()) return;
    m_holdTicks = 0;
    if (controller) {
      // singleTouchMoved reads this flag to choose between carrying an object and panning. A
      // completed hold sets it as well.
      controller->setIsObjectDragging(controller->isObjectDraggingMode(p, location));
      if (isTutorialActive()) return;
      if (!controller->getMovingObject()) startTimer(ENGINE_SCHEDULE_SEL(PanZoomLayer::objectSelect), kHoldInterval);
    }
  } else {
    m_multiTouch = true;
  }
  m_firstMoveSeen = false;
}

void PanZoomLayer::objectSelect(float) {
  TKMainController* controller = TKMainController::getMainController();
  engine::Touch* first = touchAt(m_touches.get(), 0);
  // The hold timer stops itself here: an object already in motion, a pan, a lifted finger or an
  // empty list each end the hold.
  if (!controller || controller->getMovingObject() || m_moved || m_touchesEnded || !first) {
    unschedule(ENGINE_SCHEDULE_SEL(PanZoomLayer::objectSelect));
    return;
  }
  const GridPoint p = Settings::getTileModelPointOnTouch(first, backgroundLayer(controller));
  const engine::Point location = first->getLocation();
  ++m_holdTicks;

  // If no movable object is found, control falls to the end of the method, so a hold on empty
  // ground stops at its first tick.
  if (!controller->getTouchedObject()) {
    TKGridController* grid = controller->getGridController();
    TKUIObject* found = grid ? grid->findObjectInGridTouchWindowNearModelPointAndTouchPoint(p, location) : nullptr;
    if (found && found->getIsMovable()) {
      found->setObjectTouchState(kObjectTouchStateHeld);
      controller->setTouchedObject(found);
    }
  }
  TKUIObject* touched = controller->getTouchedObject();
  if (touched && touched->getIsMovable()) {
    controller->updateSelectionBar(static_cast<float>(m_holdTicks * 100 / kHoldTicks), location);
    // Until the last tick this return keeps the timer alive. At kHoldTicks the bar has reached
    // 100, the object is selected, and control falls through to hide the bar and stop the timer.
    if (m_holdTicks < kHoldTicks) return;
    controller->objectSelectTouchEventAtModelPoint(p, location);
    controller->setIsObjectDragging(true);
  }
  controller->hideSelectionBar();
  unschedule(ENGINE_SCHEDULE_SEL(PanZoomLayer::objectSelect));
}

void PanZoomLayer::ccTouchesMoved(engine::TouchSet*, engine::Event*) {
  // Tutorial step 22 holds the farm still.
  if (isTutorialActive() && TKGameState::sharedGameState()->getUser()->getTutorialStep() == kTutorialStepTruckArrival) return;
  // Worked out anew on each move, so a finger left over from a pinch counts as a single touch
  // again once it moves.
  m_multiTouch = m_touches->count() > 1;
  // The first move after the flag was cleared is swallowed: its delta is neither panned nor added
  // to m_touchDistance.
  if (!m_firstMoveSeen) {
    m_firstMoveSeen = true;
    return;
  }
  if (m_touches->count() == 1) {
    singleTouchMoved(touchAt(m_touches.get(), 0));
  } else if (m_touches->count() > 1) {
    pinchMoved();
  }
  m_firstMoveSeen = true;
}

void PanZoomLayer::singleTouchMoved(engine::Touch* touch) {
  const engine::Point cur = touch->getLocation();
  const engine::Point prev = touch->getPreviousLocation();
  const engine::Point delta = cur - prev;
  m_lastTouchPoint = cur;
  // This is the length of the path, not the distance from the start: 6 points right and 6 back add
  // 12.
  m_touchDistance += cur.getDistance(prev);

  const bool android = isAndroid();
  if (m_touchDistance < kPanDistance) {
    m_swipeVelocity += delta;
    m_swipeVelocity = m_swipeVelocity * (android ? 0.2f : 0.1f);
    // On Android m_moved stays false until the path reaches kPanDistance, so a small wobble still
    // ends as a tap. Other platforms go on and pan at once.
    if (android) return;
  }
  m_moved = true;
  TKMainController* controller = TKMainController::getMainController();
  if (controller && !controller->getMovingObject()) forgetTouchedObject(true);

  // While an object is carried the farm doesn't follow the finger. The timer started here takes
  // over, giving the controller the cell under m_lastTouchPoint and scrolling when the touch is
  // near an edge.
  if (controller && controller->getIsObjectDragging()) {
    if (!m_isLayerMoving) {
      m_isLayerMoving = true;
      startTimer(ENGINE_SCHEDULE_SEL(PanZoomLayer::moveLayerWithObjOnEdge), kStepInterval);
    }
    return;
  }
  m_swipeVelocity += delta * 2;
  // A decaying sum of recent deltas that feeds the fling. At a steady 10 points a move it nears 80
  // on Android, as (80 + 20) * 0.8 = 80, and about 13.3 elsewhere.
  m_swipeVelocity = m_swipeVelocity * (android ? 0.8f : 0.4f);
  setPosition(clampPosition(getPosition() + delta, getScale()));
}

void PanZoomLayer::pinchMoved() {
  TKMainController* controller = TKMainController::getMainController();
  forgetTouchedObject(true);
  // An object in motion is settled before the farm changes scale under it.
  if (controller && controller->getMovingObject()) controller->confirmMove();

  engine::Touch* t1 = touchAt(m_touches.get(), 0);
  engine::Touch* t2 = touchAt(m_touches.get(), 1);
  // All four points are converted before the scale changes, so they share one transform and their
  // distances can be compared.
  const engine::Point c1 = convertToNodeSpace(t1->getLocation());
  const engine::Point c2 = convertToNodeSpace(t2->getLocation());
  const engine::Point q1 = convertToNodeSpace(t1->getPreviousLocation());
  const engine::Point q2 = convertToNodeSpace(t2->getPreviousLocation());
  m_lastTouchPoint = t1->getLocation();
  const engine::Point mid = (c1 + c2) / 2;
  const float d = c1.getDistance(c2);
  const float e = q1.getDistance(q2);
  // Adding to infinity leaves it infinite, so the finger that remains after a pinch is past
  // kPanDistance and pans without a new threshold.
  m_touchDistance = std::numeric_limits<float>::infinity();
  // Fingers that started on one point give no ratio to zoom by.
  if (!(e > 0)) return;

  // The factor strengthens the finger ratio a little: from scale 1, a spread from 100 to 110 asks
  // for 1.012 * 1.1 = 1.1132.
  const float factor = d > e ? 1.012f : 0.988f;
  const float oldScale = getScale();
  setScale(oldScale * factor * d / e);
  const float newScale = getScale();
  // At a limit the clamp can leave the scale unchanged, and then the position must stay too.
  if (newScale == oldScale) return;
  const engine::Point& anchor = getAnchorPoint();
  const engine::Size& size = getContentSize();
  const float change = newScale - oldScale;
  engine::Point position = getPosition();
  // Scaling works about the anchor, so the point between the fingers would drift. With width 1000,
  // anchor 0.5, mid.x 700 and a change of 0.1 it drifts (700 - 500) * 0.1 = 20 to the right, which
  // is taken off the position.
  position -= engine::Point((mid.x - anchor.x * size.width) * change, (mid.y - anchor.y * size.height) * change);
  setPosition(clampPosition(position, newScale));
}

namespace {
// Where a dragged object in an edge zone of the layer scrolls it: the stepped position on each
// axis whose zone holds the touch.
struct EdgeStep {
  bool hasX = true;
  bool hasY = true;
  float x = 0;
  float y = 0;
};

EdgeStep edgeStep(PanZoomLayer* layer, GridSize size, const engine::Size& tile, const engine::Point& touch) {
  // A footprint outside 1 to 10 cells counts as one cell.
  const float w = (size.width >= 1 && size.width <= 10) ? static_cast<float>(size.width) : 1.0f;
  const float h = (size.height >= 1 && size.height <= 10) ? static_cast<float>(size.height) : 1.0f;
  // With tiles of 100 by 50, a 2 by 2 object gives 300 by 100 and a 4 by 4 object 400 by 140. The
  // side zones use half of the width each.
  const float zoneWidth = (w < 3 ? w + 1 : w) * tile.width;
  const float zoneHeight = (h < 3 ? h : h - 1.2f) * tile.height;

  const engine::Size& content = layer->getContentSize();
  const float cw = content.width, ch = content.height;
  const engine::Rect leftZone(0, 0, zoneWidth / 2, ch);
  const engine::Rect rightZone(cw - zoneWidth / 2, 0, zoneWidth / 2, ch);
  const engine::Rect bottomZone(0, 0, cw, zoneHeight);
  const engine::Rect topZone(0, ch - zoneHeight, cw, zoneHeight);

  const float s = layer->getScale();
  // The step grows with the zoom: scale 0.75 gives 7 by 4.5 and scale 1.5 gives 10.5 by 6.75.
  const float k = s > 1 ? s - 1 : s - 0.75f;
  const float stepX = 7 * k + 7;
  const float stepY = 4.5f * k + 4.5f;

  const engine::Point position = layer->getPosition();
  EdgeStep step;
  step.x = position.x;
  step.y = position.y;
  // The farm moves against the touch, so a touch at the right edge brings in what lies further
  // right. Where zones overlap, right wins over left and top over bottom.
  if (rightZone.containsPoint(touch)) {
    step.x = position.x - stepX;
  } else if (leftZone.containsPoint(touch)) {
    step.x = position.x + stepX;
  } else {
    step.hasX = false;
  }
  if (topZone.containsPoint(touch)) {
    step.y = position.y - stepY;
  } else if (bottomZone.containsPoint(touch)) {
    step.y = position.y + stepY;
  } else {
    step.hasY = false;
  }

  return step;
}

}  // namespace

void PanZoomLayer::moveLayerWithObjOnEdge(float) {
  TKMainController* controller = TKMainController::getMainController();
  if (!controller) return;
  // The step works on the controller's main layer, which need not be this one, and so reads that
  // layer's touch point and flags.
  PanZoomLayer* layer = controller->getMainLayer();
  TKUIObject* moving = controller->getMovingObject();
  engine::TMXLayer* tmx = backgroundLayer(controller);
  if (!layer || !moving || !tmx || layer->m_lastTouchPoint == kZeroPoint) return;

  const engine::Size& tile = tmx->getMapTileSize();
  const GridPoint p = Settings::getPointAt(tmx->convertToNodeSpace(layer->m_lastTouchPoint), tile, tmx->getLayerSize());
  controller->applyCurrentActionOnTouchesMovedAtModelPoint(p);
  // The object may have been dropped by that call.
  moving = controller->getMovingObject();
  if (!moving) return;

  const engine::Point position = layer->getPosition();
  const EdgeStep step = edgeStep(layer, moving->getObjectSize(), tile, layer->m_lastTouchPoint);
  const bool hasX = step.hasX, hasY = step.hasY;
  const float x = step.x, y = step.y;

  if (!layer->m_isLayerMoving) return;
  engine::Point next = position;
  // A diagonal step is halved: from (100, 100) towards (90, 107) it lands on (95, 103.5). If the
  // diagonal is refused, y alone and then x alone is tried at full length, so the farm can still
  // slide along an edge.
  if (hasX && hasY && Settings::canMainLayerMoveToPoint(engine::Point(x, y))) {
    next = engine::Point(position.x + (x - position.x) / 2, position.y + (y - position.y) / 2);
  } else if (hasY && Settings::canMainLayerMoveToPoint(engine::Point(position.x, y))) {
    next.y = y;
  } else if (hasX && Settings::canMainLayerMoveToPoint(engine::Point(x, position.y))) {
    next.x = x;
  }
  if (!(next == layer->getPosition())) layer->setPosition(next);
}

void PanZoomLayer::ccTouchesEnded(engine::TouchSet* touches, engine::Event*) {
  m_lastTouchPoint = kZeroPoint;
  unschedule(ENGINE_SCHEDULE_SEL(PanZoomLayer::moveLayerWithObjOnEdge));
  m_touchesEnded = true;

  // Held across the removal below, since the list may own the last reference and the tap still
  // needs the touch's location.
  engine::RefPtr<engine::Touch> first = engine::RefPtr<engine::Touch>::retain(touchAt(m_touches.get(), 0));
  for (engine::Touch* touch : *touches) m_touches->removeObject(touch);
  if (!first) m_touchDistance = 0;
  if (m_touches->count() == 0) recoverPositionAndScale();

  TKMainController* controller = TKMainController::getMainController();
  forgetTouchedObject(false);
  if (!controller) return;

  // Two or more fingers remain, so the pinch goes on and nothing is tapped, dropped or flung.
  if (m_touches->count() >= 2) {
    m_moved = false;
    return;
  }
  engine::TMXLayer* tmx = backgroundLayer(controller);
  if (!m_multiTouch && !m_moved) {
    if (!first) return;
    const GridPoint p = Settings::getTileModelPointOnTouch(first.get(), tmx);
    controller->singleTouchEventAtModelPoint(p, first->getLocation());
    return;
  }
  // pinchMoved doesn't set m_moved, so a pinch without any pan ends here, with neither tap nor
  // fling.
  if (!m_moved) return;
  if (TKUIObject* moving = controller->getMovingObject()) {
    // The drop cell comes from the object's own position, not from the finger; without a
    // background layer it is "no point".
    const GridPoint p = tmx ? Settings::getPointAt(moving->getPosition(), tmx->getMapTileSize(), tmx->getLayerSize())
                            : makeGridPoint(-1, -1);
    // A true answer ends the gesture here, so dropping an object doesn't also fling the farm.
    if (controller->applyCurrentActionOnTouchesEndAfterMoveAtModelPoint(p, false)) return;
  }
  startTimer(ENGINE_SCHEDULE_SEL(PanZoomLayer::swipeEffect), kStepInterval);
  m_moved = false;
}

void PanZoomLayer::swipeEffect(float) {
  // From a velocity of 80 the first tick leaves about 71.7 and moves the farm about 14.3 points;
  // the fling stops after 31 ticks, once both axes are below 3. A new touch zeroes the velocity,
  // so the next tick ends the fling.
  m_swipeVelocity = m_swipeVelocity / 1.115f;
  setPosition(clampPosition(getPosition() + m_swipeVelocity * 0.2f, getScale()));
  if (std::fabs(m_swipeVelocity.x) < 3 && std::fabs(m_swipeVelocity.y) < 3) {
    unschedule(ENGINE_SCHEDULE_SEL(PanZoomLayer::swipeEffect));
  }
}

// A cancelled touch causes no tap, drop or fling. The hold timer isn't stopped here, but once the
// list is empty its next tick finds no first touch and unschedules itself.
void PanZoomLayer::ccTouchesCancelled(engine::TouchSet* touches, engine::Event*) {
  m_lastTouchPoint = kZeroPoint;
  unschedule(ENGINE_SCHEDULE_SEL(PanZoomLayer::moveLayerWithObjOnEdge));
  for (engine::Touch* touch : *touches) m_touches->removeObject(touch);
  if (m_touches->count() == 0) m_touchDistance = 0;
}
