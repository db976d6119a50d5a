// The settings store: typed values, the delayed write of a burst of persists, restarts, and
// files that are missing, unreadable or cut short.
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "tests/support/UtilTestFixture.h"
#include "platform/os/os.h"

namespace {

// Exercises the KWUserDefaults singleton over a settings file in the test's document folder.
// Setters change values in memory, persist() asks for a write that falls due two seconds later on
// the simulated clock, and flush() or purging the instance writes what is pending at once.
// restart() purges the instance, so the next store() call makes a new one that loads the file
// again. Tests that let a write fall due by moving the clock call waitUntilIdle() before they read
// the result.
class KWUserDefaultsTest : public UtilTestFixture {
 protected:
  void SetUp() override {
    UtilTestFixture::SetUp();
    useFileHelper();
    // The store can make this folder itself, but tests that plant their own files in it need it to
    // exist beforehand.
    mkdir(KWFileUtil::getDocumentDirectoryPath().c_str(), 0755);
  }
  void TearDown() override {
    // Purging may still write a pending snapshot, so it has to happen before the base class tears
    // its environment down.
    KWUserDefaults::purgeSharedInstance();
    UtilTestFixture::TearDown();
  }

  static KWUserDefaults* store() { return KWUserDefaults::sharedInstance(); }
  // The content is JSON text despite the .png ending. The path is worked out on each call, so it
  // follows a change of the writable folder.
  static std::string path() { return KWFileUtil::getDocumentDirectoryPath() + "udefault.png"; }
  static bool fileExists(const std::string& p) { return exists(p); }
  static void restart() { KWUserDefaults::purgeSharedInstance(); }
};

TEST_F(KWUserDefaultsTest, SettersAndGettersWorkBeforeAnyWrite) {
  store()->setKeyValue("x", 5);
  store()->setKeyValue("v", 0.5f);
  // 4000000000 is above the signed 32-bit maximum of 2147483647, so it would not survive being
  // held as an int.
  store()->setKeyValue("u", 4000000000u);
  store()->setKeyValue("d", 2.25);
  store()->setKeyValue("l", 70000L);
  store()->setKeyValue("s", "farm");
  EXPECT_EQ(store()->getIntForKey("x", 0), 5);
  EXPECT_FLOAT_EQ(store()->getFloatForKey("v", 1.0f), 0.5f);
  EXPECT_EQ(store()->getUIntForKey("u", 0), 4000000000u);
  EXPECT_DOUBLE_EQ(store()->getDoubleForKey("d", 0), 2.25);
  EXPECT_EQ(store()->getLongForKey("l", 0), 70000);
  EXPECT_EQ(store()->getStringForKey("s", "none"), "farm");
  EXPECT_EQ(store()->getIntForKey("missing", -3), -3);
  // Setting values does not schedule a write; that takes a persist().
  EXPECT_FALSE(fileExists(path()));
}

TEST_F(KWUserDefaultsTest, ANewKindReplacesTheOldValue) {
  store()->setKeyValue("k", 7);
  store()->setKeyValue("k", "seven");
  EXPECT_EQ(store()->getStringForKey("k", ""), "seven");
  // The key exists, so the default of -1 is not used and the text "seven" reads as 0. The string
  // getter differs: asked for a number, it gives its default, as the last check shows.
  EXPECT_EQ(store()->getIntForKey("k", -1), 0);
  store()->setKeyValue("k", 8);
  EXPECT_EQ(store()->getStringForKey("k", "default"), "default");
}

TEST_F(KWUserDefaultsTest, ContainersAreRetainedAndLentBackByKind) {
  KWRef<KWMap> map = KWMakeRef<KWMap>();
  map->setKeyValue("a", KWMakeRef<KWInt>(1).get());
  KWRef<KWArray> array = KWMakeRef<KWArray>();
  store()->setKeyValue("m", map.get());
  store()->setKeyValue("a", array.get());
  store()->setKeyValue("s", "text");
  // One reference is held by this test and one by the store.
  EXPECT_EQ(map->getRetainCount(), 2);
  EXPECT_EQ(store()->getMapForKey("m"), map.get());
  EXPECT_EQ(store()->getArrayForKey("a"), array.get());
  // A value of another kind is not handed out as a container.
  EXPECT_EQ(store()->getMapForKey("a"), nullptr);
  EXPECT_EQ(store()->getArrayForKey("s"), nullptr);
  EXPECT_EQ(store()->getMapForKey("missing"), nullptr);
}

TEST_F(KWUserDefaultsTest, AWriteGoesWhereItWasAskedForWhenTheWritableFolderChangesFirst) {
  // Taken before the folder changes, since path() would give the new location afterwards.
  const std::string asked = path();
  const std::string other = tempDir() + "other/";
  mkdir(other.c_str(), 0755);
  store()->setKeyValue("a", 1);
  store()->persist();
  KWFileUtil::setExternalWriteablePath(other);
  // The destination is fixed when persist() is called, not when the write runs, so the flush still
  // goes to the old folder and does not even create a document folder in the new one.
  EXPECT_TRUE(store()->flush());
  EXPECT_EQ(readFile(asked), "{\"a\":1}");
  EXPECT_FALSE(fileExists(other + "document/udefault.png"));
  EXPECT_FALSE(fileExists(other + "document"));
}

TEST_F(KWUserDefaultsTest, ABurstOfPersistsGivesOneWriteTwoSecondsAfterTheFirst) {
  store()->setKeyValue("a", 1);
  store()->persist();
  os::testing::advanceMillis(500);
  store()->setKeyValue("b", 2);
  store()->persist();
  os::testing::advanceMillis(500);
  store()->setKeyValue("c", 3);
  store()->persist();
  // The persists came at 0, 500 and 1000 ms, so the clock now stands at 1999. The later calls
  // neither postpone the write nor add another; it stays due at 2000, counted from the first.
  os::testing::advanceMillis(999);
  EXPECT_FALSE(fileExists(path()));

  os::testing::advanceMillis(1);
  // Moving the clock only makes the write due; this waits until it has been carried out.
  store()->waitUntilIdle();
  EXPECT_EQ(readFile(path()), "{\"a\":1,\"b\":2,\"c\":3}");

  // Nothing else was asked for: no second write follows.
  std::remove(path().c_str());
  os::testing::advanceMillis(5000);
  store()->waitUntilIdle();
  EXPECT_FALSE(fileExists(path()));
}

TEST_F(KWUserDefaultsTest, APersistAfterTheWriteGivesASecondWrite) {
  store()->setKeyValue("a", 1);
  store()->persist();
  os::testing::advanceMillis(2000);
  store()->waitUntilIdle();
  os::testing::advanceMillis(1000);
  store()->setKeyValue("a", 2);
  store()->persist();
  // The first write came at 2000 ms and the second persist at 3000, so the next write is due at
  // 5000. The clock is now at 4999 and the file still holds the old value.
  os::testing::advanceMillis(1999);
  EXPECT_EQ(readFile(path()), "{\"a\":1}");
  os::testing::advanceMillis(1);
  store()->waitUntilIdle();
  EXPECT_EQ(readFile(path()), "{\"a\":2}");
}

TEST_F(KWUserDefaultsTest, FlushWritesAtOnceAndShutdownWritesWhatIsPending) {
  store()->setKeyValue("a", 1);
  store()->persist();
  store()->flush();
  EXPECT_EQ(readFile(path()), "{\"a\":1}");

  store()->setKeyValue("b", "two");
  store()->persist();
  // No time has passed since the persist, so "b" reaches the file only because purging writes what
  // is pending.
  restart();
  EXPECT_EQ(readFile(path()), "{\"a\":1,\"b\":\"two\"}");
}

TEST_F(KWUserDefaultsTest, TheFirstWriteMakesAMissingDocumentsFolder) {
  // rmdir removes only an empty folder, so this also confirms that no settings file has been
  // written yet.
  ASSERT_EQ(rmdir(KWFileUtil::getDocumentDirectoryPath().c_str()), 0);
  store()->setKeyValue("a", 1);
  store()->persist();
  EXPECT_TRUE(store()->flush());
  EXPECT_EQ(readFile(path()), "{\"a\":1}");
}

TEST_F(KWUserDefaultsTest, ValuesReadBackAfterARestartAsJsonNumbers) {
  store()->setKeyValue("half", 0.5f);
  // JSON has a single number type, so a whole float may be read back as an integer, and the float
  // getter still has to return 1.
  store()->setKeyValue("one", 1.0f);
  store()->setKeyValue("lang", "fr");
  KWRef<KWMap> slots = KWMakeRef<KWMap>();
  slots->setKeyValue("1", KWMakeRef<KWInt>(3).get());
  store()->setKeyValue("slots", slots.get());
  store()->persist();
  store()->flush();
  restart();

  EXPECT_FLOAT_EQ(store()->getFloatForKey("half", 0), 0.5f);
  EXPECT_FLOAT_EQ(store()->getFloatForKey("one", 0), 1.0f);
  EXPECT_EQ(store()->getStringForKey("lang", ""), "fr");
  ASSERT_NE(store()->getMapForKey("slots"), nullptr);
  EXPECT_EQ(store()->getMapForKey("slots")->getIntValueForKey("1", 0), 3);
}

TEST_F(KWUserDefaultsTest, AWriteCutShortLosesNoEarlierSetting) {
  store()->setKeyValue("coins", 100);
  store()->persist();
  store()->flush();

  // The process dies while writing the next snapshot: only part of it reached the disk.
  writeFile(path() + ".tmp", "{\"coins\":250,\"ge");
  restart();
  EXPECT_EQ(store()->getIntForKey("coins", 0), 100);

  // The next write replaces the leftover and the file.
  store()->setKeyValue("coins", 300);
  store()->persist();
  store()->flush();
  EXPECT_EQ(readFile(path()), "{\"coins\":300}");
  EXPECT_FALSE(fileExists(path() + ".tmp"));
}

TEST_F(KWUserDefaultsTest, AFailedWriteKeepsTheFileAndTriesAgainLater) {
  EXPECT_TRUE(store()->flush());  // nothing waiting
  store()->setKeyValue("a", 1);
  store()->persist();
  EXPECT_TRUE(store()->flush());
  // A folder where the temporary file goes makes the write fail.
  mkdir((path() + ".tmp").c_str(), 0755);
  store()->setKeyValue("a", 2);
  store()->persist();
  EXPECT_FALSE(store()->flush());
  // A failed write remains pending, so a second flush tries again and reports failure again
  // instead of claiming there is nothing to do.
  EXPECT_FALSE(store()->flush());  // still not on disk
  EXPECT_EQ(readFile(path()), "{\"a\":1}");
  // The failure affects only the disk: memory keeps the new value 2 while the file still holds 1.
  EXPECT_EQ(store()->getIntForKey("a", 0), 2);

  rmdir((path() + ".tmp").c_str());
  store()->persist();
  EXPECT_TRUE(store()->flush());
  EXPECT_EQ(readFile(path()), "{\"a\":2}");
}

TEST_F(KWUserDefaultsTest, UnreadableFilesStartEmptyAndAreKeptAside) {
  // The last three are valid JSON, but their top level is not an object and so cannot hold
  // settings. The first is cut short, and its coins value is not salvaged.
  const char* const unreadable[] = {"{\"coins\":12", "not json", "5", "[1,2]", "\"text\""};
  for (const char* text : unreadable) {
    SCOPED_TRACE(text);
    // Drops the instance left by the previous round before the new text is written, so that the
    // next store() call loads that text.
    restart();
    std::remove((path() + ".corrupt").c_str());
    writeFile(path(), text);
    EXPECT_EQ(store()->getIntForKey("coins", -1), -1);
    // The file is moved aside, not copied, so a later write cannot overwrite the unreadable
    // content.
    EXPECT_FALSE(fileExists(path()));
    EXPECT_EQ(readFile(path() + ".corrupt"), text);
  }
}

TEST_F(KWUserDefaultsTest, AMissingOrEmptyFileStartsEmpty) {
  EXPECT_EQ(store()->getIntForKey("coins", -1), -1);
  restart();
  writeFile(path(), "");
  EXPECT_EQ(store()->getIntForKey("coins", -1), -1);
  // An empty file counts as having no settings rather than as damaged, so nothing is kept aside.
  EXPECT_FALSE(fileExists(path() + ".corrupt"));
}

TEST_F(KWUserDefaultsTest, PersistedPathIsInTheDocumentsFolder) {
  EXPECT_EQ(store()->getPersistedPath(), tempDir() + "document/udefault.png");
}

}  // namespace
