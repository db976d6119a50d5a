// TKControlLayer: the heads-up display of the farm scene and the parent of every popup. Here so
// far: the shared instance and removeAllPopups; the layout, counters, buttons and panels are not
// built yet.
#pragma once

#include "engine/Layer.h"

class TKControlLayer : public engine::Layer {
 public:
  // Built on first use (autoreleased: the farm scene holds it); destroying it clears the shared
  // instance.
  static TKControlLayer* sharedControlLayer();
  bool init() override { return engine::Layer::init(); }
  ~TKControlLayer() override;

  // Closes every popup on the popup manager's stack and removes the popup children tagged for
  // it; the settings and language popups stay unless they are stacked.
  void removeAllPopups();
};
