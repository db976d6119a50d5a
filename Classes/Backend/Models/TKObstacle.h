// TKObstacle: the model of an obstacle (rock, cactus) standing on the farm: its catalogue row, the
// tool that clears it, its picture path, its type and the booking of its removal.
#pragma once

#include <string>

#include "TKObject.h"
#include "platform/engine/Types.h"

class TKVGObstacleItem;

class TKObstacle : public TKObject {
 public:
  TKObstacle() { setObjectType(kObjectTypeObstacle); }
  TKObstacle(const std::string& clientId, GridPoint location, const std::string& storeKey, tk_kObjectType objectType)
      : TKObject(clientId, location, storeKey, objectType) {}

  // The item's thumbnail path, kept after the first call; the orientation is not used.
  engine::String* getImagesPath(tk_kObjectOrientation orientation) override;
  // The same path as a plain text.
  std::string getImagePath(tk_kObjectOrientation orientation) override;
  // The base text, closed.
  std::string getAsJSON() override;

  // The obstacle's catalogue row (lent), or null when the catalogue has no row for its key.
  TKVGObstacleItem* getMetaModel() const;
  // The item key of the tool that clears it; empty without a row or tool.
  std::string getToolKey() const;
  // Books the tool's completion experience and files the obstacle's removal; true.
  bool removeObstacle(const engine::Point& point);
};
