// What a layout document's selector target implements: menu and control selectors by name.
#pragma once

#include "platform/engine/Ref.h"

namespace engine {

// A control's handler: (sender, control events).
typedef void (Ref::*SEL_CCControlHandler)(Ref*, unsigned int);

class SelectorResolver {
 public:
  virtual ~SelectorResolver() = default;
  // The handler for the name, or none.
  virtual SEL_MenuHandler onResolveCCBCCMenuItemSelector(Ref* target, const char* selectorName) = 0;
  // No control selectors unless the target names some.
  virtual SEL_CCControlHandler onResolveCCBCCControlSelector(Ref* target, const char* selectorName) {
    (void)target, (void)selectorName;
    return nullptr;
  }
};

}  // namespace engine

#define ENGINE_CONTROL_SEL(f) static_cast<::engine::SEL_CCControlHandler>(&f)
