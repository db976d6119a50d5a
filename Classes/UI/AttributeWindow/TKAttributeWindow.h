// TKAttributeWindow: the window over the selected farm object. Here so far: the node the layout
// reader makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "engine/Layer.h"

class TKAttributeWindow : public engine::Layer {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKAttributeWindow* create();
  bool init() override;

  // Touches claimed and not yet ended: the window's own and those of its operation icons.
  int getSwallowedTouchCount() const { return m_swallowedTouches; }
  void addSwallowedTouch() { ++m_swallowedTouches; }
  void removeSwallowedTouch() {
    if (m_swallowedTouches > 0) --m_swallowedTouches;
  }

 private:
  int m_swallowedTouches = 0;
};
