// The desktop Java side has no partner SDK and no Facebook: its answers still close every flow
// that waits on one, and reports made on other threads reach the delegates only on the engine
// thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "services/social/SLCSocialWrapper.h"
#include "services/social/SLCSocialWrapperDelegate.h"
#include "ServicesFixture.h"
#include "services/tessera/TesseraFriendCodeManager.h"
#include "services/tessera/TesseraNetworkDelegate.h"
#include "services/tessera/TesseraWrapperDelegate.h"
#include "services/tessera/TesseraX.h"
#include "platform/engine/Dictionary.h"
#include "platform/java/CentralizedSocialHelper.h"
#include "platform/java/JavaSide.h"
#include "platform/java/TesseraFacebookHelper.h"
#include "platform/java/TesseraIdentityHelper.h"

namespace {

// Writes down each delegate callback as a line of text together with the thread it arrived on. The
// tests send requests through the partner wrappers to the desktop Java side, or call its natives
// directly from other threads, then let the engine thread work with drain and advanceQuarters and
// compare the recorded lines. Nothing is expected in the record until that happens. One recorder
// serves three delegate interfaces, so the prefix of a line tells which flow reported.
struct Recorder : TesseraWrapperDelegate, TesseraNetworkDelegate, SLCSocialWrapperDelegate {
  void tesseraWrapperInstalledFriendsSuccess(const std::string& a, const std::string& b) override {
    add("tessera friends [" + a + "][" + b + "]");
  }
  void tesseraProcessStarted() override { add("tessera started"); }
  void tesseraProcessEnded() override { add("tessera ended"); }
  void onCompletion(const std::string& reply) override { add("completion " + reply); }
  void webResponseSuccess(const std::string& reply, int code) override {
    add("success " + std::to_string(code) + " " + reply);
  }
  void webResponseFailure(const std::string& reply, int code) override {
    add("failure " + std::to_string(code) + " " + reply);
  }
  void SLSocialWrapperInstalledFriendsSuccess(const std::string& a, const std::string& b) override {
    add("social friends [" + a + "][" + b + "]");
  }
  void facebookConnectionFailed(const std::string& message) override { add("fb failed " + message); }
  void socialProcessStarted() override { add("social started"); }
  void socialProcessEnded() override { add("social ended"); }

  // Takes no lock, relying on the rule under test that callbacks come on the engine thread alone.
  void add(const std::string& event) {
    events.push_back(event);
    threads.push_back(std::this_thread::get_id());
  }
  std::vector<std::string> events;
  // Grows in step with events, one id per line. The first test clears only events, so the two
  // match by index only where both are cleared.
  std::vector<std::thread::id> threads;
};

class DesktopPartnerTest : public servicestest::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // Switches these three helper classes from scripted answers to the desktop's own, so the tests
    // supply no replies themselves.
    for (const char* cls : {javaside::kTesseraIdentityHelper, javaside::kTesseraFacebookHelper,
                            javaside::kCentralizedSocialHelper})
      script().useDesktop(cls);
  }
  // The desktop answers within the request, as a device's Java side may; the native's work
  // runs when the engine thread drains.
  void settle() { drain(); }

  // Handed out by address as the delegate; being a member, it lives through every drain of a test.
  Recorder recorder_;
};

