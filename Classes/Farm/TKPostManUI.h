// TKPostManUI: the walking postman who brings the gift box being delivered. He walks in along the
// road from beyond the farm, turns at (34, 16) towards the orders board, stops one cell left of
// the box's point and puts the package down; the figure (TKPostMan) then has the box placed and
// sends him back out along the road. At the end he tells the gift manager and leaves the farm
// layer. One postman serves one delivery; the gift manager makes and holds him.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKWalkCharacterUI.h"
#include "platform/engine/Ref.h"

class TKPostMan;

class TKPostManUI : public TKWalkCharacterUI {
 public:
  // At the box he steps this far from where he stopped.
  static constexpr float kPutDownShiftX = 18;
  static constexpr float kPutDownShiftY = -22;
  // After the second point of either path the road turns and he faces left.
  static constexpr int kTurnPathIndex = 2;
  // The road: in to (20, 16), out from beside the orders board.
  static constexpr GridPoint kComingPath[] = {{34, 57}, {34, 16}, {20, 16}};
  static constexpr GridPoint kGoingPath[] = {{19, 14}, {36, 14}, {36, 63}};

  // Paths built for the box being delivered now; standing at the first coming point
  // (autoreleased).
  static TKPostManUI* create();
  bool init() override;

  // The coming path, ending one cell left of the gift manager's box when there is one, and the
  // going path.
  void createPaths();
  // Makes the figure, joins the farm layer and walks in.
  void startComingAnimation();

  void comingPathCallback() override;
  void goingPathCallback() override;
  // Faces right, plays "PutPackageDown" and steps by (+18, -22).
  void reachedAtdestination() override;
  // Tells the gift manager, then leaves the farm layer.
  void leavingFarmCallback() override;

  TKPostMan* getPostMan() const { return m_postMan.get(); }
  KWArray* getComingPathPoints() const { return m_comingPathPoints.get(); }
  KWArray* getGoingPathPoints() const { return m_goingPathPoints.get(); }

 private:
  void faceLeftAtTurn();

  KWRef<KWArray> m_comingPathPoints;
  KWRef<KWArray> m_goingPathPoints;
  // A child of this walker.
  engine::WeakPtr<TKPostMan> m_postMan;
};
