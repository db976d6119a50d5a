// A scene: the root node the director runs, the size of the window.
#pragma once

#include "platform/engine/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
};

}  // namespace engine
