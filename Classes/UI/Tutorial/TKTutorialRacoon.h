// TKTutorialRacoon: the raccoon guide of the tutorial. Here so far: the node the layout reader
// makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "platform/engine/Layer.h"

class TKTutorialRacoon : public engine::Layer {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKTutorialRacoon* create();
  bool init() override;
};
