// TKRacoon: the raccoon of the daily-login card game. Here so far: the node the layout reader makes
// (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "Classes/Farm/GridPoint.h"
#include "platform/engine/Layer.h"

class TKRacoon : public engine::Layer {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKRacoon* create();
  bool init() override;
  // Whether the tap (in world space) lands on the raccoon; the card game it opens is not built
  // yet.
  bool handleSingleTouchEvent(GridPoint point, const engine::Point& touch);
};
