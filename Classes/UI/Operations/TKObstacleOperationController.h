// TKObstacleOperationController: a tapped obstacle offers the tool that removes it.
#pragma once

#include "TKOperationController.h"

class TKObstacleOperationController : public TKOperationController {
 public:
  // Null when no obstacle is selected or its row names no removal.
  KWMap* getOperationItems();

 private:
  void populateInputOperations();
};
