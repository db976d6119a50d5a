// TKDecorationOperationController: a tapped decoration offers the basket.
#pragma once

#include "TKOperationController.h"

class TKDecorationOperationController : public TKOperationController {
 public:
  KWMap* getOperationItems();

 private:
  void populateOperations();
};