TEST_F(DesktopPartnerTest, EveryRequestThatWaitsForAnAnswerGetsOne) {
  KWRef<KWArray> codes = KWMakeRef<KWArray>();
  codes->addValue(KWMakeRef<KWString>("AB").get());
  TesseraX::sharedInstance()->findMemberWithFriendCode(&recorder_, codes.get());
  settle();
  // The flow has to report its end as well as its answer, so time is moved on after the drain.
  advanceQuarters(12);
  // Compared unsorted: the empty result must arrive before the end of the process.
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"completion []", "tessera ended"}));

  // Cleared before each further flow, so that a late or repeated callback of the previous one
  // would show up as an extra line.
  recorder_.events.clear();
  engine::RefPtr<TesseraFriendCodeManager> manager =
      engine::RefPtr<TesseraFriendCodeManager>::adopt(new TesseraFriendCodeManager());
  manager->sendInitialAuthentication(&recorder_, nullptr, "https://ref.example/");
  settle();
  advanceQuarters(20);
  // The reply is empty, so the line ends with the space that the recorder puts after the code.
  EXPECT_EQ(recorder_.events, std::vector<std::string>{"failure 503 "});

  recorder_.events.clear();
  TesseraX::sharedInstance()->getFacebookInstalledFriendsWithDelegate(&recorder_);
  SLCSocialWrapper::sharedInstance()->getFriendsListWithInstalledGameWithDelegate(&recorder_);
  SLCSocialWrapper::sharedInstance()->initiateFacebookLoginWithDelegate(&recorder_);
  settle();
  std::vector<std::string> got = recorder_.events;
  // Three independent requests are open at once and their order is no part of the rule. Sorting
  // leaves exactly one answer for each, and the exact comparison also rules out further callbacks.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"fb failed no Facebook on this desktop", "social friends [][]",
                                           "tessera friends [][]"}));
}

TEST_F(DesktopPartnerTest, ReportsFromOtherThreadsWaitForTheEngineThread) {
  // These three requests are made only to register the recorder as delegate with each wrapper and
  // with the manager. The natives called below carry no delegate, so without this their reports
  // would have nowhere to go.
  TesseraX::sharedInstance()->findMemberWithFriendCode(&recorder_, nullptr);
  SLCSocialWrapper::sharedInstance()->getFriendsListWithInstalledGameWithDelegate(&recorder_);
  engine::RefPtr<TesseraFriendCodeManager> manager =
      engine::RefPtr<TesseraFriendCodeManager>::adopt(new TesseraFriendCodeManager());
  manager->sendFriendRequest(&recorder_, nullptr, "A");
  drain();
  // The desktop's own answers to the requests are thrown away, with their thread ids, so what is
  // recorded later comes from the reporter threads.
  recorder_.events.clear();
  recorder_.threads.clear();

  // Each thread calls one native directly, as a partner's callback on a foreign thread would.
  std::vector<std::thread> reporters;
  reporters.emplace_back([] {
    javaside::callNativeNow(javaside::kTesseraFacebookHelper, "processStarted");
  });
  reporters.emplace_back([] {
    javaside::callNativeNow(javaside::kTesseraIdentityHelper, "membershipFriendListCompleted", std::string("m"));
  });
  reporters.emplace_back([] {
    javaside::callNativeNow(javaside::kTesseraIdentityHelper, "initialAuthenticationCompleted", std::string("ok"),
                            int32_t{200});
  });
  reporters.emplace_back([] {
    javaside::callNativeNow(javaside::kCentralizedSocialHelper, "getInstallGameFriendsSuccess", std::string("a"),
                            std::string("b"));
  });
  // Joining first means that all four reports have been made, and that reading events here can't
  // race with a reporter.
  for (std::thread& t : reporters) t.join();
  EXPECT_TRUE(recorder_.events.empty()) << "nothing is touched on the reporting threads";

  drain();
  // Some callbacks need further ticks after the drain before they arrive.
  advanceQuarters(20);
  std::vector<std::string> got = recorder_.events;
  std::sort(got.begin(), got.end());
  // Four calls give five lines, because the completed friend list also ends its process, as in the
  // test above. Sorted, since the threads may report in any order.
  EXPECT_EQ(got, (std::vector<std::string>{"completion m", "social friends [a][b]", "success 200 ok",
                                           "tessera ended", "tessera started"}));
  // The test's own thread is the one that drains, so it counts as the engine thread here.
  for (const std::thread::id& id : recorder_.threads) EXPECT_EQ(id, std::this_thread::get_id());
}

}  // namespace
