// VGLoaderHooks: the one table of the loader's hooks.
#include "VGLoaderHooks.h"

VGLoaderHooks& VGLoaderHooks::shared() {
  static VGLoaderHooks hooks;
  return hooks;
}

float VGLoaderHooks::progress() {
  const auto& hook = shared().loadingProgress;
  return hook ? hook() : 0;
}
