// TKBubbleAnimationSprite: a sprite that bubbles when touched. Here so far: the node the layout
// reader makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "engine/Sprite.h"

class TKBubbleAnimationSprite : public engine::Sprite {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKBubbleAnimationSprite* create();
  bool init() override;
};
