// Durations and dates as the game shows them: long, short, clock and fixed forms, localised dates,
// month names, remaining time and the same-day test, on the manual clock in UTC.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "tests/support/ServerClock.h"
#include "Classes/Common/TKUtil.h"
#include "tests/support/UtilTestFixture.h"
#include "tests/support/UtcTimeZone.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/VGUtil.h"
#include "platform/os/os.h"

namespace {

const int32_t kNow = 1700000000;  // Tuesday 2023-11-14 22:13:20 UTC

// Fixes what a date or duration text depends on: the device and server time, the time zone, the
// language texts and the singletons that keep state between tests.
class TKUtilTimeTextTest : public UtilTestFixture {
 protected:
  void SetUp() override {
    UtilTestFixture::SetUp();
    useFileHelper();
    // The clock takes milliseconds; widening first matters because kNow * 1000 does not fit in 32
    // bits.
    os::testing::useManualClock(int64_t{kNow} * 1000);
    std::filesystem::create_directories(tempDir() + "document");
    KWUserDefaults::purgeSharedInstance();
    VGGameLoader::sharedInstance()->resetGameLoader();
    testsupport::synchroniseServerClock(kNow);
    m_utc.emplace();
    std::string texts = tempDir() + "texts.json";
    // The percent signs are deliberate: they show whether a localised text is ever used as a
    // format string. JANUARY is left out, so the date test sees the key itself in its place.
    writeFile(texts, 
        "{\"DAY_TEXT\":\"days\",\"HOUR_TEXT\":\"hrs\",\"MINUTE_TEXT\":\"min\",\"SECOND_TEXT\":\"sec\","
        "\"MARCH\":\"March%s\",\"NOVEMBER\":\"Nov.\",\"WEDNESDAY\":\"Wed%d\",\"TUESDAY\":\"Tuesday\"}");
    KWLocaleManager::sharedInstance()->configure(texts);
  }
  // Undoes SetUp with the base class last, so the locale manager, the zone and the loader are gone
  // before the base fixture cleans up.
  void TearDown() override {
    KWLocaleManager::purgeSharedInstance();
    m_utc.reset();
    VGGameLoader::sharedInstance()->resetGameLoader();
    KWUserDefaults::purgeSharedInstance();
    UtilTestFixture::TearDown();
  }

