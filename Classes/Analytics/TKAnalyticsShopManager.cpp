// The build shop's purchase events and the charity purchases.
#include "TKAnalyticsShopManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWFloat.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/Farm/TKUIObject.h"

namespace {
// Builds the purchase events of the build shop and the charity shop as maps of fields and passes
// them to the inherited sending path. Each log method starts from the common map, adds its own
// fields and sends the result under an event name; for a placed object, the object supplies both.
// The one shared instance lives in this slot, made on first request and dropped by the purge.
KWSharedSlot<TKAnalyticsShopManager> sShared;
}  // namespace

TKAnalyticsShopManager* TKAnalyticsShopManager::sharedTKAnalyticsShopManager() {
  return sShared.get([] { return new TKAnalyticsShopManager(); });
}

void TKAnalyticsShopManager::purgeSharedInstance() { sShared.purge(); }

void TKAnalyticsShopManager::logBuyFromStoreEvent(TKUIObject* object) {
  if (!object) return;
  // The map arrives with a reference to give up; adopting it releases it on every path, also when
  // nothing is sent.
  KWRef<KWMap> fields = KWRef<KWMap>::adopt(getCommonMapForLoggingR());
  std::string eventId = object->populateLogInfoAngReturnBuyingEventKey(fields.get());
  // An empty key means no event: the filled map is simply discarded.
  if (!eventId.empty()) logAnalyticsEvent(eventId, fields.get(), false);
}

void TKAnalyticsShopManager::logCharityStoreEvent(const std::string& bundleId, float price) {
  KWRef<KWMap> fields = KWRef<KWMap>::adopt(getCommonMapForLoggingR());
  fields->setKeyValue("CHARITY_ITEM_NAME", KWMakeRef<KWString>(bundleId).get());
  fields->setKeyValue("CHARITY_ITEM_PRICE", KWMakeRef<KWFloat>(price).get());
  logAnalyticsEvent("CHARITYITEM", fields.get(), false);
}
