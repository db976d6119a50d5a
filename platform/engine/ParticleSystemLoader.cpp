// Particle systems from a layout document.
#include "platform/engine/ParticleSystemLoader.h"

#include "platform/engine/ParticleSystem.h"

namespace engine {

// Hands out autoreleased loaders that give each layout entry an emitter of kTotalParticles; a
// caller that keeps a loader past the pool's drain must retain it.
ParticleSystemLoader* ParticleSystemLoader::loader() {
  ParticleSystemLoader* l = new ParticleSystemLoader();
  l->autorelease();
  return l;
}

Node* ParticleSystemLoader::createNode(Node* parent, LayoutReader* reader) {
  (void)parent, (void)reader;
  return ParticleSystem::createWithTotalParticles(kTotalParticles);
}

}  // namespace engine
