// TKUIObjectFactory: the one place that maps an object type to its model class and its farm
// sprite class: the sprite of a loaded model, or model and sprite together for an item the
// player has just taken from the build shop.
#pragma once

#include <string>

#include "Classes/Common/TKObjectTypes.h"
#include "GridPoint.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Types.h"

class TKObject;
class TKUIObject;
class VGObject;

class TKUIObjectFactory {
 public:
  TKUIObjectFactory() = delete;

  // Model and sprite for a bought catalogue item at the grid point; the caller owns the sprite.
  // Type 27 is built as a decoration of type 3.
  static TKUIObject* createObject(VGObject* item, GridPoint point, const engine::Point& position, tk_kObjectType type);
  // The sprite of a model at its cell of the tile layer; the caller owns it.
  static TKUIObject* createUIObjectFromModelR(TKObject* model, engine::TMXLayer* layer);
  // The sprite class of the type around the model; the caller owns it.
  static TKUIObject* getUIObjectFromModelR(TKObject* model, tk_kObjectType type, const engine::Point& position);
  // The model class of the type (decorations always with type 3); the caller owns it. The first
  // text is not read.
  static TKObject* createModelObjectR(const std::string& unused, const std::string& clientId, int x, int y,
                                      const std::string& itemKey, tk_kObjectType type);
};
