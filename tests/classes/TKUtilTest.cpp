// The game utilities: date texts of catalogue rows, uniform random draws in a range and weighted
// picks, on a set clock and seeded generator.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWDouble.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWFloat.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "Classes/Common/TKUtil.h"
#include "tests/support/ServerClock.h"
#include "Classes/Loader/TKSingletons.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UtcTimeZone.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "platform/os/os.h"

namespace {

// Tests the date parsing and random helpers of TKUtil under fixed conditions. The fixture sets a
// manual clock, a seed, the UTC zone and a server clock five seconds ahead of the device. Where
// these settle the result, as with date texts, exact values are compared; draws are repeated many
// times and their shares compared within a tolerance. Tests that need another seed or server time
// set it themselves, and SetUp puts the usual one back for the next test.
const int64_t kNow = 1700000000;  // 2023-11-14 22:13:20 UTC

class TKUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manual clock counts in milliseconds, kNow in seconds.
    os::testing::useManualClock(kNow * 1000);
    os::testing::captureLog(false);
    // With a fixed seed the counts in the statistical tests repeat from run to run.
    os::srand48(11);
    std::filesystem::create_directories(m_folder.path() + "document");
    KWFileUtil::setExternalWriteablePath(m_folder.path());
    TKSingletons::resetForTests();
    testsupport::synchroniseServerClock(kNow + 5);
    m_utc.emplace();
  }
  void TearDown() override {
    // Gives up the UTC zone here instead of waiting for the fixture's destructor.
    m_utc.reset();
    TKSingletons::resetForTests();
    os::testing::reset();
  }

  // Takes over the caller's reference to each value: the map keeps its own, so the release leaves
  // the map as sole owner. The caller owns the returned map.
  static KWMap* weightsN(const std::map<std::string, KWObject*>& entries) {
    KWMap* map = new KWMap();
    for (const auto& entry : entries) {
      map->setKeyValue(entry.first, entry.second);
      entry.second->release();
    }
    return map;
  }

  // The local reference ends with each turn of the loop, which leaves the array as the one holder
  // of the string.
  static KWArray* weightsKeys(const std::vector<std::string>& keys) {
    KWArray* array = new KWArray();
    for (const std::string& key : keys) {
      KWRef<KWString> value = KWRef<KWString>::adopt(new KWString(key));
      array->addValue(value.get());
    }
    return array;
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
      {"2099-12-31", INT32_MAX},             // past the 32-bit range: its end, not a wrapped year
      {"1900-01-01", INT32_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(TKUtil::getTimestampFromTimeString(c.text), c.seconds) << c.text;
}

TEST_F(TKUtilTest, RandomNumberInRangeEnds) {
  struct Case {
    // Equal or reversed ends give the minimum. The full int range has 4294967296 values, more than
    // an int can count, so the helper must work out the span in a wider type.
    int minimum, maximum;
  } cases[] = {{5, 5}, {7, 3}, {0, 1}, {-5, 5}, {INT32_MIN, INT32_MAX}, {INT32_MAX - 1, INT32_MAX}};
  for (const Case& c : cases) {
    if (c.minimum >= c.maximum) {
      EXPECT_EQ(TKUtil::getRandomNumberInRange(c.minimum, c.maximum, 123), c.minimum);
      continue;
    }
    bool seenMinimum = false, seenMaximum = false;
    for (int i = 0; i < 400; ++i) {
      int value = TKUtil::getRandomNumberInRange(c.minimum, c.maximum, 123);
      ASSERT_GE(value, c.minimum);
      ASSERT_LE(value, c.maximum);
      seenMinimum |= value == c.minimum;
      seenMaximum |= value == c.maximum;
    }
    // Both ends are reachable in the small ranges.
    if (static_cast<int64_t>(c.maximum) - c.minimum < 20) {
      EXPECT_TRUE(seenMinimum && seenMaximum) << c.minimum;
    }
  }
}

TEST_F(TKUtilTest, DiceRollsAreUniformWhateverTheServerTime) {
  // A server time that is a multiple of the salt used to make every draw the same number.
  for (int64_t serverTime : {kNow + 5, int64_t{123} * 13821138}) {
    // The second time is 1699999974, an exact multiple of the salt 123.
    testsupport::synchroniseServerClock(serverTime);
    // Seven slots let faces 1 to 6 serve as indices; slot 0 stays unused.
    int counts[7] = {};
    const int kRolls = 60000;
    for (int i = 0; i < kRolls; ++i) ++counts[TKUtil::getRandomNumberInRange(1, 6, 123)];
    for (int face = 1; face <= 6; ++face) {
      double share = counts[face] / static_cast<double>(kRolls);
      // Allows 200 rolls either way around the expected 10000 per face.
      EXPECT_NEAR(share, 1.0 / 6, 0.02 / 6) << "face " << face << " at server time " << serverTime;
    }
  }
  // A draw of 0 or 1 no longer returns 0 three times in four.
  int ones = 0;
  for (int i = 0; i < 10000; ++i) ones += TKUtil::getRandomNumberInRange(0, 1, 123);
  EXPECT_NEAR(ones, 5000, 250);
}

TEST_F(TKUtilTest, TheServerMixedDrawFollowsTheServerTime) {
  EXPECT_EQ(TKUtil::getServerMixedNumberInRange(5, 5, 123), 5);
  EXPECT_EQ(TKUtil::getServerMixedNumberInRange(7, 3, 123), 7);
  // At a multiple of the salt a fresh draw above 0 gives minimum + 2147483647 modulo the span.
  testsupport::synchroniseServerClock(int64_t{123} * 13821138);
  for (long seed : {1L, 2L, 3L}) {
    os::srand48(seed);
    // The range 0 to 11 has 12 values, and 2147483647 modulo 12 is 7, whatever the seed.
    EXPECT_EQ(TKUtil::getServerMixedNumberInRange(0, 11, 123), 7) << seed;
    // Six values from -3 to 2: the remainder is 1, so the result is -2.
    EXPECT_EQ(TKUtil::getServerMixedNumberInRange(-3, 2, 123), -3 + 2147483647 % 6) << seed;
  }
  // Elsewhere every value stays in its range and both ends come up.
  testsupport::synchroniseServerClock(int64_t{123} * 13821138 + 40);
  bool low = false, high = false;
  for (int i = 0; i < 2000; ++i) {
    const int value = TKUtil::getServerMixedNumberInRange(0, 3, 123);
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 3);
    low |= value == 0;
    high |= value == 3;
  }
  EXPECT_TRUE(low && high);
}

