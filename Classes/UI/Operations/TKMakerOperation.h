// TKMakerOperation: a recipe of a maker. It has no stock badge and tests nothing while it moves;
// where the finger lifts decides: over the selected maker or inside the window's recipe panel
// the recipe is queued, anywhere else it goes back to its slot.
#pragma once

#include <string>

#include "TKOperation.h"

class TKMakerOperation : public TKOperation {
 public:
  // A new icon with one reference owned by the caller.
  static TKMakerOperation* spriteWithImage(const std::string& path);

  bool shouldShowCount() override { return false; }
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void handleTouchEnd(engine::Touch* touch) override;
};
