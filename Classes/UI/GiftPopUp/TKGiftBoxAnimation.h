// TKGiftBoxAnimation: the gift-opening picture. Here so far: the node the layout reader makes
// (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "platform/engine/Layer.h"

class TKGiftBoxAnimation : public engine::Layer {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKGiftBoxAnimation* create();
  bool init() override;
};
