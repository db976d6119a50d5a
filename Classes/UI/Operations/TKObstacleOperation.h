// TKObstacleOperation: a removal tool of an obstacle (axe, dynamite). Obstacles are hit by their
// drawn shape, and only the selected one acts: it checks and takes the tool itself. After the
// first contact the icon rides in the farm scene; when the finger lifts the window closes.
#pragma once

#include <string>

#include "TKActingOperation.h"

class TKObstacleOperation : public TKActingOperation {
 public:
  // A new icon with one reference owned by the caller.
  static TKObstacleOperation* spriteWithImage(const std::string& path);

  void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void handleCollision(engine::Touch* touch) override;
};
