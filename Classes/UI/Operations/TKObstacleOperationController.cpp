// TKObstacleOperationController: the removal tool of an obstacle.
#include "TKObstacleOperationController.h"

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Catalogue/FarmObjects/ObstacleOperation.h"
#include "Classes/Backend/Models/TKObject.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/FarmObjects/TKVGObstacleItem.h"
#include "virtual_goods/catalogue/VGObject.h"

// Walks from the selected object to its model, from the model's store key to the catalogue row,
// and from the row to its removal operation, whose key becomes the single input. A missing link
// ends the walk.
KWMap* TKObstacleOperationController::getOperationItems() {
  populateInputOperations();
  return getOperationItemsMap();
}

void TKObstacleOperationController::populateInputOperations() {
  TKUIObject* object = selectedObject();
  TKObject* model = object ? object->getobjectModel() : nullptr;
  auto* row = model ? dynamic_cast<TKVGObstacleItem*>(VGObject::getObjectForKey(model->getStoreKey())) : nullptr;
  ObstacleOperation* removal = row ? row->getOperations() : nullptr;
  // Leaving before writeInputs matters: the items map is created on the first write, so a
  // controller that has written nothing answers null rather than a map with empty inputs.
  if (!removal) return;
  const std::string tool = removal->getKey();
  KWRef<KWMap> inputs = KWMakeRef<KWMap>();
  addInput(inputs.get(), tool, TKUtil::getThumnailImagePath(tool));
  writeInputs(inputs.get());
}
