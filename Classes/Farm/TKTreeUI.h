// TKTreeUI: a fruit tree's animated node on the farm. Here so far: the node the layout reader makes
// (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "AnimationNode.h"
#include "engine/Node.h"

class TKTreeUI : public engine::Node, public AnimationNode {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKTreeUI* create();
  bool init() override;
  // Nothing runs a timeline of this node yet.
  void completedAnimationSequenceNamed(const char* name) override;
};
