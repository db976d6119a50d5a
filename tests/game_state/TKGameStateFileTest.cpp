// The local file of unsent changes: written once per new change set, replaced whole, proven by the
// salted digest of its bytes, kept intact when a write fails, and deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameStateFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/digest/MD5.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Backend/Models/TKObject.h"
#include "Classes/Common/TKObjectTypes.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "platform/os/os.h"

namespace {

class TKGameStateFileTest : public gamestatetests::GameStateTest {
 protected:
  void TearDown() override {
    MD5::resetSalt();
    GameStateTest::TearDown();
  }
  static TKGameState* state() { return TKGameState::sharedGameState(); }
  static void change(const std::string& clientId, int x) {
    KWRef<TKObject> maker = KWMakeRef<TKObject>(clientId, makeGridPoint(x, 0), "1_6_1", kObjectTypeMaker);
    TKDeltaManager::sharedDeltaManager()->addObject(maker.get(), kObjectTypeMaker);
  }
  static std::string fileBytes() {
    std::ifstream in(TKGameState::getLocalFilePath(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static std::string saltedDigest(const std::string& bytes) {
    MD5 md5;
    return md5.digestString(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  }
  static std::string storedDigest() { return VGGameLoader::sharedInstance()->getChecksumForLocalFile(); }
  // Whether a save writes the file: it is taken away first (behind the game state's back, so the
  // state still remembers what it wrote last) and a write puts it back.
  static bool saveWrites() {
    std::filesystem::remove(TKGameState::getLocalFilePath());
    state()->saveGameState(0);
    return std::filesystem::exists(TKGameState::getLocalFilePath());
  }
  static bool logged(const std::string& text) { return os::testing::logText().find(text) != std::string::npos; }
};

TEST_F(TKGameStateFileTest, NothingPendingWritesNothing) {
  os::testing::clearLog();
  state()->saveGameState(0);
  EXPECT_TRUE(logged("CostOptimization :::: No Delta available to write"));
  EXPECT_FALSE(std::filesystem::exists(TKGameState::getLocalFilePath()));
}

TEST_F(TKGameStateFileTest, WritesOncePerChangeAndAgainAfterADelete) {
  change("a", 1);
  EXPECT_TRUE(saveWrites());
  EXPECT_FALSE(saveWrites()) << "the same change set is written once";
  change("a", 2);
  EXPECT_TRUE(saveWrites());
  KWRef<KWMap> body = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(fileBytes()));
  ASSERT_TRUE(body);
  EXPECT_NE(body->getValueForKey("put_data"), nullptr);
  EXPECT_EQ(body->getValueForKey("user_id"), nullptr) << "the senders' keys are not in the file";

  state()->deleteLocalFile();
  EXPECT_FALSE(std::filesystem::exists(TKGameState::getLocalFilePath()));
  EXPECT_TRUE(logged("CostOptimization ::: File Deleted"));
  state()->saveGameState(0);
  EXPECT_TRUE(std::filesystem::exists(TKGameState::getLocalFilePath()))
      << "a delete makes the next tick write the same set again";
}

TEST_F(TKGameStateFileTest, AWriteLogsThePathAndSizeButNotTheChanges) {
  os::testing::clearLog();
  change("private-change-17", 1);
  state()->saveGameState(0);
  const std::string bytes = fileBytes();
  ASSERT_NE(bytes.find("private-change-17"), std::string::npos);
  EXPECT_TRUE(logged(TKGameState::getLocalFilePath() + " -- " + std::to_string(bytes.size()) + " bytes"))
      << os::testing::logText();
  EXPECT_FALSE(logged("private-change-17")) << os::testing::logText();
}

TEST_F(TKGameStateFileTest, StoredDigestIsTheSaltedDigestOfTheBytesOnDisk) {
  ASSERT_TRUE(MD5::setSalt(std::string(MD5::kSaltLength, 'q')));
  change("a", 1);
  state()->saveGameState(0);
  const std::string bytes = fileBytes();
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(storedDigest(), saltedDigest(bytes));
  EXPECT_EQ(KWUserDefaults::sharedInstance()->getStringForKey("ca1asdd", ""), storedDigest());
  std::string tampered = bytes;
  tampered[0] = tampered[0] == ' ' ? '\n' : ' ';
  EXPECT_NE(storedDigest(), saltedDigest(tampered)) << "one changed byte no longer matches";
  EXPECT_FALSE(std::filesystem::exists(TKGameState::getLocalFileTempPath())) << "the temporary file is renamed";
}

// The settings' own write comes two seconds later; a kill before it must not leave a file whose
// digest the next start does not know. The clock never moves here, so only the file write's own
// settings write can have put the digest on disk.
TEST_F(TKGameStateFileTest, TheDigestIsOnDiskAsSoonAsTheFileIs) {
  change("a", 1);
  state()->saveGameState(0);
  KWRef<KWMap> settings = KWRef<KWMap>::adopt(
      KWJsonUtil::createKWMapFromString(readFile(KWUserDefaults::sharedInstance()->getPersistedPath())));
  ASSERT_TRUE(settings) << "no settings file on disk";
  EXPECT_EQ(settings->getStringValueForKey("ca1asdd", ""), saltedDigest(fileBytes()));
}

TEST_F(TKGameStateFileTest, AFailedWriteKeepsThePreviousFileWholeAndIsTriedAgain) {
  change("a", 1);
  state()->saveGameState(0);
  const std::string before = fileBytes();
  const std::string digestBefore = storedDigest();

  // The temporary file cannot be made: the write stops before the rename.
  std::filesystem::create_directories(TKGameState::getLocalFileTempPath());
  change("b", 2);
  os::testing::clearLog();
  state()->saveGameState(0);
  EXPECT_TRUE(logged("could not write")) << os::testing::logText();
  EXPECT_EQ(fileBytes(), before);
  EXPECT_EQ(storedDigest(), digestBefore);
  EXPECT_FALSE(TKGameState::isGameStateFileIOOperationInProgress());

  std::filesystem::remove(TKGameState::getLocalFileTempPath());
  state()->saveGameState(0);
  EXPECT_NE(fileBytes(), before) << "the failed text was not taken as written";
  EXPECT_EQ(storedDigest(), saltedDigest(fileBytes()));
}

// A kill between the file's rename and its digest's write would leave a file the next start
// refuses; a digest that cannot reach the disk stands for that kill here: the file on disk must
// still be the one whose digest is on disk.
TEST_F(TKGameStateFileTest, AFileIsNeverInPlaceBeforeItsDigestIsOnDisk) {
  KWUserDefaults* settings = KWUserDefaults::sharedInstance();
  change("a", 1);
  state()->saveGameState(0);
  const std::string before = fileBytes();
  const std::string settingsTemp = settings->getPersistedPath() + ".tmp";
  auto digestOnDisk = [&] {
    KWRef<KWMap> stored = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(readFile(settings->getPersistedPath())));
    return stored ? stored->getStringValueForKey("ca1asdd", "") : std::string();
  };
  ASSERT_EQ(digestOnDisk(), saltedDigest(before));

  std::filesystem::create_directories(settingsTemp);  // the settings can no longer be written
  change("b", 2);
  os::testing::clearLog();
  state()->saveGameState(0);
  EXPECT_TRUE(logged("could not store the digest")) << os::testing::logText();
  EXPECT_EQ(fileBytes(), before) << "the new file is not put in place without its digest";
  EXPECT_EQ(digestOnDisk(), saltedDigest(fileBytes()));
  EXPECT_EQ(storedDigest(), saltedDigest(before)) << "the digest in memory is the file's again";

  std::filesystem::remove(settingsTemp);
  state()->saveGameState(0);
  EXPECT_NE(fileBytes(), before) << "the next tick writes the change set";
  EXPECT_EQ(digestOnDisk(), saltedDigest(fileBytes()));
  EXPECT_FALSE(std::filesystem::exists(TKGameState::getLocalFileTempPath()));
}

TEST_F(TKGameStateFileTest, DeletingWithoutAFileOnlyForgetsTheLastText) {
  os::testing::clearLog();
  state()->deleteLocalFile();
  EXPECT_TRUE(logged("CostOptimization ::: deleteLocalFile"));
  EXPECT_FALSE(logged("File Already Exist"));
  EXPECT_FALSE(logged("File Deleted"));
}

}  // namespace
