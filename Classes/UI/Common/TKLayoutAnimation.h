// The animation manager that the layout reader leaves on a node read from a document, for the
// classes that keep it in a member of their own to play its timelines.
#pragma once

#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"

namespace TKLayoutAnimation {

// The manager in `held`; else the node's, then kept in `held`. Null when the node has none.
inline engine::LayoutAnimationManager* heldManager(engine::Node* node,
                                                   engine::RefPtr<engine::LayoutAnimationManager>& held) {
  if (!held && node) {
    held = engine::RefPtr<engine::LayoutAnimationManager>::retain(
        dynamic_cast<engine::LayoutAnimationManager*>(node->getUserObject()));
  }
  return held.get();
}

}  // namespace TKLayoutAnimation
