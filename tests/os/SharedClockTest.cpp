// The clock file that fast hosts and the development server share: how it starts, that it only
// moves forward, that a file holding no time is refused and left alone, and that moves from
// several clocks at once all count.
#include "platform/os/SharedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

class SharedClockTest : public ::testing::Test {
 protected:
  std::string file() const { return folder_.path() + "clock"; }
  void write(const std::string& text) const { std::ofstream(file()) << text; }
  std::string text() const { return folder_.readFile("clock"); }

  testsupport::TempFolder folder_;
};

// What the file holds before a host starts on it; nullopt for no file.
struct StartCase {
  const char* name;
  std::optional<std::string> before;
  bool started;
  int64_t now;
  const char* after;
};

TEST_F(SharedClockTest, StartKeepsTheFilesTimeAndCreatesAMissingOne) {
  const StartCase cases[] = {
      {"missing", std::nullopt, true, 5000, "5000\n"},
      {"empty", "", true, 5000, "5000\n"},
      {"earlier", "1000\n", true, 1000, "1000\n"},
      {"later", "9000", true, 9000, "9000"},
      {"blanks around it", " 7000 \n", true, 7000, " 7000 \n"},
      {"words", "noon\n", false, 0, "noon\n"},
      {"a negative time", "-5\n", false, 0, "-5\n"},
      {"digits and more", "12x", false, 0, "12x"},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(file().c_str());
    if (c.before) write(*c.before);
    os::SharedClock clock(file());
    int64_t now = 0;
    std::string error;
    EXPECT_EQ(clock.start(5000, &now, &error), c.started) << error;
    if (c.started) {
      EXPECT_EQ(now, c.now);
    } else {
      EXPECT_NE(error.find("holds no time"), std::string::npos) << error;
    }
    EXPECT_EQ(text(), c.after);
  }
}

TEST_F(SharedClockTest, AdvanceMovesOnlyForward) {
  os::SharedClock clock(file());
  int64_t now = 0;
  std::string error;
  ASSERT_TRUE(clock.advanceTo(2000, &now, &error)) << error;  // a missing file starts there
  EXPECT_EQ(now, 2000);
  const struct {
    int64_t to, now;
  } moves[] = {{3000, 3000}, {2500, 3000}, {3000, 3000}, {86'403'000, 86'403'000}};
  for (const auto& move : moves) {
    ASSERT_TRUE(clock.advanceTo(move.to, &now, &error)) << error;
    EXPECT_EQ(now, move.now) << move.to;
    int64_t read = 0;
    ASSERT_TRUE(clock.read(&read, &error)) << error;
    EXPECT_EQ(read, move.now);
  }
  write("later on: 5");
  EXPECT_FALSE(clock.advanceTo(90'000'000, &now, &error));
  EXPECT_EQ(text(), "later on: 5") << "a file holding no time is left as it was";
}

TEST_F(SharedClockTest, ReadingAMissingFileFails) {
  int64_t now = 0;
  std::string error;
  EXPECT_FALSE(os::SharedClock(file()).read(&now, &error));
  EXPECT_NE(error.find(file()), std::string::npos) << error;
}

// Clocks of their own on one file, as two hosts have: none ever sees the time go back, and the
// file ends at the latest time any of them set.
TEST_F(SharedClockTest, MovesFromSeveralClocksAtOnceAreNeverLost) {
  write("0\n");
  constexpr int kClocks = 4, kMoves = 400;
  std::vector<std::thread> threads;
  std::vector<int> wentBack(kClocks, 0);
  for (int c = 0; c < kClocks; ++c) {
    threads.emplace_back([this, c, &wentBack] {
      os::SharedClock clock(file());
      int64_t last = 0;
      for (int i = 0; i < kMoves; ++i) {
        int64_t now = 0;
        std::string error;
        // Each clock steps on its own stride, so their proposals cross all the time.
        if (!clock.advanceTo(int64_t{i} * (c + 1) * 1000, &now, &error) || now < last) ++wentBack[c];
        last = std::max(last, now);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int c = 0; c < kClocks; ++c) EXPECT_EQ(wentBack[c], 0) << c;
  int64_t now = 0;
  std::string error;
  ASSERT_TRUE(os::SharedClock(file()).read(&now, &error)) << error;
  EXPECT_EQ(now, int64_t{kMoves - 1} * kClocks * 1000);
}

}  // namespace
