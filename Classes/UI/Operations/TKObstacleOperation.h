// TKObstacleOperation: a removal tool of an obstacle (axe, dynamite). Obstacles are hit by their
// drawn shape, and only the selected one acts: it checks and takes the tool itself. After the
// first contact the icon rides in the farm scene; when the finger lifts the window closes.
#pragma once

#include <string>

#include "TKOperation.h"

class TKObstacleOperation : public TKOperation {
 public:
  // A new icon with one reference owned by the caller.
  static TKObstacleOperation* spriteWithImage(const std::string& path);

  bool hasActed() const { return m_acted; }
  void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void handleCollision(engine::Touch* touch) override;
  void handleTouchEnd(engine::Touch* touch) override;

 private:
  bool m_acted = false;
};
