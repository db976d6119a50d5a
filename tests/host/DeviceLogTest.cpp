// The device log: every line in the terminal's form into its file, nothing on stderr unless
// echoing, stderr again once closed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/DeviceLog.h"
#include "platform/os/os.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(DeviceLogTest, LinesFromEveryThreadGoToTheFileWholeAndNotToStderr) {
  testsupport::TempFolder folder;
  const std::string file = folder.path() + "device.log";
  DeviceLog log;
  ASSERT_TRUE(log.open(file, false));
  // What the writers print is captured while the log is open without echo, so a single line
  // leaking to stderr makes the captured text non-empty.
  testing::internal::CaptureStderr();
  os::logPrint(os::kLogDebug, "engine", "frame %d", 1);
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([t] {
      for (int i = 0; i < 50; ++i) os::logPrint(os::kLogInfo, "net", "worker %d line %d", t, i);
    });
  // Joining the writers first means all 200 of their lines have been handed over before the log is
  // closed and its file is read.
  for (std::thread& writer : writers) writer.join();
  os::logWrite(os::kLogError, "farm", std::string(700, 'x').c_str());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  log.close();

  const std::string text = folder.readFile("device.log");
  std::istringstream lines(text);
  int count = 0;
  // The threads interleave freely, so a line is checked by its start and not by its position. The
  // 700-character message is compared whole, which catches a cut or split text.
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_TRUE(line.rfind("D/engine: frame 1", 0) == 0 || line.rfind("I/net: worker ", 0) == 0 ||
                line == "E/farm: " + std::string(700, 'x'))
        << line;
  // One frame line, 4 threads times 50 worker lines and one long line make 202. Two lines run
  // together would still pass the check of the start, but would lower this count.
  EXPECT_EQ(count, 202);

  testing::internal::CaptureStderr();
  os::logWrite(os::kLogWarn, "farm", "after the end");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "W/farm: after the end\n");
  EXPECT_EQ(folder.readFile("device.log").find("after the end"), std::string::npos);
}

TEST(DeviceLogTest, EchoingShowsEachLineOnStderrToo) {
  testsupport::TempFolder folder;
  DeviceLog log;
  ASSERT_TRUE(log.open(folder.path() + "device.log", true));
  testing::internal::CaptureStderr();
  os::logWrite(os::kLogInfo, "farm", "planted");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "I/farm: planted\n");
  log.close();
  EXPECT_EQ(folder.readFile("device.log"), "I/farm: planted\n");
}

TEST(DeviceLogTest, AFolderThatCannotBeWrittenIsRefused) {
  testsupport::TempFolder folder;
  DeviceLog log;
  // The temporary folder has no subfolder "missing", so open must report failure and not create
  // the path.
  EXPECT_FALSE(log.open(folder.path() + "missing/device.log", false));
}

}  // namespace