TEST_F(TKUtilTest, SeededDrawsRepeat) {
  std::vector<int> first, second;
  os::srand48(99);
  for (int i = 0; i < 20; ++i) first.push_back(TKUtil::getRandomNumberInRange(0, 1000, 123));
  // Seeding again with 99 restarts the sequence, so the draws must not depend on how many came
  // before.
  os::srand48(99);
  for (int i = 0; i < 20; ++i) second.push_back(TKUtil::getRandomNumberInRange(0, 1000, 123));
  EXPECT_EQ(first, second);
}

TEST_F(TKUtilTest, RandomFloatInRange) {
  EXPECT_FLOAT_EQ(TKUtil::getRandomNumberInRange(2.5f, 2.5f), 2.5f);
  // Reversed ends give the minimum, as in the int version.
  EXPECT_FLOAT_EQ(TKUtil::getRandomNumberInRange(3.0f, 1.0f), 3.0f);
  double sum = 0;
  for (int i = 0; i < 2000; ++i) {
    float value = TKUtil::getRandomNumberInRange(1.0f, 2.0f);
    ASSERT_GE(value, 1.0f);
    ASSERT_LE(value, 2.0f);
    sum += value;
  }
  // The mean of a uniform draw between 1 and 2 is 1.5.
  EXPECT_NEAR(sum / 2000, 1.5, 0.03);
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
    // The array must be the one holder again: a swap that leaked a reference would show a higher
    // count.
    EXPECT_EQ(items->getValueAtIndex(i)->getRetainCount(), 1);
  }
  // 0 + 1 + 2 + 3 + 4 + 5 = 15, so a lost or doubled element would normally change the sum.
  EXPECT_EQ(sum, 15);

  // Two elements trade places about every other time.
  int swapped = 0;
  for (int i = 0; i < 2000; ++i) {
    KWRef<KWArray> pair = KWRef<KWArray>::adopt(weightsKeys({"a", "b"}));
    TKUtil::shuffleArray(pair.get());
    swapped += pair->getStringValueAtIndex(0, "") == "b";
  }
  // Half of 2000 pairs should end up swapped; a shuffle that left one order favoured would miss
  // this.
  EXPECT_NEAR(swapped, 1000, 100);
}

