// TKObstacle: the model of an obstacle (rock, cactus) standing on the farm. Here so far: its
// catalogue row, which the farm registry reads to count rocks and cacti; not built yet: its own
// server keys, type, picture path and JSON form.
#pragma once

#include <string>

#include "TKObject.h"

class TKVGObstacleItem;

class TKObstacle : public TKObject {
 public:
  TKObstacle() = default;
  TKObstacle(const std::string& clientId, GridPoint location, const std::string& storeKey, tk_kObjectType objectType)
      : TKObject(clientId, location, storeKey, objectType) {}

  // The obstacle's catalogue row (lent), or null when the catalogue has no row for its key.
  TKVGObstacleItem* getMetaModel() const;
};
