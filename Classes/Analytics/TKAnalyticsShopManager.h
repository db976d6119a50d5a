// TKAnalyticsShopManager: the second analytics object, for the build shop's purchase events and
// the charity purchases. It uses only the sending path of the analytics manager.
#pragma once

#include <string>

#include "services/analytics/TKAnalyticsManager.h"

class TKUIObject;

class TKAnalyticsShopManager : public TKAnalyticsManager {
 public:
  static TKAnalyticsShopManager* sharedTKAnalyticsShopManager();
  // Drops the shared instance; the next call makes a fresh one.
  static void purgeSharedInstance();
  static void destroy() { purgeSharedInstance(); }

  // A bought object placed on the farm: the object adds its fields and names the event.
  void logBuyFromStoreEvent(TKUIObject* object);
  // "CHARITYITEM" with "CHARITY_ITEM_NAME" and "CHARITY_ITEM_PRICE".
  void logCharityStoreEvent(const std::string& bundleId, float price);

 private:
  TKAnalyticsShopManager() = default;
};