TEST_F(TKUtilTest, WeightedPickEdges) {
  KWRef<KWMap> empty = KWRef<KWMap>::adopt(new KWMap());
  KWRef<KWMap> zeros = KWRef<KWMap>::adopt(weightsN({{"a", new KWInt(0)}, {"b", new KWFloat(0)}}));
  KWRef<KWMap> five = KWRef<KWMap>::adopt(weightsN({{"a", new KWInt(0)}, {"b", new KWFloat(5)}}));
  // A lone key is returned even with weight 0, whereas two zero weights give "0".
  KWRef<KWMap> single = KWRef<KWMap>::adopt(weightsN({{"only", new KWInt(0)}}));
  KWRef<KWMap> text = KWRef<KWMap>::adopt(weightsN({{"t", new KWString("w")}}));
  struct Case {
    // Borrowed from the references above, which outlive the table.
    KWMap* weights;
    std::optional<double> range;  // none: the one-argument pick
    const char* key;
  } cases[] = {
      {nullptr, std::nullopt, "0"},     {nullptr, 5.0, "0"},           {empty.get(), std::nullopt, "0"},
      {empty.get(), 5.0, "0"},          {zeros.get(), std::nullopt, "0"}, {five.get(), 0.0, "0"},
      {five.get(), -1.0, "0"},          {five.get(), std::nullopt, "b"}, {five.get(), 5.0, "b"},
      {single.get(), 3.0, "only"},      {text.get(), 3.0, "t"},        // weights end first: the first key
  };
  for (const Case& c : cases) {
    // The pick is random, so the same key must come out on each of the 20 draws.
    for (int draw = 0; draw < 20; ++draw) {
      std::string key = c.range ? TKUtil::getByProbability(c.weights, *c.range) : TKUtil::getByProbability(c.weights);
      ASSERT_EQ(key, c.key) << (c.range ? *c.range : -99);
    }
  }
  EXPECT_TRUE(os::testing::logContains("\n LOG: Q-A Log --- {Rand Number : "));
}

TEST_F(TKUtilTest, WeightedPickFollowsTheWeights) {
  // The share is the key's weight over the total: 1.5 / (0.5 + 1.5) = 0.75 for y, and 0.2 / 0.4 =
  // 0.5 for a.
  struct Case {
    std::map<std::string, double> weights;
    const char* key;
    double share;
  } cases[] = {
      {{{"x", 0.5}, {"y", 1.5}}, "y", 0.75},  // fractions count
      {{{"x", 1}, {"y", 3}}, "y", 0.75},
      {{{"a", 1}, {"b", 1}, {"c", 2}}, "c", 0.5},
      {{{"a", 0.2}, {"b", 0.2}}, "a", 0.5},  // a total below 1 still picks by weight
  };
  for (const Case& c : cases) {
    std::map<std::string, KWObject*> boxed;
    // Not released here, because weightsN takes over the references.
    for (const auto& w : c.weights) boxed[w.first] = new KWDouble(w.second);
    KWRef<KWMap> weights = KWRef<KWMap>::adopt(weightsN(boxed));
    int hits = 0;
    const int kPicks = 20000;
    for (int i = 0; i < kPicks; ++i) hits += TKUtil::getByProbability(weights.get()) == c.key;
    // The tolerance of 0.02 is 400 of the 20000 picks.
    EXPECT_NEAR(hits / static_cast<double>(kPicks), c.share, 0.02) << c.key;
  }
}

}  // namespace
