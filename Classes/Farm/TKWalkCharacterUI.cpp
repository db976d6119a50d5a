// TKWalkCharacterUI: walking the paths, the time of a move and the depth while walking.
#include "TKWalkCharacterUI.h"

#include <cmath>

#include "Classes/Catalogue/FarmObjects/TKVGPathPoints.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/UIAnimation/TKWalkAnimationUI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/TMXLayer.h"

// Walks a character point by point: each leg is one timed move, followed by a callback that runs
// the subclass hook and asks for the next leg, until the path index passes the last point. The
// coming and the going path share that index, so only one may run at a time, and the end of either
// sets it back to 0. Meanwhile visit keeps the z-order in step with the cell underfoot.
TKWalkCharacterUI::TKWalkCharacterUI(TKWalkModel* model) : m_model(KWRef<TKWalkModel>::retain(model)) {}

void TKWalkCharacterUI::setFigure(TKWalkAnimationUI* figure) { m_figure = figure; }

void TKWalkCharacterUI::setPaths(KWArray* goingPath, KWArray* comingPath, double walkingSpeed) {
  m_goingPath = KWRef<KWArray>::retain(goingPath);
  m_comingPath = KWRef<KWArray>::retain(comingPath);
  if (!(walkingSpeed > 0)) {
    KWLog::log("\n LOG: TKWalkCharacterUI:: walking speed %f is not above 0, walking at %f", walkingSpeed,
               kDefaultWalkingSpeed);
    walkingSpeed = kDefaultWalkingSpeed;
  }
  m_walkingSpeed = walkingSpeed;
}

float TKWalkCharacterUI::calculateTime(const engine::Point& from, const engine::Point& to) const {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  // At the default speed of 300 this is 100 points a second, so a distance of 250 takes 2.5
  // seconds.
  return distance / static_cast<float>(m_walkingSpeed / 3.0);
}

float TKWalkCharacterUI::calculateRequiredTime(const engine::Point& point) const {
  return calculateTime(getPosition(), point);
}

bool TKWalkCharacterUI::moveAlong(KWArray* path, bool goingOut) {
  if (!path || m_pathIndex >= path->count()) return false;
  auto* point = dynamic_cast<TKVGPathPoints*>(path->getValueAtIndex(m_pathIndex));
  ++m_pathIndex;
  // Nothing here sets the state back to standing at the end of a path; that is left to
  // setNpcVisitorState.
  m_state = kNPCVisitorsStateWalking;
  engine::Point target = Settings::getPositionAt(point);
  if (goingOut) target.x += kGoingPathShiftX;
  // The callback may end this walker's life (a subclass leaving the farm): it lives until both
  // steps have returned.
  auto next = [this, goingOut] {
    engine::RefPtr<TKWalkCharacterUI> self = engine::RefPtr<TKWalkCharacterUI>::retain(this);
    if (goingOut) {
      goingPathCallback();
      moveOnGoingPath();
    } else {
      comingPathCallback();
      moveOnComingPath();
    }
  };
  runAction(engine::Sequence::createWithTwoActions(engine::MoveTo::create(calculateRequiredTime(target), target),
                                                   engine::CallFunc::create(next)));
  return true;
}

void TKWalkCharacterUI::moveOnComingPath() {
  m_walkingIn = true;
  if (moveAlong(m_comingPath.get(), false)) return;
  m_walkingIn = false;
  // Reset before the destination handler runs, so that a going path started from there begins at
  // its first point.
  m_pathIndex = 0;
  moveToDestination();
}

void TKWalkCharacterUI::moveOnGoingPath() {
  m_walkingOut = true;
  if (moveAlong(m_goingPath.get(), true)) return;
  m_walkingOut = false;
  m_pathIndex = 0;
  // Called last, as the default takes the walker off its parent; an empty or missing going path
  // gets here at once.
  leavingFarmCallback();
}

void TKWalkCharacterUI::leavingFarmCallback() { removeFromParentAndCleanup(true); }

void TKWalkCharacterUI::updateDepth() {
  TKMainController* controller = TKMainController::getMainController();
  engine::TMXLayer* tiles = controller ? controller->getBackgroundTMXLayer() : nullptr;
  engine::Node* parent = getParent();
  if (!tiles || !parent) return;
  GridPoint cell = Settings::getPointAt(getPosition(), tiles->getMapTileSize(), tiles->getLayerSize());
  if (m_walkingOut) cell.y += 1;
  const int z = farmDepthAt(cell);
  if (z != getZOrder()) parent->reorderChild(this, z);
}

void TKWalkCharacterUI::visit() {
  if (m_state == kNPCVisitorsStateWalking) updateDepth();
  TKLayer::visit();
}
