// The loader's shared state and the server clock: synchronisation rules on a set clock, the
// clock before any synchronisation, the stored times, liable stores and localised column names.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "services/social/SLCUser.h"
#include "tests/support/ServerClock.h"
#include "Classes/Loader/TKSingletons.h"
#include "tests/support/TempFolder.h"
#include "virtual_goods/loader/VGConfigObject.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/VGLoadUtil.h"
#include "platform/os/os.h"

namespace {

// The value fits in 32 bits (the limit is 2,147,483,647), so the casts of times near it to int32_t
// in these tests lose nothing.
const int64_t kNow = 1700000000;  // device time of every test, seconds

class LoaderClockTest : public ::testing::Test {
 protected:
  // The writable path is set before freshDefaults, which builds the path of the file it removes
  // from the document directory. The loader is reset last, so it starts against the manual clock
  // and the emptied store.
  void SetUp() override {
    os::testing::useManualClock(kNow * 1000);
    os::testing::captureLog(false);
    std::filesystem::create_directories(m_folder.path() + "document");
    KWFileUtil::setExternalWriteablePath(m_folder.path());
    freshDefaults();
    loader()->resetGameLoader();
  }
  void TearDown() override {
    TKSingletons::resetForTests();
    os::testing::reset();
  }

  static VGGameLoader* loader() { return VGGameLoader::sharedInstance(); }

  // GoogleTest builds a new fixture object for each test, so the folder exists before SetUp and is
  // not shared between tests.
  testsupport::TempFolder m_folder;
  static KWUserDefaults* defaults() { return KWUserDefaults::sharedInstance(); }

  // An empty store: nothing in memory and no file.
  static void freshDefaults() {
    // Both steps are needed: purging drops the values in memory, while the file could still hand
    // the old ones to the next instance.
    KWUserDefaults::purgeSharedInstance();
    std::remove((KWFileUtil::getDocumentDirectoryPath() + "udefault.png").c_str());
  }

