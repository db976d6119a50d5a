// Scenes.
#include "platform/engine/Scene.h"

#include "platform/engine/Director.h"

namespace engine {

// Sizes a new node to the director's window and has its position ignore the central anchor.
Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
  ignoreAnchorPointForPosition(true);
  setAnchorPoint(Point(0.5f, 0.5f));
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace engine
