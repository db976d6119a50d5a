// TKMessageScene: the list of player messages. Here so far: the node the layout reader makes
// (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "platform/engine/Layer.h"

class TKMessageScene : public engine::Layer, public AnimationNode {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKMessageScene* create();
  bool init() override;
  // Nothing runs a timeline of this node yet.
  void completedAnimationSequenceNamed(const char* name) override;
};
