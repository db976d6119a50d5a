// A layer filled with one colour (drawn into render textures).
#pragma once

#include "platform/engine/Layer.h"

namespace engine {

// Adds a fill colour to Layer, and since the fill covers the content size, the change methods
// resize the painted area just by setting a new content size.
class LayerColor : public Layer {
 public:
  static LayerColor* create();
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  bool init() override;
  bool initWithColor(const Color4B& color);
  bool initWithColor(const Color4B& color, float width, float height);
  // A 100 by 50 layer given 80 becomes 80 by 50.
  void changeWidth(float w) { setContentSize(Size(w, contentSize_.height)); }
  void changeHeight(float h) { setContentSize(Size(contentSize_.width, h)); }
  void changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }
  void draw() override;
};

}  // namespace engine
