// TKOutputSprite: an output slot of the attribute window. Here so far: the node the layout reader
// makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "engine/Sprite.h"

class TKOutputSprite : public engine::Sprite {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKOutputSprite* create();
  bool init() override;
};
