// TKOrdersPopup: the truck orders popup. Here so far: the node the layout reader makes (create and
// init); not built yet: its layout document, members and behaviour, and what it undoes when
// removed.
#pragma once

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/UI/PopUpFramework/TKBasePopUp.h"

class TKOrdersPopup : public TKBasePopUp, public AnimationNode {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKOrdersPopup* create();
  bool init() override;
  // Takes the popup off its parent.
  void removePopUp() override;
  // Nothing runs a timeline of this node yet.
  void completedAnimationSequenceNamed(const char* name) override;
};
