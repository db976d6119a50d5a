// The one set of analytics hooks.
#include "TKAnalyticsHooks.h"

TKAnalyticsHooks& TKAnalyticsHooks::shared() {
  static TKAnalyticsHooks hooks;
  return hooks;
}
