// BubbleAnimatedMenu: a menu whose items bubble when touched. Here so far: the node the layout
// reader makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "engine/Menu.h"

class BubbleAnimatedMenu : public engine::Menu {
 public:
  // A new, initialised node (autoreleased), or none.
  static BubbleAnimatedMenu* create();
  // An empty menu; the layout reader adds the items of the document.
  bool init() override;
};
