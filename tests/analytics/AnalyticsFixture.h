// The scripted Java side with a headless engine on the manual clock, for the analytics manager,
// the marketing wrappers and the currency event log. The analytics hooks start from a small
// stand-in player and farm (every switch on) and are put back as the game set them afterwards;
// a stand-in only ever replaces a hook that the game itself fills in.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/HeadlessApp.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "tests/support/ScriptedJavaFixture.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "services/tessera/TesseraX.h"
#include "platform/java/NativeMethods.h"

namespace analyticstest {

const char kApsalarHelper[] = "com/vrl/analytics/ApsalarHelper";
const char kTesseraEvents[] = "com/larkspurplay/tessera/TesseraEventsHelper";
const char kApsalarEventSignature[] = "(Ljava/lang/String;Ljava/lang/String;)V";

// The stand-in player's common fields, as the user record gives them.
inline KWMap* standInCommonFieldsR() {
  KWMap* fields = new KWMap();
  fields->setKeyValue("level", KWMakeRef<KWInt>(7).get());
  fields->setKeyValue("act_date", KWMakeRef<KWLong>(1700000000).get());
  fields->setKeyValue("reg_date", KWMakeRef<KWLong>(1600000000).get());
  fields->setKeyValue("gems_balance", KWMakeRef<KWLong>(40).get());
  fields->setKeyValue("player_id", KWMakeRef<KWString>("p-1").get());
  fields->setKeyValue("coins_balance", KWMakeRef<KWLong>(900).get());
  return fields;
}

class AnalyticsFixture : public testsupport::ScriptedJavaFixture {
 protected:
  void SetUp() override {
    ScriptedJavaFixture::SetUp();
    saved_ = TKAnalyticsHooks::shared();
    ASSERT_TRUE(saved_.unsetHooks().empty()) << "a stand-in would hide a hook the game leaves empty: "
                                             << saved_.unsetHooks().front();
    app_ = std::make_unique<testsupport::HeadlessApp>();
    app_->runScene();
    TKAnalyticsHooks& h = hooks();
    auto on = [] { return true; };
    h.tesseraIntegrated = on;
    h.apsalarIntegrated = on;
    h.apsalarEnabled = on;
    h.nGageIntegrated = on;
    h.nGageEnabled = on;
    h.growMobileIntegrated = on;
    h.growMobileEnabled = on;
    h.chartBoostIntegrated = on;
    h.chartBoostEnabled = on;
    h.currencyAnalyticsEnabled = on;
    h.nGageAppKey = [] { return std::string("ngage-key"); };
    h.growMobileAppKey = [] { return std::string("grow-key"); };
    h.growMobileAppSecret = [] { return std::string("grow-secret"); };
    h.commonFieldsR = &standInCommonFieldsR;
    h.storageCapacity = [](int32_t type, bool ownFarm) { return (type == 1 ? 50 : 75) + (ownFarm ? 1000 : 0); };
    h.visitingNeighbour = [this] { return visiting_; };
    h.friendsCount = [] { return 3; };
    h.followersCount = [] { return 4; };
    h.trainPoints = [] { return 120; };
    h.vouchers = [] { return 9; };
    h.plowPatchCount = [] { return 12; };
  }

  void TearDown() override {
    TKAnalyticsManager::purgeSharedInstance();
    TesseraX::purgeSharedInstance();
    TKAnalyticsHooks::shared() = saved_;
    app_.reset();
    ScriptedJavaFixture::TearDown();
  }

  static TKAnalyticsHooks& hooks() { return TKAnalyticsHooks::shared(); }
  static TKAnalyticsManager* analytics() { return TKAnalyticsManager::sharedTKAnalyticsManager(); }

  std::vector<javaside::JavaCall> callsOf(const std::string& classPath, const std::string& method,
                                          const std::string& signature = "") {
    std::vector<javaside::JavaCall> out;
    for (const javaside::JavaCall& call : script().calls(method)) {
      if (call.classPath == classPath && (signature.empty() || call.signature == signature)) out.push_back(call);
    }
    return out;
  }
  std::vector<javaside::JavaCall> partnerEvents() { return callsOf(kTesseraEvents, "reportEventWithParams"); }
  std::vector<javaside::JavaCall> apsalarEvents() { return callsOf(kApsalarHelper, "event", kApsalarEventSignature); }

  // The fields of the last event the partner SDK got, parsed back from its JSON text.
  KWRef<KWMap> lastPartnerFields() {
    std::vector<javaside::JavaCall> events = partnerEvents();
    if (events.empty()) return KWRef<KWMap>();
    return KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(events.back().args[1].asString()));
  }

  // The Java side calls the native, then the engine thread runs what it handed over.
  template <typename... A>
  void report(const std::string& classPath, const std::string& method, const A&... args) {
    ASSERT_TRUE(javaside::callNativeNow(classPath, method, args...)) << classPath << "." << method;
    drain();
  }

  void stepMillis(int64_t millis) { app_->step(1, millis); }

  bool visiting_ = false;
  std::unique_ptr<testsupport::HeadlessApp> app_;

 private:
  TKAnalyticsHooks saved_;
};

}  // namespace analyticstest
