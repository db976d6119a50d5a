// TKUIStorage: the farm sprite of the barn or the silo. A tap plays the tap sound at once; the
// bounce that follows opens the barn or silo popup when it ends.
#pragma once

#include "Classes/Farm/TKUIObject.h"

class TKUIStorage : public TKUIObject {
 public:
  static constexpr float kBubbleTime = 0.09f;
  static constexpr float kBubbleScale = 1.1f;

  TKUIStorage(TKObject* model, const engine::Point& position) : TKUIObject(model, position, kFarmDepthPlaced) {}

  void resourceNeededCallback(bool, int) override {}
  bool handelClickOnObject() override;
  void applyBubbleEffect() override;
  // The bounce has ended: the barn (6) or silo (7) popup opens.
  void bubbleEffectCallback();
};
