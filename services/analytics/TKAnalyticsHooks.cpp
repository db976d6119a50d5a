// The one set of analytics hooks.
#include "TKAnalyticsHooks.h"

#include <iterator>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWHookCheck.h"

// Holds the one set of hooks for the process and names those still empty. shared() builds the set
// on first use and returns that same object by reference, so a hook filled in later is seen by
// whoever asks afterwards.
TKAnalyticsHooks& TKAnalyticsHooks::shared() {
  static TKAnalyticsHooks hooks;
  return hooks;
}

std::vector<std::string> TKAnalyticsHooks::unsetHooks() const {
  const KWHookEntry hooks[] = {
      KW_HOOK(tesseraIntegrated),
      KW_HOOK(apsalarIntegrated),
      KW_HOOK(nGageIntegrated),
      KW_HOOK(growMobileIntegrated),
      KW_HOOK(chartBoostIntegrated),
      KW_HOOK(amazonBuild),
      KW_HOOK(nGageAppKey),
      KW_HOOK(growMobileAppKey),
      KW_HOOK(growMobileAppSecret),
      KW_HOOK(gameName),
      KW_HOOK(apsalarEnabled),
      KW_HOOK(nGageEnabled),
      KW_HOOK(growMobileEnabled),
      KW_HOOK(chartBoostEnabled),
      KW_HOOK(currencyAnalyticsEnabled),
      KW_HOOK(commonFieldsR),
      KW_HOOK(userId),
      KW_HOOK(vouchers),
      KW_HOOK(logCount),
      KW_HOOK(trainPoints),
      KW_HOOK(friendsCount),
      KW_HOOK(followersCount),
      KW_HOOK(visitingNeighbour),
      KW_HOOK(storageCapacity),
      KW_HOOK(plowPatchCount),
      KW_HOOK(farmListR),
      KW_HOOK(newCurrencyLog),
      KW_HOOK(queueCurrencyRecord),
      KW_HOOK(releaseCurrencyLog),
      KW_HOOK(awardFreeGems),
      KW_HOOK(creditPendingReward),
      KW_HOOK(showAlert),
  };
  // Checks the number of rows at compile time: a hook added to the struct needs its row above too,
  // or unsetHooks() could not report it.
  static_assert(kwHookListIsComplete<TKAnalyticsHooks>(std::size(hooks)), "every hook is listed");
  return kwUnsetHooks("TKAnalyticsHooks", hooks);
}
