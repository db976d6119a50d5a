// GridLayer: factory and scene.
#include "GridLayer.h"

#include "platform/engine/Scene.h"

// Builds the layer and wraps it in a scene; if no layer comes back, the scene stays empty.
GridLayer* GridLayer::create() { return engine::createAutoreleased<GridLayer>(); }

engine::Scene* GridLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  GridLayer* layer = create();
  if (scene && layer) scene->addChild(layer);
  return scene;
}
