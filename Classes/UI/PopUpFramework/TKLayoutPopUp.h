// TKLayoutPopUp: a popup read from a layout document. It binds the document's members and
// selectors, and while touches are enabled it claims every touch at its own priority, so nothing
// below it receives one.
#pragma once

#include "Classes/UI/PopUpFramework/TKBasePopUp.h"
#include "Classes/UI/PopUpFramework/TKLayoutLayer.h"

class TKLayoutPopUp : public TKLayoutLayer<TKBasePopUp> {
 public:
  // A swallowing, one-by-one touch handler at the priority.
  explicit TKLayoutPopUp(int touchPriority) : TKLayoutLayer<TKBasePopUp>(touchPriority) {}
};
