// The server on a clock file, as fast hosts and a test harness move it: its time is the file's,
// a later time written there moves it and an earlier one does not, the five-minute rule holds
// against it, and a file that goes away leaves the clock where it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "DevServerFixture.h"
#include "devserver/ClockFile.h"
#include "devserver/ServerLog.h"
#include "platform/os/os.h"
#include "tests/support/TempFolder.h"

namespace devtest {
namespace {

class ClockFileTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    setTime(kServerNow);
    devserver::DevServer::Clock clock;
    std::string error;
    ASSERT_TRUE(devserver::clockFromFile(file(), &log_, &clock, &error)) << error;
    server().setClock(clock);
  }
  std::string file() const { return clockFolder_.path() + "clock"; }
  void setTime(int64_t seconds) const { std::ofstream(file()) << seconds * 1000 + 250 << "\n"; }
  // The server's time, asked with a request signed at that time.
  int64_t serverTime(int64_t signedAt) {
    Signing signing;
    signing.timestamp = signedAt;
    const Answer answer = game("GET", "/time", "", signing);
    EXPECT_TRUE(answer.status) << answer.body;
    return answer.response().IsObject() ? answer.response()["server_time"].GetInt64() : -1;
  }

  testsupport::TempFolder clockFolder_;
  devserver::ServerLog log_;
};

TEST_F(ClockFileTest, TheServersTimeIsTheFilesAndOnlyMovesForward) {
  EXPECT_EQ(serverTime(kServerNow + 1), kServerNow);
  // A day on, as a harness moves the hosts and the server together.
  const int64_t dayOn = kServerNow + 86400;
  setTime(dayOn);
  EXPECT_EQ(serverTime(dayOn + 1), dayOn);
  setTime(kServerNow + 10);
  EXPECT_EQ(serverTime(dayOn + 2), dayOn) << "the clock went back";
}

TEST_F(ClockFileTest, RequestsSignedFiveMinutesOffTheFilesTimeAreRefused) {
  setTime(kServerNow + 86400);
  const struct {
    int64_t signedAt;
    bool taken;
  } cases[] = {{kServerNow + 86400 + 3, true}, {kServerNow + 86400 - 299, true}, {kServerNow + 86400 + 400, false},
               {kServerNow + 5, false}};
  for (const auto& c : cases) {
    Signing signing;
    signing.timestamp = c.signedAt;
    const Answer answer = game("GET", "/time", "", signing);
    EXPECT_EQ(answer.status, c.taken) << c.signedAt << " " << answer.body;
    if (!c.taken) {
      EXPECT_EQ(answer.code, devserver::DevServer::kBadTimestamp) << answer.body;
    }
  }
}

TEST_F(ClockFileTest, AFileThatGoesAwayLeavesTheClockAtItsLastTime) {
  setTime(kServerNow + 60);
  EXPECT_EQ(serverTime(kServerNow + 61), kServerNow + 60);
  std::remove(file().c_str());
  EXPECT_EQ(serverTime(kServerNow + 62), kServerNow + 60);
  EXPECT_EQ(serverTime(kServerNow + 63), kServerNow + 60);
  EXPECT_TRUE(os::testing::logContains("the clock stays at " + std::to_string(kServerNow + 60)));
}

// A missing file starts at the real time; one holding no time stops the server's start.
TEST(ClockFileStartTest, AMissingFileStartsAtTheRealTimeAndAGarbledOneIsRefused) {
  testsupport::TempFolder folder;
  devserver::ServerLog log;
  devserver::DevServer::Clock clock;
  std::string error;
  const int64_t before = os::nowSeconds();
  ASSERT_TRUE(devserver::clockFromFile(folder.path() + "new-clock", &log, &clock, &error)) << error;
  EXPECT_GE(clock(), before);
  EXPECT_LE(clock(), os::nowSeconds());
  std::ofstream(folder.path() + "garbled") << "tomorrow\n";
  EXPECT_FALSE(devserver::clockFromFile(folder.path() + "garbled", &log, &clock, &error));
  EXPECT_NE(error.find("holds no time"), std::string::npos) << error;
}

}  // namespace
}  // namespace devtest
