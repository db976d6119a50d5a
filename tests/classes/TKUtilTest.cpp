// The game utilities the catalogue rows use: date texts of catalogue rows, random draws in a
// range and weighted picks, on a set clock and seeded generator.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>

#include "KWArray.h"
#include "KWFileUtil.h"
#include "KWFloat.h"
#include "KWInt.h"
#include "KWMap.h"
#include "KWRef.h"
#include "KWString.h"
#include "KWUserDefaults.h"
#include "TKUtil.h"
#include "TKSingletons.h"
#include "TempFolder.h"
#include "UtcTimeZone.h"
#include "VGGameLoader.h"
#include "os/os.h"

namespace {

const int64_t kNow = 1700000000;  // 2023-11-14 22:13:20 UTC

class TKUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    os::testing::useManualClock(kNow * 1000);
    os::testing::captureLog(false);
    os::srand48(11);
    std::filesystem::create_directories(m_folder.path() + "document");
    KWFileUtil::setExternalWriteablePath(m_folder.path());
    TKSingletons::resetForTests();
    VGGameLoader::sharedInstance()->setServerTimeDiff(kNow + 5);
    m_utc.emplace();
  }
  void TearDown() override {
    m_utc.reset();
    TKSingletons::resetForTests();
    os::testing::reset();
  }

  static KWMap* weightsN(const std::map<std::string, KWObject*>& entries) {
    KWMap* map = new KWMap();
    for (const auto& entry : entries) {
      map->setKeyValue(entry.first, entry.second);
      entry.second->release();
    }
    return map;
  }

  testsupport::TempFolder m_folder;
  std::optional<testsupport::UtcTimeZone> m_utc;
};

TEST_F(TKUtilTest, TimestampFromTimeString) {
  struct Case {
    const char* text;
    int32_t seconds;
  } cases[] = {
      {"", 0},
      {"2014-03-05 10:13:20", 1394014400},
      {"2014-03-05", 1393977600},            // no time of day: midnight
      {"2014-03-05 23", 1394063999 - 59 * 60 - 59 + 13 * 60 + 20},  // missing minutes and seconds: now's
      {"2014", 1415923200},                  // missing month and day: now's
      {"2014--03-05", 1393977600},           // an empty piece is skipped
      {"2014-13-01", 1420070400},            // carried into the next year
      {"2014-03-05  10:13:20", 1394014400},  // two blanks
  };
  for (const Case& c : cases) EXPECT_EQ(TKUtil::getTimestampFromTimeString(c.text), c.seconds) << c.text;
}

TEST_F(TKUtilTest, RandomNumberInRange) {
  EXPECT_EQ(TKUtil::getRandomNumberInRange(5, 5, 123), 5);
  EXPECT_EQ(TKUtil::getRandomNumberInRange(7, 3, 123), 7);
  bool seen[2] = {false, false};
  for (int i = 0; i < 200; ++i) {
    int value = TKUtil::getRandomNumberInRange(0, 1, 123);
    ASSERT_TRUE(value == 0 || value == 1) << value;
    seen[value] = true;
    int wide = TKUtil::getRandomNumberInRange(-5, 5, 123);
    ASSERT_GE(wide, -5);
    ASSERT_LE(wide, 5);
  }
  EXPECT_TRUE(seen[0] && seen[1]);
  // A salt dividing the server time leaves no remainder to divide by.
  int value = TKUtil::getRandomNumberInRange(0, 9, 5);
  EXPECT_GE(value, 0);
  EXPECT_LE(value, 9);
}

TEST_F(TKUtilTest, ShuffleKeepsEveryElement) {
  KWRef<KWArray> items = KWRef<KWArray>::adopt(new KWArray());
  for (int i = 0; i < 6; ++i) {
    KWRef<KWInt> value = KWRef<KWInt>::adopt(new KWInt(i));
    items->addValue(value.get());
  }
  TKUtil::shuffleArray(items.get());
  TKUtil::shuffleArray(nullptr);
  ASSERT_EQ(items->count(), 6);
  int sum = 0;
  for (int i = 0; i < 6; ++i) {
    sum += items->getIntValueAtIndex(i, 0);
    EXPECT_EQ(items->getValueAtIndex(i)->getRetainCount(), 1);
  }
  EXPECT_EQ(sum, 15);
}

TEST_F(TKUtilTest, WeightedPick) {
  EXPECT_EQ(TKUtil::getByProbability(nullptr, 5), "0");
  KWRef<KWMap> empty = KWRef<KWMap>::adopt(new KWMap());
  EXPECT_EQ(TKUtil::getByProbability(empty.get(), 5), "0");
  KWRef<KWMap> weights = KWRef<KWMap>::adopt(weightsN({{"a", new KWInt(0)}, {"b", new KWFloat(5)}}));
  EXPECT_EQ(TKUtil::getByProbability(weights.get(), 0), "0");
  EXPECT_EQ(TKUtil::getByProbability(weights.get(), -1), "0");
  for (int i = 0; i < 50; ++i) ASSERT_EQ(TKUtil::getByProbability(weights.get(), 5), "b");
  EXPECT_TRUE(os::testing::logContains("\n LOG: Q-A Log --- {Rand Number : "));

  KWRef<KWMap> split = KWRef<KWMap>::adopt(weightsN({{"x", new KWInt(1)}, {"y", new KWInt(3)}}));
  std::map<std::string, int> picks;
  for (int i = 0; i < 400; ++i) ++picks[TKUtil::getByProbability(split.get(), 4)];
  EXPECT_EQ(picks.size(), 2u);
  EXPECT_GT(picks["y"], picks["x"]);
  // With no key reaching the draw, the first key of the shuffled order.
  KWRef<KWMap> text = KWRef<KWMap>::adopt(weightsN({{"t", new KWString("w")}}));
  EXPECT_EQ(TKUtil::getByProbability(text.get(), 3), "t");
}

}  // namespace
