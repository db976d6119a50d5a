// The rewarded video bridge over the Java side: the three calls, the reports handed to the engine
// thread, one report per display for the receiver registered for it, receivers that go away, a
// missing Java class, and the desktop class's availability and outcome from its settings.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "Classes/UI/VideoAds/HeyzapAdsWrapperDeleget.h"
#include "platform/engine/Ref.h"
#include "platform/java/HayzapAds.h"
#include "platform/os/os.h"
#include "tests/support/ScriptedJavaFixture.h"

namespace videoads {
namespace {

// A receiver that counts what it hears and on which thread.
class Receiver : public engine::Ref, public HeyzapAdsWrapperDeleget {
 public:
  void onComplete() override { heard("complete"); }
  void onFailedToShow() override { heard("not available"); }
  void onIncomplete() override { heard("incomplete"); }
  void heard(const std::string& what) {
    // Joins reports with commas, so a second delivery shows up as "complete,complete" and fails a
    // comparison with a single word.
    reports += reports.empty() ? what : "," + what;
    thread = std::this_thread::get_id();
  }
  std::string reports;
  // Equal to no running thread until the first report arrives.
  std::thread::id thread;
};

// Adopts the count of one that a new object starts with, without adding to it. Resetting the
// pointer therefore destroys the receiver, which the test of a receiver that is gone relies on.
engine::RefPtr<Receiver> makeReceiver() { return engine::RefPtr<Receiver>::adopt(new Receiver()); }

// Registers first and displays second, because the display's report goes to the receiver
// registered for it.
void display(Receiver* receiver) {
  receiver->setJNIDeleget(receiver);
  receiver->displayInterstitialAds();
}

// Counts matching lines and not occurrences, so a line that holds the fragment twice counts once.
int logged(const std::string& fragment) {
  int count = 0;
  for (const auto& line : os::testing::logLines()) count += line.text.find(fragment) != std::string::npos;
  return count;
}

class VideoBridgeTest : public testsupport::ScriptedJavaFixture {
 protected:
  void SetUp() override {
    ScriptedJavaFixture::SetUp();
    // A display left waiting by an earlier test is closed first; the bridge is process-wide.
    HeyzapAdsWrapperDeleget::deliverOutcome(kHeyzapAdOutcomeIncomplete);
    // Comes after the outcome above, which may itself log a dropped report when nothing was
    // waiting. That line would spoil the tests that expect exactly one.
    os::testing::clearLog();
  }
};

TEST_F(VideoBridgeTest, TheCallsReachTheJavaClassWithTheirSignatures) {
  script().setReturn(javaside::kHayzapAds, "getIsVideoAvailable", true);
  auto receiver = makeReceiver();
  EXPECT_TRUE(receiver->checkVideoAdIsAvailable());
  receiver->fetchInterstitialAds();
  display(receiver.get());
  for (const char* method : {"getIsVideoAvailable", "onRewardedVideoFetch", "onRewardedVideoDisplay"}) {
    SCOPED_TRACE(method);
    ASSERT_EQ(script().count(method), 1u);
    EXPECT_EQ(script().last(method).classPath, javaside::kHayzapAds);
  }
  // JNI signatures: no arguments and a boolean result here, no arguments and no result for the
  // display below.
  EXPECT_EQ(script().last("getIsVideoAvailable").signature, "()Z");
  EXPECT_EQ(script().last("onRewardedVideoDisplay").signature, "()V");
  // No report has come yet, so the display stays open past the end of this test; the next SetUp
  // closes it.
  EXPECT_TRUE(HeyzapAdsWrapperDeleget::isDisplayPending());
}

TEST_F(VideoBridgeTest, EachReportReachesTheReceiverOnTheEngineThreadOnce) {
  struct Case {
    void (*report)();
    const char* heard;
  };
  const Case cases[] = {
      {&javaside::HayzapAds::postAdComplete, "complete"},
      {&javaside::HayzapAds::postAdNotAvailable, "not available"},
      {&javaside::HayzapAds::postAdIncomplete, "incomplete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heard);
    auto receiver = makeReceiver();
    display(receiver.get());
    std::thread java([&c] { c.report(); });
    // Once joined, the report has certainly been posted. The empty result below then means that it
    // is queued, not that it is late.
    java.join();
    EXPECT_EQ(receiver->reports, "") << "nothing runs on the SDK's thread";
    // Runs the queued report on the test's own thread, which plays the engine thread here.
    drain();
    EXPECT_EQ(receiver->reports, c.heard);
    EXPECT_EQ(receiver->thread, std::this_thread::get_id());
    EXPECT_FALSE(HeyzapAdsWrapperDeleget::isDisplayPending());
  }
}

TEST_F(VideoBridgeTest, AReportWithNoDisplayPendingIsDropped) {
  javaside::HayzapAds::postAdComplete();
  drain();
  EXPECT_EQ(logged("with no display pending: dropped"), 1) << "before any registration";

  auto receiver = makeReceiver();
  receiver->setJNIDeleget(receiver.get());
  javaside::HayzapAds::postAdComplete();
  // News that a video is available is not an outcome either, so the receiver must not hear of it.
  javaside::HayzapAds::postAdAvailable();
  drain();
  EXPECT_EQ(receiver->reports, "") << "registered, but no video was asked for";
}

// The bridge cannot tell which video a report belongs to: the later display's receiver gets the
// first report, and the second report finds no display.
TEST_F(VideoBridgeTest, AfterTwoDisplaysTheFirstReportGoesToTheLaterReceiverAndTheSecondIsDropped) {
  auto ticket = makeReceiver();
  auto newspaper = makeReceiver();
  display(ticket.get());
  display(newspaper.get());
  // Both reports are queued before the drain. The first closes the one pending display, so the
  // second finds none.
  javaside::HayzapAds::postAdComplete();
  javaside::HayzapAds::postAdComplete();
  drain();
  EXPECT_EQ(newspaper->reports, "complete");
  EXPECT_EQ(ticket->reports, "");
  EXPECT_EQ(logged("with no display pending: dropped"), 1);
}

TEST_F(VideoBridgeTest, AReceiverDestroyedWhileItsVideoRunsIsNeverCalled) {
  auto receiver = makeReceiver();
  display(receiver.get());
  // Drops the last reference while the display is still open. The destructor has to clear the
  // bridge's global pointer, or the report would call into freed memory.
  receiver.reset();
  EXPECT_EQ(heyzapAdsWrapperDeleget_, nullptr);
  javaside::HayzapAds::postAdComplete();
  drain();
  // The wording differs from the case with no display: this display was still pending, but its
  // receiver had gone. The late report closes it all the same.
  EXPECT_EQ(logged("for a receiver that is gone: dropped"), 1);
  EXPECT_FALSE(HeyzapAdsWrapperDeleget::isDisplayPending());
}

TEST_F(VideoBridgeTest, WithoutTheJavaClassNoVideoIsAvailableAndNoDisplayWaits) {
  for (const char* method : {"getIsVideoAvailable", "onRewardedVideoDisplay", "onRewardedVideoFetch"}) {
    script().removeMethod(javaside::kHayzapAds, method);
  }
  auto receiver = makeReceiver();
  EXPECT_FALSE(receiver->checkVideoAdIsAvailable());
  receiver->fetchInterstitialAds();
  display(receiver.get());
  // A display that never reached Java gets no report, so leaving it pending would make the bridge
  // wait for nothing. The report posted below must therefore find no one to call.
  EXPECT_FALSE(HeyzapAdsWrapperDeleget::isDisplayPending());
  javaside::HayzapAds::postAdComplete();
  drain();
  EXPECT_EQ(receiver->reports, "");
}

class DesktopVideoTest : public VideoBridgeTest {
 protected:
  void SetUp() override {
    VideoBridgeTest::SetUp();
    // Follows the base SetUp, so the desktop classes take the place of the scripted ones for these
    // tests.
    javaside::JavaSide::instance().installDesktop();
  }
  void TearDown() override {
    // The settings belong to a process-wide object, so values left in them would reach later
    // tests.
    javaside::JavaSide::instance().settings().reset();
    VideoBridgeTest::TearDown();
  }
};

TEST_F(DesktopVideoTest, TheSettingsGiveTheAvailabilityAndAWorkerReportsTheOutcome) {
  struct Case {
    double available;
    const char* outcome;
    const char* heard;
  };
  const Case cases[] = {
      {1, "", "complete"},
      {1, "incomplete", "incomplete"},
      {1, "notAvailable", "not available"},
      {0, "", "not available"},
  };
  javaside::DeviceSettings& settings = javaside::JavaSide::instance().settings();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.outcome) + (c.available ? " available" : " unavailable"));
    settings.set("rewardedVideoAvailable", c.available);
    settings.set("rewardedVideoOutcome", std::string(c.outcome));
    auto receiver = makeReceiver();
    EXPECT_EQ(receiver->checkVideoAdIsAvailable(), c.available != 0);
    // Asked for even when no video is available: the last case expects the display itself to
    // answer "not available".
    display(receiver.get());
    // The worker has to post its outcome before the queue is drained. Drained too early, the queue
    // could be empty and the receiver would have heard nothing.
    javaside::JavaSide::instance().waitForWorkers();
    drain();
    EXPECT_EQ(receiver->reports, c.heard);
  }
}

}  // namespace
}  // namespace videoads
