// Action base kinds.
#include "platform/engine/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
  originalTarget_ = target;
  target_ = target;
}

void Action::stop() { target_ = nullptr; }

}  // namespace engine
