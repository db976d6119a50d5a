// TKStoryLayer: creation.
#include "TKStoryLayer.h"

TKStoryLayer* TKStoryLayer::create() { return engine::createAutoreleased<TKStoryLayer>(); }

bool TKStoryLayer::init() { return engine::Layer::init(); }

void TKStoryLayer::completedAnimationSequenceNamed(const char*) {}

engine::Scene* TKStoryLayer::getStoryScene() {
  engine::Scene* scene = engine::Scene::create();
  TKStoryLayer* layer = create();
  if (!scene || !layer) return nullptr;
  scene->addChild(layer);
  return scene;
}
