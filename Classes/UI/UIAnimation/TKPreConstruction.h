// TKPreConstruction: the construction site with its dust effect. Here so far: the node the layout
// reader makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include <string>

#include "AnimationNode.h"
#include "engine/Node.h"

class TKPreConstruction : public engine::Node, public AnimationNode {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKPreConstruction* create();
  // The construction site (autoreleased), or none. The layout is not read yet.
  static TKPreConstruction* getInstance() { return create(); }
  // Plays the dust effect; here so far the site only removes itself, as it does when "FX" ends.
  void playDustEffect() { removeFromParentAndCleanup(true); }
  bool init() override;
  // Nothing runs a timeline of this node yet.
  void completedAnimationSequenceNamed(const char* name) override;
};
