// TKMoleMineOperationController: a tapped mole mine shows the timer of its current run.
#pragma once

#include "TKOperationController.h"

class TKMoleMineOperationController : public TKOperationController {
 public:
  // Null when no mine is selected.
  KWMap* getOperationItems();

 private:
  void populateTimer();
};
