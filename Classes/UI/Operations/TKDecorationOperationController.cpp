// TKDecorationOperationController: the basket of a decoration.
#include "TKDecorationOperationController.h"

#include "KWMap.h"
#include "KWRef.h"

KWMap* TKDecorationOperationController::getOperationItems() {
  populateOperations();
  return getOperationItemsMap();
}

void TKDecorationOperationController::populateOperations() {
  KWRef<KWMap> inputs = KWMakeRef<KWMap>();
  addInput(inputs.get(), kCollectKey, "basket.png");
  writeInputs(inputs.get());
}
