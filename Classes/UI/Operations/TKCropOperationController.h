// TKCropOperationController: what a tapped plow patch offers: the crops the player may plant on
// an empty patch, the crop cutter on a grown crop, or the growing crop's timer.
#pragma once

#include "TKOperationController.h"

class TKPllowPatch;

class TKCropOperationController : public TKOperationController {
 public:
  // The map for the selected patch, or null when none is selected.
  KWMap* getOperationItems();

 private:
  void populateIdleInputItems();
  void populateFilledInputItems();
  void populateTimer(TKPllowPatch* patch);
};
