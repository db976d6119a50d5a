// The log writes one debug entry per call under the engine's tag, as plain text.
#include <gtest/gtest.h>

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "platform/engine/Log.h"
#include "platform/os/os.h"

namespace {

// Captures what KWLog::log sends to the platform log and compares it entry by entry. The fixture
// starts the capture before each test and resets the os test state afterwards, so the entry counts
// cover one test's calls. Priority, tag and text are then read back through logLines.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { os::testing::captureLog(false); }
  void TearDown() override { os::testing::reset(); }
};

TEST_F(LogTest, WritesOneDebugEntryUnderTheEngineTag) {
  KWLog::log("\n LOG: %s %d", "loaded", 3);
  const auto lines = os::testing::logLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].priority, os::kLogDebug);
  EXPECT_EQ(lines[0].tag, KWLog::kTag);
  EXPECT_EQ(lines[0].text, "\n LOG: loaded 3");
}

TEST_F(LogTest, SharesTheTagOfTheEnginesOwnDebugLines) {
  engine::log("engine line");
  KWLog::log("\n LOG: library line");
  const auto lines = os::testing::logLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].tag, lines[0].tag);
  EXPECT_EQ(lines[1].priority, lines[0].priority);
}

// The finished text must not serve as a format again, or its %s and %d would read arguments nobody
// passed.
TEST_F(LogTest, PercentSignInAnArgumentIsWrittenUnchanged) {
  KWLog::log("\n LOG: %s", "100% done %s %d");
  ASSERT_EQ(os::testing::logLines().size(), 1u);
  EXPECT_EQ(os::testing::logLines()[0].text, "\n LOG: 100% done %s %d");
}

TEST_F(LogTest, LongEntriesAreCutToTheBuffer) {
  const std::string medium(5000, 'm');
  KWLog::log("%s", medium.c_str());
  // With the 9-character prefix this needs kBufferSize + 109 characters; the cut keeps kBufferSize
  // - 1, the last kBufferSize - 10 of them h's.
  const std::string huge(KWLog::kBufferSize + 100, 'h');
  KWLog::log("\n DEBUG: %s", huge.c_str());
  const auto lines = os::testing::logLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, medium);
  ASSERT_EQ(lines[1].text.size(), static_cast<size_t>(KWLog::kBufferSize - 1));
  EXPECT_EQ(lines[1].text.substr(0, 9), "\n DEBUG: ");
  EXPECT_EQ(lines[1].text.back(), 'h');
}

}  // namespace
