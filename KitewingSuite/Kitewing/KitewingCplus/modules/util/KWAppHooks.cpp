// KWAppHooks: the one table of hooks.
#include "KWAppHooks.h"

#include <iterator>

#include "KWHookCheck.h"

KWAppHooks& KWAppHooks::shared() {
  // Built on first use, so code that runs during static initialisation can already fill in hooks.
  static KWAppHooks hooks;
  return hooks;
}

std::vector<std::string> KWAppHooks::unsetHooks() const {
  const KWHookEntry hooks[] = {
      KW_HOOK(loadingTips),
      KW_HOOK(fitFullScreen),
      KW_HOOK(fitExact),
      KW_HOOK(fitLabelFont),
      KW_HOOK(gameName),
      KW_HOOK(partnerPurchases),
      KW_HOOK(partnerBuy),
      KW_HOOK(partnerRemovePending),
      KW_HOOK(partnerConsumePending),
      KW_HOOK(isReplyAuthentic),
  };
  // Ten entries must match a table the size of ten std::function objects, so adding a hook without
  // listing it above stops the build.
  static_assert(kwHookListIsComplete<KWAppHooks>(std::size(hooks)), "every hook is listed");
  return kwUnsetHooks("KWAppHooks", hooks);
}
