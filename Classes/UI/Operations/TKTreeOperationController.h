// TKTreeOperationController: what a tapped fruit tree offers: the basket when fruit is ready, the
// growth timer while it grows, and the removal tool with a help icon once it has withered.
#pragma once

#include "TKOperationController.h"

class TKTrees;

class TKTreeOperationController : public TKOperationController {
 public:
  // Null when no tree is selected.
  KWMap* getOperationItems();

 private:
  void populateFullyGrownItems();
  void populateTimer(TKTrees* tree);
  void populateWitheredItems(TKTrees* tree);
};
