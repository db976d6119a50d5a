// TKWalkCharacterUI: a character walking on the farm layer along paths of grid points: in along
// its coming path, on to its destination, out along its going path, re-sorted on the isometric
// map every frame while it walks. Subclasses (visitors, the postman) decide what happens at the
// destination, at the path points and on a tap; the figure is a TKWalkAnimationUI child.
#pragma once

#include "Classes/Backend/Models/TKWalkModel.h"
#include "Classes/Farm/GridPoint.h"
#include "Classes/Farm/TKFarmDepth.h"
#include "Classes/UI/PopUpFramework/TKLayer.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

class TKWalkAnimationUI;

enum tk_kNPCVisitorsState {
  kNPCVisitorsStateStanding = 0,
  kNPCVisitorsStateWalking = 1,
};

class TKWalkCharacterUI : public TKLayer {
 public:
  static constexpr double kDefaultWalkingSpeed = 300.0;
  // The going path's points are taken this many layer points to the right.
  static constexpr float kGoingPathShiftX = 55;

  // No model, speed 300, no paths.
  TKWalkCharacterUI() = default;
  // Retains the model; the speed and the paths come from setPaths.
  explicit TKWalkCharacterUI(TKWalkModel* model);
  bool init() override { return TKLayer::init(); }

  // Arrays of TKVGPathPoints (both retained). A speed of 0 or below, or not a number, walks at
  // 300 and is logged: it would make every move last for ever.
  void setPaths(KWArray* goingPath, KWArray* comingPath, double walkingSpeed);
  // Walk the rest of the path from the path index, one move per point.
  void moveOnComingPath();
  void moveOnGoingPath();
  // Seconds from the current position to the point, and between two points: the distance over
  // a third of the walking speed.
  float calculateRequiredTime(const engine::Point& point) const;
  float calculateTime(const engine::Point& from, const engine::Point& to) const;

  tk_kNPCVisitorsState getNpcVisitorState() const { return m_state; }
  void setNpcVisitorState(tk_kNPCVisitorsState state) { m_state = state; }
  int getPathIndex() const { return m_pathIndex; }
  // The paths setPaths gave, or none.
  KWArray* getGoingPath() const { return m_goingPath.get(); }
  KWArray* getComingPath() const { return m_comingPath.get(); }
  bool isWalkingIn() const { return m_walkingIn; }
  bool isWalkingOut() const { return m_walkingOut; }
  double getWalkingSpeed() const { return m_walkingSpeed; }
  // The figure, a child the subclass adds; watched.
  TKWalkAnimationUI* getFigure() const { return m_figure.get(); }
  void setFigure(TKWalkAnimationUI* figure);

  TKObject* getobjectModel() override { return m_model.get(); }
  // Nothing relies on the base's type; the subclasses answer theirs.
  int getObjectType() override { return kObjectTypeNone; }
  void resourceNeededCallback(bool, int) override {}

  // The figure was tapped.
  virtual void handleTouch() {}
  // After each point of the going and the coming path (the path index is already advanced).
  virtual void goingPathCallback() {}
  virtual void comingPathCallback() {}
  virtual void reachedAtdestination() {}
  // At the end of the going path: off the parent, with cleanup.
  virtual void leavingFarmCallback();
  // At the end of the coming path.
  virtual void moveToDestination() { reachedAtdestination(); }

  // While walking, the z-order on the farm layer follows the cell under the walker.
  void visit() override;

 private:
  // The next move along the path, or false when the path is done.
  bool moveAlong(KWArray* path, bool goingOut);
  void updateDepth();

  bool m_walkingIn = false;
  bool m_walkingOut = false;
  int m_pathIndex = 0;
  KWRef<KWArray> m_goingPath;
  double m_walkingSpeed = kDefaultWalkingSpeed;
  KWRef<KWArray> m_comingPath;
  engine::WeakPtr<TKWalkAnimationUI> m_figure;
  tk_kNPCVisitorsState m_state = kNPCVisitorsStateStanding;
  KWRef<TKWalkModel> m_model;
};
