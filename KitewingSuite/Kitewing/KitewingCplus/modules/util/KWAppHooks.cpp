// KWAppHooks: the one table of hooks.
#include "KWAppHooks.h"

KWAppHooks& KWAppHooks::shared() {
  static KWAppHooks hooks;
  return hooks;
}
