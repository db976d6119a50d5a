// TKLayoutPopUp: a popup read from a layout document. It binds the document's members and
// selectors, and while touches are enabled it claims every touch at its own priority, so nothing
// below it receives one.
#pragma once

#include "Classes/UI/PopUpFramework/TKBasePopUp.h"
#include "platform/engine/MemberVariableAssigner.h"
#include "platform/engine/SelectorResolver.h"

class TKLayoutPopUp : public TKBasePopUp,
                      public engine::SelectorResolver,
                      public engine::MemberVariableAssigner {
 public:
  // A swallowing, one-by-one touch handler at the priority.
  explicit TKLayoutPopUp(int touchPriority) {
    touchMode_ = engine::TouchMode::kOneByOne;
    touchPriority_ = touchPriority;
  }

  bool ccTouchBegan(engine::Touch*, engine::Event*) override { return true; }
};
