// Analytics events and SDK session starts.
#include "TKAnalyticsManager.h"

#include <utility>

#include "KWFloat.h"
#include "KWInt.h"
#include "KWJsonUtil.h"
#include "KWLog.h"
#include "KWMap.h"
#include "KWRef.h"
#include "KWSharedSlot.h"
#include "KWString.h"

namespace {

struct SessionSwitches {
  std::function<bool()> nGage;
  std::function<bool()> growMobile;
};

SessionSwitches& switches() {
  static SessionSwitches instance;
  return instance;
}

bool allowed(const std::function<bool()>& sessionSwitch) { return sessionSwitch && sessionSwitch(); }

}  // namespace

void TKAnalyticsManager::setSessionSwitches(std::function<bool()> nGage, std::function<bool()> growMobile) {
  switches().nGage = std::move(nGage);
  switches().growMobile = std::move(growMobile);
}

namespace {
KWSharedSlot<TKAnalyticsManager> sShared;
}  // namespace

TKAnalyticsManager* TKAnalyticsManager::sharedTKAnalyticsManager() {
  return sShared.get([] { return new TKAnalyticsManager(); });
}

void TKAnalyticsManager::purgeSharedInstance() { sShared.purge(); }

void TKAnalyticsManager::startnGageSession() {
  if (!allowed(switches().nGage)) return;
  m_nGageStarted = true;
  KWLog::log("\n LOG: TKAnalyticsManager:: nGage session started");
}

void TKAnalyticsManager::startgrowMobileSession() {
  if (!allowed(switches().growMobile)) return;
  m_growMobileStarted = true;
  KWLog::log("\n LOG: TKAnalyticsManager:: GrowMobile session started");
}

void TKAnalyticsManager::setFlurryUserId() {
  // No analytics event goes to Flurry; there is no user id to set.
}

void TKAnalyticsManager::logGameDownloadProgress(const std::string& stepName, float progress, int64_t startClock,
                                                 int64_t endClock, bool success) {
  if (stepName.empty()) return;
  KWRef<KWMap> fields = KWMakeRef<KWMap>();
  fields->setKeyValue("bar_progress", KWMakeRef<KWFloat>(progress).get());
  fields->setKeyValue("status", KWMakeRef<KWString>(success ? "Success" : "Failure").get());
  fields->setKeyValue("time_taken", KWMakeRef<KWInt>(static_cast<int32_t>((endClock - startClock) / 1000)).get());
  logEvent(stepName, fields.get());
}

void TKAnalyticsManager::logGameHackEvent(int value) {
  KWRef<KWMap> fields = KWMakeRef<KWMap>();
  fields->setKeyValue("game_hack", KWMakeRef<KWInt>(value).get());
  logEvent("GAMEHACK", fields.get());
}

void TKAnalyticsManager::logCommonInfoForEventId(const std::string& eventId) {
  if (!eventId.empty()) logEvent(eventId, nullptr);
}

void TKAnalyticsManager::logEvent(const std::string& name, KWMap* fields) {
  std::string text = fields ? KWJsonUtil::getStringFromMap(fields) : std::string("{}");
  KWLog::log("\n ANALYTICS: %s %s", name.c_str(), text.c_str());
}
