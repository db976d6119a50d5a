// TKDecorationOperation: the basket offered on decorations. It asks the decoration nothing: once
// it reaches a decoration it leaves the window for the farm scene, and when the finger lifts the
// window closes.
#pragma once

#include <string>

#include "TKOperation.h"

class TKDecorationOperation : public TKOperation {
 public:

  // A new icon with one reference owned by the caller.
  static TKDecorationOperation* spriteWithImage(const std::string& path);

  bool hasActed() const { return m_acted; }
  void handleCollision(engine::Touch* touch) override;
  void handleTouchEnd(engine::Touch* touch) override;

 private:
  bool m_acted = false;
};
