// TKUIExpansionBorder: the farm sprite of one border stone around locked land, showing one of
// eight stone pictures picked at random.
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
  TKUIExpansionBorder(TKObject* model, const engine::Point& position);

  // Width widened by two thirds (0.667), height as the picture's.
  engine::Size getObjContentSize() override;

  // Keeps the side and shows "stone_<n>.png" with n drawn from 0 to 7; a picture that does not
  // load leaves the image as it was.
  void setRandomBorderImage(tk_kExpansionBorder type);
  // Takes the stone off its parent (no animation is played).
  void addExplodAnimation(bool animate, GridPoint location, GridSize size);
  // Removes the child and, when no explosion is pending any more, the stone itself.
  void explodeAnimCallback(engine::Node* child);

  tk_kExpansionBorder getExpansionBorderType() const { return m_borderType; }
  int getCountdown() const { return m_countdown; }

 private:
  tk_kExpansionBorder m_borderType = kExpansionBorder3;
  int m_countdown = 0;
};
