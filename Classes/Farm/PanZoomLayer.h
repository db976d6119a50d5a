// PanZoomLayer: the farm's main layer kind, which turns the touch stream into taps, picks, drags,
// pans and pinch zoom. Here so far: a layer with its factory; the gestures and zoom limits are
// not built yet.
#pragma once

#include "engine/Layer.h"

class PanZoomLayer : public engine::Layer {
 public:
  static PanZoomLayer* create();
  bool init() override { return engine::Layer::init(); }
};
