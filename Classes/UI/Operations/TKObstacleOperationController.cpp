// TKObstacleOperationController: the removal tool of an obstacle.
#include "TKObstacleOperationController.h"

#include <string>

#include "KWMap.h"
#include "KWRef.h"
#include "ObstacleOperation.h"
#include "TKObject.h"
#include "TKUIObject.h"
#include "TKUtil.h"
#include "TKVGObstacleItem.h"
#include "VGObject.h"

KWMap* TKObstacleOperationController::getOperationItems() {
  populateInputOperations();
  return getOperationItemsMap();
}

void TKObstacleOperationController::populateInputOperations() {
  TKUIObject* object = selectedObject();
  TKObject* model = object ? object->getobjectModel() : nullptr;
  auto* row = model ? dynamic_cast<TKVGObstacleItem*>(VGObject::getObjectForKey(model->getStoreKey())) : nullptr;
  ObstacleOperation* removal = row ? row->getOperations() : nullptr;
  if (!removal) return;
  const std::string tool = removal->getKey();
  KWRef<KWMap> inputs = KWMakeRef<KWMap>();
  addInput(inputs.get(), tool, TKUtil::getThumnailImagePath(tool));
  writeInputs(inputs.get());
}
