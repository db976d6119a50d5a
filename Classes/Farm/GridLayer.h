// GridLayer: a bare layer with nothing of its own to draw; nothing in the game uses it.
#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Layer.h"

class GridLayer : public engine::Layer {
 public:
  static GridLayer* create();
  // A new scene holding one GridLayer.
  static engine::Scene* scene();
  bool init() override { return engine::Layer::init(); }
  void draw() override {}
};
