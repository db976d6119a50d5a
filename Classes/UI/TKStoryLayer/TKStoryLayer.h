// TKStoryLayer: the opening story. Here so far: the node the layout reader makes (create and init);
// not built yet: its layout document, members and behaviour.
#pragma once

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"

class TKStoryLayer : public engine::Layer, public AnimationNode {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKStoryLayer* create();
  // A new scene (autoreleased) holding the story layer, or none.
  static engine::Scene* getStoryScene();
  bool init() override;
  // Nothing runs a timeline of this node yet.
  void completedAnimationSequenceNamed(const char* name) override;
};