  // Optional so that the zone object starts in SetUp and ends in TearDown, not with the fixture's
  // construction and destruction.
  std::optional<testsupport::UtcTimeZone> m_utc;
};

TEST_F(TKUtilTimeTextTest, DurationForms) {
  struct Case {
    int seconds;
    // At most two units are shown, and the trailing space after minutes or hours is part of the
    // text. For 90061 the day leaves 3661 seconds, which round up to 2 hours; exactly 3600 left
    // over shows no hours at all.
    const char* longForm;
    // Hours are cut here, not rounded up: 93780 leaves 2 hours 3 minutes after the day and shows
    // 2H, where the long form shows 3.
    const char* shortForm;
    // Up to 60 the count is plain seconds, and negative input shows 0. From 61 to 3600 it is
    // minutes and seconds, above that hours too, which run on past 24 and never become days.
    const char* clock;
  } cases[] = {
      {-5, "", "", "0sec"},
      {0, "", "", "0sec"},
      {1, "1 sec", "1S ", "1sec"},
      {42, "42 sec", "42S ", "42sec"},
      {59, "59 sec", "59S ", "59sec"},
      {60, "60 sec", "60S ", "60sec"},  // a unit only when the rest is above it
      {61, "1 min 1 sec", "1M 1S ", "01:01"},
      {125, "2 min 5 sec", "2M 5S ", "02:05"},
      {245, "4 min 5 sec", "4M 5S ", "04:05"},
      {3600, "60 min ", "60M ", "60:00"},
      {3601, "1 hrs ", "1H ", "1:00:01"},
      {3607, "1 hrs ", "1H ", "1:00:07"},
      {3725, "1 hrs 2 min ", "1H 2M ", "1:02:05"},
      {86400, "24 hrs ", "24H ", "24:00:00"},
      {90061, "1 days 2 hrs ", "1D 1H ", "25:01:01"},  // long form rounds hours up after days
      {86400 + 3600, "1 days ", "1D ", "25:00:00"},
      {86400 + 7200, "1 days 2 hrs ", "1D 2H ", "26:00:00"},
      {93780, "1 days 3 hrs ", "1D 2H ", "26:03:00"},  // 1 day 2 hours 3 minutes
      {3 * 86400 + 59, "3 days ", "3D ", "72:00:59"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TKUtil::getFormattedTime(c.seconds), c.longForm) << c.seconds;
    EXPECT_EQ(TKUtil::getSingleLetterFormattedTime(c.seconds), c.shortForm) << c.seconds;
    EXPECT_EQ(TKUtil::getDigitalFormattedTime(c.seconds), c.clock) << c.seconds;
  }
}

// Negative input counts as zero, and hours have at least two digits but no upper limit. The last
// row needs 64 bits: 10000000000 - 2777777 * 3600 leaves 2800 seconds, which is 46 minutes 40
// seconds.
TEST_F(TKUtilTimeTextTest, FixedForm) {
  struct Case {
    long long seconds;
    const char* text;
  } cases[] = {{0, "00h:00m:00s"},        {-10, "00h:00m:00s"},      {5, "00h:00m:05s"},
               {60, "00h:01m:00s"},       {3725, "01h:02m:05s"},     {360000, "100h:00m:00s"},
               {86399, "23h:59m:59s"},    {10000000000LL, "2777777h:46m:40s"}};
  for (const Case& c : cases) EXPECT_EQ(TKUtil::strictformatTime(c.seconds), c.text) << c.seconds;
}

// Index 0 holds the same N/A that numbers outside 1 to 12 give. The names do not come from the
// texts file, where March and November read differently.
TEST_F(TKUtilTimeTextTest, MonthNames) {
  const char* names[] = {"N/A", "Jan", "Feb", "March", "April", "May", "June", "July", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int month = 0; month <= 12; ++month) EXPECT_EQ(TKUtil::getMonthName(month), names[month]) << month;
  EXPECT_EQ(TKUtil::getMonthName(13), "N/A");
  EXPECT_EQ(TKUtil::getMonthName(-1), "N/A");
}

// The English form pads the day to two places, hence two spaces before a 5 but one before 14; the
// Japanese form starts with the year and does not pad. The time of day pads minutes but not hours,
// as in 9:05.
TEST_F(TKUtilTimeTextTest, DatesWithTimeOfDayAndWeekday) {
  struct Case {
    int32_t time;
    const char* timeOfDay;
    const char* date;
    const char* dateJapanese;
  } cases[] = {
      // Localised texts that look like printf formats are shown as written.
      {1394053620, "March 5, 2014 21:07", "Wed%d March%s  5, 2014\n", "2014\u5e74March%s5days Wed%d\n"},
      {kNow, "Nov 14, 2023 22:13", "Tuesday Nov. 14, 2023\n", "2023\u5e74Nov.14days Tuesday\n"},
      {1388567100, "Jan 1, 2014 9:05", "Wed%d JANUARY  1, 2014\n", "2014\u5e74JANUARY1days Wed%d\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TKUtil::getTimeFromUTC(c.time), c.timeOfDay) << c.time;
    // Set again in each round because the row before left the game in Japanese.
    VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeEnglish);
    EXPECT_EQ(TKUtil::getFormatedDate(c.time), c.date) << c.time;
    VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeJapanese);
    // Stops here if the switch failed, since the next check would then compare the wrong layout.
    ASSERT_EQ(VGGameLoader::sharedInstance()->getCurrentLanguageCode(), "_jp");
    EXPECT_EQ(TKUtil::getFormatedDate(c.time), c.dateJapanese) << c.time;
  }
  EXPECT_TRUE(os::testing::logContains("That day is a Tuesday."));
}

// The result is start + duration - server time and is not held at zero: a start 400 seconds ago
// with a duration of 300 leaves -100.
TEST_F(TKUtilTimeTextTest, RemainingTimeOnTheServerClock) {
  struct Case {
    int start, duration, left;
  } cases[] = {{kNow - 100, 300, 200}, {kNow, 0, 0}, {kNow - 300, 300, 0}, {kNow - 400, 300, -100},
               {kNow + 50, 10, 60}};
  for (const Case& c : cases) EXPECT_EQ(TKUtil::getRemainingTime(c.start, c.duration), c.left) << c.start;
  testsupport::synchroniseServerClock(kNow + 1000);  // the device clock does not count
  EXPECT_EQ(TKUtil::getRemainingTime(kNow, 1500), 500);
}

// Calendar days are compared, not a span of 24 hours: 1699920005 and 1699916400 are only 3605
// seconds apart but lie on two sides of midnight. The row a year back has the same month and day,
// so the year has to count too.
TEST_F(TKUtilTimeTextTest, SameDay) {
  struct Case {
    int32_t serverTime;
    int32_t stored;
    bool same;
  } cases[] = {
      {kNow, kNow, true},
      {kNow, 1699920000, true},   // this day's midnight
      {kNow, 1699916400, false},  // yesterday evening
      {1699920005, 1699916400, false},  // just after midnight
      {kNow, kNow - 365 * 86400, false},  // a year before
      {1700006405, kNow, false},  // the next day
  };
  for (const Case& c : cases) {
    // The tested call takes only the stored time, so each row moves the server clock first.
    testsupport::synchroniseServerClock(c.serverTime);
    EXPECT_EQ(TKUtil::isSameDay(c.stored), c.same) << c.serverTime << " " << c.stored;
  }
}

}  // namespace
