// TKDecorationOperation: the basket offered on decorations. It asks the decoration nothing: once
// it reaches a decoration it leaves the window for the farm scene, and when the finger lifts the
// window closes.
#pragma once

#include <string>

#include "TKActingOperation.h"

class TKDecorationOperation : public TKActingOperation {
 public:
  // A new icon with one reference owned by the caller.
  static TKDecorationOperation* spriteWithImage(const std::string& path);

  void handleCollision(engine::Touch* touch) override;
  void handleTouchEnd(engine::Touch* touch) override;
};
