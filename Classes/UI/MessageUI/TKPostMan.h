// TKPostMan: the postman who walks in with player messages. Here so far: the node the layout reader
// makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "platform/engine/Node.h"

class TKPostMan : public engine::Node, public AnimationNode {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKPostMan* create();
  bool init() override;
  // Nothing runs a timeline of this node yet.
  void completedAnimationSequenceNamed(const char* name) override;
};
