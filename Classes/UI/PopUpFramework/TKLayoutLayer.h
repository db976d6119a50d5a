// TKLayoutLayer: a layer of the given kind read from a layout document. It binds the document's
// members and selectors, and while touches are enabled it claims every touch at its own priority,
// so nothing below it receives one. A layer whose touches do more keeps its own overrides.
#pragma once

#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Layer.h"
#include "platform/engine/SelectorResolver.h"

template <class Base>
class TKLayoutLayer : public Base, public engine::SelectorResolver, public KWLayoutMembers {
 public:
  // A swallowing, one-by-one touch handler at the priority.
  explicit TKLayoutLayer(int touchPriority) {
    this->touchMode_ = engine::TouchMode::kOneByOne;
    this->touchPriority_ = touchPriority;
  }

  bool ccTouchBegan(engine::Touch*, engine::Event*) override { return true; }
};
