// Scenes.
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
  ignoreAnchorPointForPosition(true);
  setAnchorPoint(Point(0.5f, 0.5f));
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace engine
