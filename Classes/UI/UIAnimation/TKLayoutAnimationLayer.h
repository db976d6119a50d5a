// TKLayoutAnimationLayer: a layer read from a layout document whose timelines it plays by name.
// It keeps the document's animation manager and is its delegate only while on the stage (the
// manager keeps its delegate alive, so a layer off the stage is never its delegate).
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Layer.h"
#include "platform/engine/SelectorResolver.h"

class TKLayoutAnimationLayer : public engine::Layer,
                               public engine::SelectorResolver,
                               public KWLayoutMembers,
                               public AnimationNode {
 public:
  ~TKLayoutAnimationLayer() override;

  // Runs the named timeline; a layer without timelines ignores it.
  void changeState(const std::string& sequence);

  void onEnter() override;
  // Stops being the manager's delegate (which keeps its delegate alive), then leaves.
  void onExit() override;

 protected:
  // Takes the manager the layout reader left on the layer.
  void takeReadManager();

 private:
  engine::LayoutAnimationManager* readManager() const;
};
