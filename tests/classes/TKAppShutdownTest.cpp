// The app's end: a process that ends with a settings write still waiting writes it whole, under
// its own name, before it goes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "Classes/Loader/TKAppShutdown.h"
#include "tests/support/TempFolder.h"
#include "platform/os/os.h"

namespace {

std::set<std::string> filesBelow(const std::string& root) {
  std::set<std::string> out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) out.insert(std::filesystem::relative(entry.path(), root).generic_string());
  }
  return out;
}

TEST(TKAppShutdownTest, AProcessEndingWithAWritePendingWritesItWhole) {
  // The child is forked where it stands, so it writes into this test's folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  testsupport::TempFolder folder;
  std::filesystem::create_directories(folder.path() + "document");
  EXPECT_EXIT(
      {
        os::testing::useManualClock(1700000000000);
        KWFileUtil::setExternalWriteablePath(folder.path());
        KWUserDefaults* store = KWUserDefaults::sharedInstance();
        store->setKeyValue("store_version_1", 7L);
        store->setKeyValue("language", std::string("fr"));
        store->persist();  // its write waits two seconds that never pass
        TKAppShutdown::run();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");

  EXPECT_EQ(filesBelow(folder.path()), (std::set<std::string>{"document/udefault.png"}));
  std::ifstream file(folder.path() + "document/udefault.png");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "{\"language\":\"fr\",\"store_version_1\":7}");
}

}  // namespace
