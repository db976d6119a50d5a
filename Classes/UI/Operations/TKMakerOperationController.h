// TKMakerOperationController: what a tapped maker offers. A tap first collects a finished
// product; a built maker offers its recipes and the timer of the product in production; a maker
// under construction shows the construction timer, and a tap once that time is over completes it.
#pragma once

#include "TKOperationController.h"

class TKUIMaker;

class TKMakerOperationController : public TKOperationController {
 public:
  // refresh: the window repopulates itself; then nothing is collected, played or completed.
  // Null when the tap collected, completed or ended a construction, or no maker is selected.
  KWMap* getOperationItems(bool refresh);

 private:
  void populateConstructionTimer(TKUIMaker* maker);
  void populateIdleInputItems(TKUIMaker* maker);
  void populateTimer(TKUIMaker* maker);
};
