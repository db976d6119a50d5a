// The marketing, attribution and ads wrappers: their Java calls and the one-shot reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "services/marketing/ApsalarX.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/inapp/KWAndroidInAppStruct.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/inapp/KWInAppCTransaction.h"
#include "services/social/SLCUser.h"
#include "services/marketing/TKMarketingAPIManager.h"
#include "services/marketing/marketingSdksX.h"
#include "services/marketing/marketingSdksXDelegate.h"
#include "platform/jni/JavaClassRegistry.h"
#include "services/marketing/nGageX.h"

namespace analyticstest {
namespace {

using Wrappers = AnalyticsFixture;

// Checks both directions of the marketing wrappers. Outgoing calls are read back from the recorded
// Java side by class, method, signature and arguments, and incoming reports are sent by class and
// method name to see which sink hears them. This helper turns a recorded call's arguments into
// text so that one vector comparison covers their values, count and order. The sinks further down
// append what they hear to a list, so a repeated report shows up as an extra entry.
std::vector<std::string> texts(const javaside::JavaCall& call) {
  std::vector<std::string> out;
  for (const jni::Value& arg : call.args) out.push_back(arg.is<std::string>() ? arg.asString() : arg.describe());
  return out;
}

TEST_F(Wrappers, MatCallsPassTheirArgumentsInOrder) {
  SLCUser user;
  user.setUserKey("key-1");
  // The level is the last parameter here but the second argument in Java: the expected order is
  // event, "12", then the user's key.
  TKMarketingAPIManager::measureMATAcheivementAction("REACHED_LEVEL_12", &user, 12);
  KWAndroidInAppStruct record;
  // The two ids get different values so that swapping them on the way to Java would fail the
  // comparison, which wants "t-9" before "receipt".
  record.transactionId = "t-9";
  record.orderId = "receipt";
  KWRef<KWInAppCTransaction> transaction = KWMakeRef<KWInAppCTransaction>(record);
  TKMarketingAPIManager::measureMATINAPPAction("INAPPGEMS", 4.99f, transaction.get(), &user);
  // Without a user no login call may reach Java; the empty list checked below covers this.
  TKMarketingAPIManager::measureMATLoginAction("LOGIN", nullptr);

  const char* mat = "com/vrl/analytics/MATHelper";
  // The size is asserted, not just expected, because the next check indexes element 0.
  ASSERT_EQ(callsOf(mat, "measureMATAcheivementAction").size(), 1u);
  EXPECT_EQ(texts(callsOf(mat, "measureMATAcheivementAction")[0]),
            (std::vector<std::string>{"REACHED_LEVEL_12", "12", "key-1"}));
  ASSERT_EQ(callsOf(mat, "measureMATINAPPAction").size(), 1u);
  EXPECT_EQ(texts(callsOf(mat, "measureMATINAPPAction")[0]),
            (std::vector<std::string>{"INAPPGEMS", "4.99", "t-9", "receipt", "key-1"}));
  EXPECT_TRUE(callsOf(mat, "measureMATLoginAction").empty());
  EXPECT_EQ(leakedLocalRefs(), 0u);
}

TEST_F(Wrappers, ApsalarCallsChooseTheirSignature) {
  ApsalarX::apsalarStartSession("a", "b");
  // Both strings are dropped: the expected call is restartSession with signature ()V and 0
  // arguments.
  ApsalarX::apsalarRestartSession("ignored", "too");
  ApsalarX::apsalarEvent("E1");
  ApsalarX::apsalarEventWithArgs("E2", "{}");
  ApsalarX::apsalarEventWithArg("E3", "k", "v");
  std::vector<std::string> seen;
  for (const javaside::JavaCall& call : script().calls()) {
    // The three event calls share one method name, so the signature and argument count are joined
    // to it. With one string the entry reads "event(Ljava/lang/String;)V:1".
    if (call.classPath == kApsalarHelper) seen.push_back(call.method + call.signature + ":" + std::to_string(call.args.size()));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"startSession(Ljava/lang/String;Ljava/lang/String;)V:2", "restartSession()V:0",
                                            "event(Ljava/lang/String;)V:1",
                                            "event(Ljava/lang/String;Ljava/lang/String;)V:2",
                                            "event(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V:3"}));
}

TEST_F(Wrappers, AMissingJavaClassMakesCallsDoNothing) {
  // The class goes before the first call, so the lookup has to fail. A query then falls back to 0,
  // and completeAction, which gives nothing to compare, only has to return without leaving a local
  // reference.
  jni::JavaClassRegistry::instance().removeClass("com/vrl/analytics/nGageHelper");
  EXPECT_EQ(nGageX::sharedInstance()->getSavedReward(), 0);
  nGageX::sharedInstance()->completeAction("levelUp");
  EXPECT_EQ(leakedLocalRefs(), 0u);
}