  // The values of the last synchronisation as the user defaults hold them.
  static void storeLastSync(int32_t serverTime, int32_t offset, int32_t localTime) {
    // The three keys hold, in this order, the server time, the offset and the device time. They
    // are written as long because the tests read them back with getLongForKey.
    defaults()->setKeyValue("gsg3f244f", static_cast<long>(serverTime));
    defaults()->setKeyValue("xrdif30fg", static_cast<long>(offset));
    defaults()->setKeyValue("2adfj234jl", static_cast<long>(localTime));
  }
};

// Each row stores the last synchronisation (server time relative to the new one, offset, age) and
// then synchronises with a reply whose offset is newOffset. A stored offset of 0 stores nothing.
TEST_F(LoaderClockTest, SynchronisationKeepsOrTakesTheOffset) {
  // The stored offset can hold while the stored server time is not earlier than the reply's and
  // the age is 1 to 90 s. Within that window a step back of up to 180 s is ignored: 100 to -80 is
  // exactly 180 and keeps 100, while 100 to -90 is 190 and gives -90. A step forward is taken at
  // once.
  struct Case {
    const char* what;
    int32_t storedServerTime;  // 0: none stored; otherwise relative to the new server time
    int32_t storedOffset;
    int32_t age;  // seconds since the stored synchronisation (0 = same second)
    int32_t newOffset;
    int32_t expectedOffset;
    // This is separate from the offset: in the rows with -90 and 150 the new offset is taken, yet
    // the stored server time stays as it was. It is replaced in the rows that fall outside the
    // window.
    bool serverTimeStored;
  } cases[] = {
      {"small step back within 90 s is ignored", 10, 100, 30, 40, 100, false},
      {"step back of exactly 180 s is ignored", 10, 100, 30, -80, 100, false},
      {"step back above 180 s is taken", 10, 100, 30, -90, -90, false},
      {"a step forward is taken", 10, 100, 30, 150, 150, false},
      {"91 s later the new offset is taken", 10, 100, 91, 40, 40, true},
      {"90 s later the stored offset still holds", 10, 100, 90, 40, 100, false},
      {"1 s later the stored offset still holds", 0x7fff, 100, 1, 40, 100, false},
      {"same second: new offset, server time stored", 10, 100, 0, 40, 40, true},
      {"device clock went back: new offset taken", 10, 100, -5, 40, 40, true},
      {"server reports a later time than stored", -1, 100, 30, 40, 40, true},
      {"equal server time counts as not later", 0, 100, 30, 40, 100, false},
      {"nothing stored", 0, 0, 30, 40, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Memory, file and loader are all emptied, or the offset that one row stored would take part
    // in the next row's decision.
    freshDefaults();
    loader()->resetGameLoader();
    // Device time stands at kNow, so this reply yields exactly newOffset. With 40 the server time
    // is 1700000040, and a storedServerTime of 10 then means 1700000050 in the store.
    const int64_t serverTime = kNow + c.newOffset;
    if (c.storedOffset != 0) {
      storeLastSync(static_cast<int32_t>(serverTime + c.storedServerTime), c.storedOffset,
                    static_cast<int32_t>(kNow - c.age));
    }
    testsupport::synchroniseServerClock(serverTime);

    EXPECT_TRUE(loader()->isServerTimeOffsetKnown());
    EXPECT_EQ(loader()->getServerTimeOffset(), c.expectedOffset);
    EXPECT_EQ(loader()->getServerTime(), kNow + c.expectedOffset);
    EXPECT_EQ(defaults()->getLongForKey("xrdif30fg", 0), c.expectedOffset);
    // The device time is written in each row, also where the old offset was kept, so the next
    // synchronisation measures its age from this one.
    EXPECT_EQ(defaults()->getLongForKey("2adfj234jl", 0), kNow);
    // Either the reply's time was stored, or the earlier value must be untouched. The 0 matches
    // the default passed to the read below.
    int32_t expectedStoredServer =
        c.serverTimeStored ? static_cast<int32_t>(serverTime)
                           : (c.storedOffset != 0 ? static_cast<int32_t>(serverTime + c.storedServerTime) : 0);
    EXPECT_EQ(defaults()->getLongForKey("gsg3f244f", 0), expectedStoredServer);
  }
}

// Offsets far apart (a damaged store or a wild server time) are compared without overflow: the
// step is far above 180 s, so the new offset is taken.
TEST_F(LoaderClockTest, FarApartOffsetsAreComparedWithoutOverflow) {
  // The difference is 4,000,000,000, beyond the 32-bit range. The reply's time is kNow -
  // 2,000,000,000 = -300,000,000, so the stored server time of 1 counts as later. With an age of
  // 30 s the case stays inside the window, and the 180 s rule has to decide it.
  const int32_t newOffset = -2'000'000'000;
  storeLastSync(1, 2'000'000'000, static_cast<int32_t>(kNow - 30));
  testsupport::synchroniseServerClock(kNow + newOffset);
  EXPECT_EQ(loader()->getServerTimeOffset(), newOffset);
  EXPECT_EQ(defaults()->getLongForKey("xrdif30fg", 0), newOffset);
}

TEST_F(LoaderClockTest, ClockFollowsTheDeviceClockAfterSynchronisation) {
  testsupport::synchroniseServerClock(kNow - 250);
  // The result is 30 and not 280, so the offset of -250 does not enter this difference.
  EXPECT_EQ(loader()->calculateTimeDifferenceFromServer(kNow + 30), 30);
  // The offset stays fixed while the device clock moves: 61 - 250 puts the server time at kNow -
  // 189.
  os::testing::advanceMillis(61'000);
  EXPECT_EQ(loader()->getServerTime(), kNow + 61 - 250);
}

// The game core's resync puts a later reply's time into the configuration object and asks again.
TEST_F(LoaderClockTest, ResynchronisationReadsTheConfigurationObjectsTime) {
  testsupport::synchroniseServerClock(kNow + 10);
  os::testing::advanceMillis(200'000);
  ASSERT_NE(VGLoadUtil::getConfigObj(), nullptr);
  // The device clock now reads kNow + 200, so this time means an offset of 50. The last
  // synchronisation is 200 s old, past the 90 s window, so the earlier offset of 10 cannot hold.
  VGLoadUtil::getConfigObj()->setTime(static_cast<int32_t>(kNow + 200 + 50));
  loader()->setServerTimeDiff();
  EXPECT_EQ(loader()->getServerTimeOffset(), 50);
  EXPECT_EQ(loader()->getServerTime(), kNow + 200 + 50);
  // Both reply objects are reached through the forwarders.
  EXPECT_NE(VGLoadUtil::getConnectObj(), nullptr);
  EXPECT_EQ(VGLoadUtil::getConnectObj(), loader()->getConnectObj());
}

TEST_F(LoaderClockTest, SynchronisationPersistsTheUserDefaults) {
  testsupport::synchroniseServerClock(kNow + 12);
  os::testing::advanceMillis(2'000);
  // The values are checked in the file and not in memory, so the clock is moved on and pending
  // work is waited for before the file is opened.
  defaults()->waitUntilIdle();
  std::ifstream file(KWFileUtil::getDocumentDirectoryPath() + "udefault.png");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"xrdif30fg\":12"), std::string::npos) << text;
  EXPECT_NE(text.find("\"gsg3f244f\":" + std::to_string(kNow + 12)), std::string::npos) << text;
  EXPECT_NE(text.find("\"2adfj234jl\":" + std::to_string(kNow)), std::string::npos) << text;
}

// Before the first configuration reply, or after a reset, the clock uses the last stored offset
// and warns once instead of ending the game.
TEST_F(LoaderClockTest, ClockBeforeSynchronisationUsesTheStoredOffset) {
  EXPECT_FALSE(loader()->isServerTimeOffsetKnown());
  EXPECT_EQ(loader()->getServerTime(), kNow);  // nothing stored yet
  EXPECT_TRUE(os::testing::logContains("WARNING: server time asked before the server clock was set"));

  testsupport::synchroniseServerClock(kNow + 75);
  // Clearing the log here removes the first warning, so the checks below see just what is logged
  // from now on.
  os::testing::clearLog();
  EXPECT_EQ(loader()->getServerTime(), kNow + 75);
  EXPECT_FALSE(os::testing::logContains("WARNING"));

  // The reset forgets that the offset is known but leaves the stored 75 in the user defaults, so
  // five seconds later the clock gives kNow + 80.
  loader()->resetGameLoader();
  EXPECT_FALSE(loader()->isServerTimeOffsetKnown());
  os::testing::advanceMillis(5'000);
  EXPECT_EQ(loader()->getServerTime(), kNow + 5 + 75);
  EXPECT_EQ(loader()->getServerTime(), kNow + 5 + 75);
  // The clock was asked twice since the reset, yet one warning is expected. A warning had already
  // been given at the start of the test, so the once-only limit begins anew after the
  // synchronisation and reset.
  int warnings = 0;
  for (const auto& line : os::testing::logLines()) warnings += line.text.find("WARNING") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST_F(LoaderClockTest, StoredTimesAndDigest) {
  EXPECT_EQ(loader()->getLastGameStatePostTime(), 0);
  EXPECT_EQ(loader()->getLastUpdatedTime(), 0);
  EXPECT_EQ(loader()->getChecksumForLocalFile(), "");
  loader()->setLastGameStatePostTime(1234);
  loader()->setLastUpdatedTime(5678);
  loader()->setChecksumForLocalFile("abc123");
  // Reading by raw key shows that the setters write through to the user defaults instead of just
  // keeping the values in the loader.
  EXPECT_EQ(defaults()->getLongForKey("ca13sds", 0), 1234);
  EXPECT_EQ(defaults()->getLongForKey("asd322", 0), 5678);
  EXPECT_EQ(defaults()->getStringForKey("ca1asdd", ""), "abc123");
  EXPECT_EQ(loader()->getLastGameStatePostTime(), 1234);
  EXPECT_EQ(loader()->getLastUpdatedTime(), 5678);
  EXPECT_EQ(loader()->getChecksumForLocalFile(), "abc123");
}

TEST_F(LoaderClockTest, LiableStores) {
  KWRef<KWMapI> stores = KWRef<KWMapI>::adopt(new KWMapI());
  for (int id : {1, 2, 3}) {
    // This reference is dropped at the end of each pass, so from then on the map's own hold must
    // keep the number alive.
    KWRef<KWInt> one = KWRef<KWInt>::adopt(new KWInt(1));
    stores->setKeyValue(id, one.get());
  }
  EXPECT_FALSE(loader()->isStoreLiable(1));
  loader()->setLiableStores(stores.get());
  EXPECT_EQ(loader()->getLiableStores(), stores.get());
  EXPECT_TRUE(loader()->isStoreLiable(3));
  EXPECT_FALSE(loader()->isStoreLiable(4));
  loader()->setLiableStores(nullptr);
  // A count of 1 is the test's own reference: passing null made the loader give up the one it took
  // in setLiableStores.
  EXPECT_EQ(stores->getRetainCount(), 1);
}

TEST_F(LoaderClockTest, SocialUserAndStateAreClearedByReset) {
  SLCUser user;
  user.setUserKey("key-1");
  user.setUserType(2);
  EXPECT_EQ(VGLoadUtil::getSocialUser(), nullptr);
  loader()->setSocialUser(&user);
  loader()->setLoaderState(kVGGameLoaderState_DownloadStores);
  EXPECT_EQ(VGLoadUtil::getSocialUser()->getUserKey(), "key-1");
  EXPECT_EQ(VGLoadUtil::getSocialUser()->getUserType(), 2);
  // The reset comes while the local user object is still in scope, so the loader has let go of it
  // before it is destroyed.
  loader()->resetGameLoader();
  EXPECT_EQ(loader()->getLoaderState(), kVGGameLoaderState_None);
  EXPECT_EQ(VGLoadUtil::getSocialUser(), nullptr);
}

TEST_F(LoaderClockTest, LanguageForwarders) {
  struct Case {
    kVGLangugaeCode code;
    // The suffix is appended to the column's base name, so "_name" with "_fr" gives "_name_fr".
    // Arabic is the one row whose layout is not left aligned.
    const char* suffix;
    const char* localName;
    bool leftAligned;
  } cases[] = {
      {kVGLangugaeCodeEnglish, "", "_name", true},
      {kVGLangugaeCodeFrench, "_fr", "_name_fr", true},
      {kVGLangugaeCodeArabic, "_ar", "_name_ar", false},
      {kVGLangugaeCodeChineseSimplified, "_zh_smpl", "_name_zh_smpl", true},
  };
  for (const Case& c : cases) {
    loader()->changeLanguage(c.code);
    EXPECT_EQ(loader()->getLangugeCodeNum(), c.code);
    EXPECT_EQ(VGLoadUtil::getLangugeCodeNum(), c.code);
    EXPECT_EQ(VGLoadUtil::getCurrLanguageCode(), c.suffix);
    EXPECT_EQ(VGLoadUtil::getLocalName("_name"), c.localName);
    EXPECT_EQ(VGLoadUtil::isUILeftAligned(), c.leftAligned);
  }
  // Returns to English so that the last row's Chinese does not stay the current language.
  loader()->changeLanguage(kVGLangugaeCodeEnglish);
}

}  // namespace
