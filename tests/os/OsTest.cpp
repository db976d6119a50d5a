// The manual clock, seeded generators and the captured log.
#include "platform/os/os.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Checks the os layer while the test itself controls the clock, the random seeds and the log. Time
// tests switch to the manual clock first and then move it by hand; the sleep tests wait on a
// second thread while the test thread advances time or raises a stop flag. These settings outlive
// a single test body, so TearDown resets them after each test.
class OsTest : public ::testing::Test {
 protected:
  void TearDown() override { os::testing::reset(); }
};

TEST_F(OsTest, ManualClockStandsStillUntilAdvanced) {
  os::testing::useManualClock(1'700'000'000'000);
  EXPECT_EQ(os::nowMillis(), 1'700'000'000'000);
  EXPECT_EQ(os::nowSeconds(), 1'700'000'000);
  os::testing::advanceMillis(1500);
  EXPECT_EQ(os::nowMillis(), 1'700'000'001'500);
  EXPECT_EQ(os::nowMicros(), 1'700'000'001'500'000);
  // This sets an absolute time and may go backwards; the monotonic reading follows it down to 5000
  // too.
  os::testing::setTimeMillis(5000);
  EXPECT_EQ(os::nowSeconds(), 5);
  EXPECT_EQ(os::monotonicMillis(), 5000);
}

TEST_F(OsTest, SleepOnManualClockWakesWhenTimeAdvances) {
  os::testing::useManualClock(0);
  std::atomic<bool> woke{false};
  std::thread sleeper([&] {
    // The deadline is a clock time, not a duration, so a late thread start does no harm: at 1999
    // the sleeper must still wait, at 2000 it may return.
    os::sleepUntilMillis(2000, [] { return false; });
    woke = true;
  });
  os::testing::advanceMillis(1999);
  EXPECT_FALSE(woke.load());
  os::testing::advanceMillis(1);
  sleeper.join();
  EXPECT_TRUE(woke.load());
}

TEST_F(OsTest, SleepUntilStopsEarlyWhenAsked) {
  os::testing::useManualClock(0);
  std::atomic<bool> stop{false};
  std::atomic<int> result{-1};
  std::thread sleeper([&] { result = os::sleepUntilMillis(10'000, [&] { return stop.load(); }) ? 1 : 0; });
  // The flag goes up before the wake-up, so a woken waiter finds it true. The clock stays at 0, so
  // the deadline cannot end this wait.
  stop = true;
  os::notifyWaiters();
  sleeper.join();
  EXPECT_EQ(result.load(), 0);
}

TEST_F(OsTest, GeneratorsRepeatForTheSameSeed) {
  os::srand(42);
  int a = os::rand();
  long b = os::lrand48();
  os::srand(42);
  EXPECT_EQ(os::rand(), a);
  os::srand48(7);
  long c = os::lrand48();
  os::srand48(7);
  EXPECT_EQ(os::lrand48(), c);
  EXPECT_GE(b, 0);
  for (int i = 0; i < 1000; ++i) {
    int r = os::rand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, os::kRandMax);
  }
}

TEST_F(OsTest, Lrand48FollowsThePosixSequence) {
  // srand48(0) then lrand48() gives these on every POSIX system.
  os::srand48(0);
  EXPECT_EQ(os::lrand48(), 366850414L);
  EXPECT_EQ(os::lrand48(), 1610402240L);
}

TEST_F(OsTest, CapturedLogKeepsPriorityTagAndText) {
  os::testing::captureLog();
  os::logPrint(os::kLogDebug, "farm", "count %d of %s", 3, "five");
  os::logWrite(os::kLogError, "net", "failed");
  auto lines = os::testing::logLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].priority, os::kLogDebug);
  EXPECT_EQ(lines[0].tag, "farm");
  EXPECT_EQ(lines[0].text, "count 3 of five");
  EXPECT_EQ(lines[1].priority, os::kLogError);
  EXPECT_TRUE(os::testing::logContains("failed"));
  os::testing::clearLog();
  EXPECT_TRUE(os::testing::logLines().empty());
}

}  // namespace
