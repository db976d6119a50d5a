// TKUIExpansionBorder: the farm sprite of a border stone around locked land. Here so far: the base
// sprite with the placed objects' drawing order, the side of the ring it belongs to and its
// removal; its stone pictures and the explosion's effect are not built yet.
#pragma once

#include "GridPoint.h"
#include "GridSize.h"
#include "TKUIObject.h"

// The side of the ring a stone belongs to.
enum tk_kExpansionBorder {
  kExpansionBorderNone = 0,
  kExpansionBorder1 = 1,
  kExpansionBorder2 = 2,
  kExpansionBorder3 = 3,
  kExpansionBorder4 = 4,
};

class TKUIExpansionBorder : public TKUIObject {
 public:
  TKUIExpansionBorder(TKObject* model, const engine::Point& position) : TKUIObject(model, position, kPlacedExtraZ) {}

  // Records the stone's side; its random stone picture is not built yet.
  void setRandomBorderImage(tk_kExpansionBorder side) { m_side = side; }
  tk_kExpansionBorder getBorderSide() const { return m_side; }
  // Stops the stone's scheduled work and takes it off the farm; the explosion is not built yet.
  void addExplodAnimation(bool, GridPoint, GridSize) {
    unscheduleAllSelectors();
    removeFromParentAndCleanup(true);
  }

 private:
  tk_kExpansionBorder m_side = kExpansionBorderNone;
};
