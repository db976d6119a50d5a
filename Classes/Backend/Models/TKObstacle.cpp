// TKObstacle: the catalogue row, tool and removal of an obstacle.
#include "TKObstacle.h"

#include "Classes/Backend/Models/TKModelJson.h"

#include "Classes/Catalogue/FarmObjects/ObstacleOperation.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Catalogue/FarmObjects/TKVGObstacleItem.h"
#include "Classes/Catalogue/Goods/TKVGStorageOperationProduct.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/engine/String.h"

// Draws an obstacle's answers from its catalogue row, found through the base class and narrowed by
// a cast, so a key whose row is of another kind counts as having none. The tool key leads from
// that row to the tool's own row, and removal uses it to book experience before the delta manager
// is told.
TKVGObstacleItem* TKObstacle::getMetaModel() const { return dynamic_cast<TKVGObstacleItem*>(getVGObject()); }

engine::String* TKObstacle::getImagesPath(tk_kObjectOrientation orientation) {
  return engine::String::create(getImagePath(orientation));
}

// The item's thumbnail: the row's picture, none without a row.
std::string TKObstacle::getImagePath(tk_kObjectOrientation) { return getVGObject() ? getRowPicturePath() : std::string(); }

std::string TKObstacle::getAsJSON() {
  TKModelJson json;
  writeJSONMembers(json);
  return json.close();
}

std::string TKObstacle::getToolKey() const {
  TKVGObstacleItem* row = getMetaModel();
  ObstacleOperation* tool = row ? row->getOperations() : nullptr;
  return tool ? tool->getKey() : std::string();
}

bool TKObstacle::removeObstacle(const engine::Point&) {
  // When the cast gives null, only the experience is left out; the removal is still filed.
  auto* toolRow = dynamic_cast<TKVGStorageOperationProduct*>(VGObject::getObjectForKey(getToolKey()));
  if (toolRow) TKLevelController::sharedTKLevelController()->updateUserExperience(toolRow->getCompletionXp());
  // The change is filed under the obstacle type whatever type the object has stored.
  TKDeltaManager::sharedDeltaManager()->removeObject(this, kObjectTypeObstacle);
  return true;
}