// Hears both the video reports and the banner report, each as its own word, so one list shows what
// arrived, in which order and how often.
class AdsSink : public marketingSdksXDelegate {
 public:
  void onSPVideoFinishedCompleted() override { heard.push_back("completed"); }
  void onSPVideoFinishedUnCompleted() override { heard.push_back("uncompleted"); }
  void onSPVideoInterrupted() override { heard.push_back("interrupted"); }
  void onSPVideoAvailable() override { heard.push_back("available"); }
  void onSPVideoNotAvailable() override { heard.push_back("not available"); }
  void onMarketingSDKsProcessStarted() override { heard.push_back("started"); }
  std::vector<std::string> heard;
};

TEST_F(Wrappers, EachAdsRequestHearsExactlyOneReport) {
  const char* sponsorPay = "com/vrl/analytics/SponsorPayHelper";
  struct Case {
    const char* report;
    const char* heard;
  };
  const Case cases[] = {{"onSPVideoFinishedCompleted", "completed"},
                        {"onSPVideoFinishedUnCompleted", "uncompleted"},
                        {"onSPVideoInterrupted", "interrupted"},
                        {"onSPVideoAvailable", "available"},
                        {"onSPVideoNotAvailable", "not available"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    // A new sink for each case keeps words from the previous round out of the comparison.
    AdsSink sink;
    // The request registers the sink, and the first report uses that registration up.
    marketingSdksX::sharedInstance()->isSPVideoAvailable(&sink);
    report(sponsorPay, c.report);
    report(sponsorPay, c.report);  // no request since: dropped
    EXPECT_EQ(sink.heard, std::vector<std::string>{c.heard});
  }
  // One request for each of the five cases; the reports themselves add no Java calls.
  EXPECT_EQ(callsOf(sponsorPay, "isSPVideoAvailable").size(), 5u);
}

TEST_F(Wrappers, BannerReportReachesItsRequesterOnce) {
  AdsSink sink;
  marketingSdksX::sharedInstance()->loadAmazonAds(&sink);
  report("com/vrl/analytics/AmazonAdsHelper", "onProcessStarted");
  report("com/vrl/analytics/AmazonAdsHelper", "onProcessStarted");
  EXPECT_EQ(sink.heard, std::vector<std::string>{"started"});
  marketingSdksX::sharedInstance()->startSPVideoActivity(&sink);
  // The delegate is withdrawn between the request and its report, so the list keeps its single
  // "started" from the banner.
  marketingSdksX::sharedInstance()->invalidateDelegate();
  report("com/vrl/analytics/SponsorPayHelper", "onSPVideoFinishedCompleted");
  EXPECT_EQ(sink.heard.size(), 1u) << "an invalidated delegate hears nothing";
  marketingSdksX::sharedInstance()->removeAmazonAds();
  EXPECT_EQ(callsOf("com/vrl/analytics/AmazonAdsHelper", "removeAmazonAds").size(), 1u);
}

TEST_F(Wrappers, ARequesterThatGoesBeforeItsReportHearsNothing) {
  auto sink = std::make_unique<AdsSink>();
  marketingSdksX::sharedInstance()->loadAmazonAds(sink.get());
  sink.reset();  // the shop closed before the banner started
  EXPECT_EQ(marketingSdksX::sharedInstance()->getDelegate(), nullptr);
  report("com/vrl/analytics/AmazonAdsHelper", "onProcessStarted");

  // A delegate that goes leaves another one in place.
  AdsSink current;
  marketingSdksX::sharedInstance()->isSPVideoAvailable(&current);
  { AdsSink other; }
  report("com/vrl/analytics/SponsorPayHelper", "onSPVideoAvailable");
  EXPECT_EQ(current.heard, std::vector<std::string>{"available"});
}

class RewardSink : public nGageXDelegate {
 public:
  void onReceivenGageReward(int32_t amount) override { rewards.push_back(amount); }
  std::vector<int32_t> rewards;
};

TEST_F(Wrappers, NGageRewardBeforeTheSessionIsDropped) {
  RewardSink sink;
  // Cleared first, so that no receiver set earlier can take the report that comes ahead of the
  // session.
  nGageWrapperDelegate_ = nullptr;
  // Setting the delegate is not enough by itself: the first reward of 5 is lost, and the same
  // report arrives once the session has started.
  nGageX::sharedInstance()->setDelegate(&sink);
  report("com/vrl/analytics/nGageHelper", "nGageRewardNative", int32_t{5});
  EXPECT_TRUE(sink.rewards.empty());
  nGageX::sharedInstance()->startnGageSession("k");
  report("com/vrl/analytics/nGageHelper", "nGageRewardNative", int32_t{5});
  // A single 5 also shows that the lost reward is not delivered late.
  EXPECT_EQ(sink.rewards, std::vector<int32_t>{5});
  // The sink lives on this test's stack, so both pointers to it are cleared before it goes out of
  // scope.
  nGageX::sharedInstance()->setDelegate(nullptr);
  nGageWrapperDelegate_ = nullptr;
}

}  // namespace
}  // namespace analyticstest
