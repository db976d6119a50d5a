// VGLoaderHooks: the one table of the loader's hooks.
#include "VGLoaderHooks.h"

#include <iterator>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWHookCheck.h"

// Hands out one process-wide table of callbacks, built on the first call, and reads the
// loading-bar value through it, giving 0 while that hook is empty.
VGLoaderHooks& VGLoaderHooks::shared() {
  static VGLoaderHooks hooks;
  return hooks;
}

float VGLoaderHooks::progress() {
  const auto& hook = shared().loadingProgress;
  return hook ? hook() : 0;
}

std::vector<std::string> VGLoaderHooks::unsetHooks() const {
  const KWHookEntry hooks[] = {
      KW_HOOK(loadingProgress),
      KW_HOOK(verifyStoreDigests),
      KW_HOOK(storeStoreDigests),
      KW_HOOK(revMobEnabled),
      KW_HOOK(growMobileEnabled),
      KW_HOOK(forcePostEnabled),
      KW_HOOK(sessionId),
      KW_HOOK(postingDisabled),
      KW_HOOK(deleteLocalGameState),
  };
  // The build stops when the check on the list's length fails, so a new hook also needs its
  // KW_HOOK line above.
  static_assert(kwHookListIsComplete<VGLoaderHooks>(std::size(hooks)), "every hook is listed");
  return kwUnsetHooks("VGLoaderHooks", hooks);
}
