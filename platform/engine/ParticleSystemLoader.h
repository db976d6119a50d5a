// The particle system kind's loader: an emitter of a fixed size with the node properties; its
// particle settings are the owner's to set.
#pragma once

#include "platform/engine/NodeLoader.h"

namespace engine {

class ParticleSystemLoader : public NodeLoader {
 public:
  static constexpr unsigned kTotalParticles = 60;
  static ParticleSystemLoader* loader();
  Node* createNode(Node* parent, LayoutReader* reader) override;
};

}  // namespace engine
