// TKDecorationOperationController: the basket of a decoration.
#include "TKDecorationOperationController.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

// Offers one fixed item, the basket image under the collect key, by filling a fresh input map and
// passing it to writeInputs; the selected decoration is not consulted.
KWMap* TKDecorationOperationController::getOperationItems() {
  populateOperations();
  return getOperationItemsMap();
}

void TKDecorationOperationController::populateOperations() {
  KWRef<KWMap> inputs = KWMakeRef<KWMap>();
  addInput(inputs.get(), TKItemKey::kCollect, "basket.png");
  writeInputs(inputs.get());
}
