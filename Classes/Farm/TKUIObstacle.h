// TKUIObstacle: the farm sprite of an obstacle: its "obstacle.ccbi" node with the idle, tap and
// removal timelines, the tool rules of a dropped tool, the tools committed to running removals,
// the end of a removal (tool consumed, experience, the obstacle off the grid and the farm) and
// the tap polygon.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKToolReservation.h"
#include "TKUIObject.h"
#include "platform/engine/Ref.h"

class TKObstacle;
class TKObstacleUI;
class TKPolygon;

class TKUIObstacle : public TKUIObject {
 public:
  static constexpr int kStateStanding = 1;
  static constexpr int kStateRemoving = 2;

  TKUIObstacle(TKObject* model, const engine::Point& position);
  ~TKUIObstacle() override;
  bool takeTapFirst() override { return m_currentState == kStateRemoving; }
  void openOnTap(const engine::Point& touch) override { openAttributeWindowOnTap(touch); }

  bool getIsMovable() override { return false; }
  bool getIsDeletable() override { return false; }
  bool getIsRotatable() override { return false; }
  void resourceNeededCallback(bool bought, int gemsPaid) override;
  bool handelClickOnObject() override;

  using TKUIObject::handleCollisionOnObject;
  // A tool dropped on the obstacle (empty: a retry without a dragged icon): 2 when the removal
  // started, 1 for the wrong tool, a missing tool or an obstacle already being removed.
  int handleCollisionOnObject(const std::string& toolKey);
  // Commits one tool and starts the removal.
  bool removeObstacle();
  // The end of a timeline of the obstacle's node; "remove" ends the removal.
  void completedAnimationSequenceNamed(const std::string& name);

  // Replaces the plain image with the animation node.
  void displayObstacle();
  void genratePolygon();
  // The hit polygon where the obstacle stands, made at the first ask.
  TKPolygon* getPolygonShap() const;
  // Plays "normal" once and cancels its own schedule.
  void startNormalAnimation(float dt = 0);
  TKObstacleUI* getAnimationNode() const { return m_animationNode.get(); }

  int getCurrentState() const { return m_currentState; }
  TKObstacle* getObstacle() const;

  // Tools committed to removals whose animation has not ended: the axe and dynamite counters of
  // the game state; 0 and nothing for other keys.
  static int getConsumedToolCountForKey(const std::string& key);
  static void updateConsumedToolCountForKey(const std::string& key, int delta);

 private:
  bool isAnimatable() const;
  void releaseAnimationNode();

  std::string m_resourceFolder;
  engine::RefPtr<TKObstacleUI> m_animationNode;
  KWRef<TKPolygon> m_polygon;
  mutable bool m_polygonWanted = true;
  int m_currentState = kStateStanding;
  // The tool this removal holds back from storage until its animation ends.
  TKToolReservation m_reservedTool;
};
