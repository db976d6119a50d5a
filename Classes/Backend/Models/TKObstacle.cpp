// TKObstacle: the catalogue row of an obstacle.
#include "TKObstacle.h"

#include "TKVGObstacleItem.h"
#include "VGObject.h"

TKVGObstacleItem* TKObstacle::getMetaModel() const { return dynamic_cast<TKVGObstacleItem*>(getVGObject()); }
