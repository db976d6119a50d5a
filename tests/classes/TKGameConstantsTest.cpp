// The game constants: every row from a full configuration reply and its default from an empty
// one, values of the wrong kind, level rewards, the player's bucket, page addresses, tips, the
// partner-SDK switches, the daily popup limit on the manual clock and the two hand-offs.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "services/social/SLCUser.h"
#include "tests/support/ServerClock.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/InAppPurchase/TKInAppOffersManager.h"
#include "Classes/UI/UserMessagePopUp/TKUserMessageManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UtcTimeZone.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/VGUtil.h"
#include "platform/os/os.h"

namespace {

// Each test feeds JSON replies through fill() into the shared TKGameConstants and compares what
// the getters return with values written out by hand. The fixture starts every test with fresh
// shared objects, its own folder, and a manual clock and server clock that both stand at the time
// below. State carries over from one fill() to the next within a test, and several tests rely on
// that to show which constants a later reply resets and which it keeps. Some results are read
// elsewhere: in the log, the user defaults, and the message and offer managers.
const int32_t kNow = 1700000000;  // 2023-11-14 22:13:20 UTC

// Looks the shared object up on each call, because purgeStores() drops it between tests and a
// pointer kept from before would be stale.
TKGameConstants* constants() { return TKGameConstants::sharedGameConstants(); }

// A null map reads "none", which keeps it apart from an empty map, "{}". The default column of the
// big table depends on that difference.
std::string json(KWMap* map) { return map ? KWJsonUtil::getStringFromMap(map) : "none"; }
// The array is put into a map under "a" so that the map writer can print it, and the wrapping is
// then cut off. {"a":["tip"]} has 13 characters: skipping the 5 of {"a": and dropping the closing
// brace leaves 13 - 6 = 7, which is ["tip"].
std::string json(KWArray* array) {
  if (array == nullptr) return "none";
  KWRef<KWMap> holder = KWRef<KWMap>::adopt(new KWMap());
  holder->setKeyValue("a", array);
  std::string text = KWJsonUtil::getStringFromMap(holder.get());
  return text.substr(5, text.size() - 6);  // the value of {"a":...}
}

class TKGameConstantsTest : public ::testing::Test {
 protected:
  // Puts the clock, the folder and the shared objects into a known state before the first reply.
  // The folder has to exist before it is named as the writable path, and the old user defaults are
  // purged so that popup counts stored by an earlier test cannot reach the daily limit.
  void SetUp() override {
    // Widened before the multiplication: 1700000000 * 1000 does not fit in 32 bits.
    os::testing::useManualClock(int64_t{kNow} * 1000);
    os::testing::captureLog(false);
    std::filesystem::create_directories(m_folder.path() + "document");
    KWFileUtil::setExternalWriteablePath(m_folder.path());
    KWUserDefaults::purgeSharedInstance();
    VGGameLoader::sharedInstance()->resetGameLoader();
    testsupport::synchroniseServerClock(kNow);
    purgeStores();
    // Held in an optional so that the time zone changes here and goes back in TearDown(), not when
    // the fixture is built and destroyed. The daily popup limit turns over at local midnight, so
    // its expected times hold in UTC.
    m_utc.emplace();
  }
  void TearDown() override {
    m_utc.reset();
    purgeStores();
    // The bucket test gives the loader the address of an SLCUser that lives in the test body. That
    // object is gone by now, so the pointer must not stay behind for the next test.
    VGGameLoader::sharedInstance()->setSocialUser(nullptr);
    VGGameLoader::sharedInstance()->resetGameLoader();
    KWUserDefaults::purgeSharedInstance();
    os::testing::reset();
  }

  // The three go together because a reply to the constants also fills the message and offer
  // managers; purging the constants alone would leave messages and offers from one test visible in
  // the next.
  static void purgeStores() {
    TKGameConstants::purgeSharedInstance();
    TKUserMessageManager::purgeSharedInstance();
    TKInAppOffersManager::purgeSharedInstance();
  }

  // Runs one reply through the same entry point for every test. The parsed map belongs to the
  // caller, so adopt releases it at the end. A failed ASSERT leaves only this function: the test
  // goes on with the constants it had before, and the printed reply shows which text did not
  // parse.
  static void fill(const std::string& reply) {
    KWRef<KWMap> map = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(reply));
    ASSERT_TRUE(map) << reply;
    constants()->populateCustomObj(map.get());
  }
  // The sections present and empty: every constant takes its default.
  static void fillEmpty() { fill("{\"CustomConfig\":{},\"GlobalConfig\":{},\"GameConfig\":{}}"); }

  testsupport::TempFolder m_folder;
  std::optional<testsupport::UtcTimeZone> m_utc;
};

// The values here differ from the defaults in the table below, so a getter that ignores the reply
// fails its row. The probability sections hold three buckets; with no social user set, bucket "0"
// is the one that is read.
const char* const kFullReply = R"({
  "CustomConfig": {
    "charity_screen_fontsize": 14, "restart_time": 11, "newspaper_refresh_time": 601, "social_follow_limit": 6,
    "delta_post_interval": 12, "mystery_popup_unlock_cost": 7, "delta_file_write_interval": 6,
    "is_force_post_enabled": 1, "tg_dynamite_key": "9_9_1", "tg_axe_key": "9_9_2", "tg_divisor_factor": 11,
    "tg_upper_limit": 21, "tg_z_range": 22, "tg_sub_count": 51, "facebook_icons": "https://icons.test/",
    "social_level_interval": 100, "message_sent_interval": 71, "message_fetch_interval": 72,
    "max_expire_message_count": 51, "message_expire_time_days": 31,
    "help_url": "https://h.test/help.html", "learn_more_url": "https://l.test/more.html",
    "aboutus_url": "https://a.test/about", "loading_tips_localize": {"loading": ["tip"]},
    "offer_video_interval": 5, "specialOffers": {"s": 1}, "specialItemSale": {"i": 1},
    "marketing_sdks": {"flurry": {"enabled": 1}}, "inventory_limit": 120, "static_images_crops_list": ["1_1_1"],
    "limit_achievement_complete_1": 6, "limit_achievement_complete_2": 16, "appstore_url": "https://store.test",
    "long_press_interval": 0.5, "tg_category_probability": {"tool_items": 1}, "npc": {"max_npc": 3},
    "tg_upgrade_probability": {"0": {"a": 1}, "1": {"b": 2}, "2": {"c": 3}},
    "tg_expansion_probability": {"0": {"x": 1}, "1": {"y": 2}, "2": {"z": 3}},
    "gems_to_coins_conversion": 25, "voucher_to_gems_conversion": 26, "tg_level_multiplier": 3,
    "home_location_x": 20, "home_location_y": 21, "feedback_email": "me@test",
    "level_coins_map": {"1_1": 5}, "level_gems_map": {"1_1": 6}, "force_restart_time": 121,
    "charity_water": {"charity_water_enable": true, "charity_water_times": {"start_time": 1}},
    "skip_tutorial_enable": true, "notice_board": {"notice_board_isEnabled": 1}, "enable_checksum": 0,
    "video_ticket_unlock_level": 4
  },
  "GlobalConfig": {"country": "FR", "session_id": 77, "analyticsmode": 1, "currency_analyticsmode": 1},
  "GameConfig": {"mysteryBoxConfig": {"mysteryBox": {}}}
})";

// Reads one table of getters after three replies: a full one, one with empty sections, and one
// with no sections at all. Going from full to empty matters, since it shows that a missing key
// puts the default back and does not leave the earlier value standing.
TEST_F(TKGameConstantsTest, EveryConstantFromAFullReplyAndItsDefaultFromAnEmptyOne) {
  using Read = std::function<std::string(TKGameConstants*)>;
  // These two turn numbers and switches into text, so that a single table can hold constants of
  // every type.
  auto n = [](int32_t v) { return std::to_string(v); };
  auto b = [](bool v) { return std::string(v ? "on" : "off"); };
  struct Row {
    // Labels a failure, and for the four global constants it is also compared by spelling further
    // down; renaming one of those rows changes what the last loop expects of it.
    const char* name;
    Read read;
    const char* full;
    const char* byDefault;
  } rows[] = {
      {"charity_screen_fontsize", [&](auto* c) { return n(c->getCharityScreenFontSize()); }, "14", "10"},
      {"restart_time", [&](auto* c) { return n(c->getRestartTime()); }, "11", "10"},
      {"newspaper_refresh_time", [&](auto* c) { return n(c->getNewsPaperRefreshTime()); }, "601", "600"},
      {"social_follow_limit", [&](auto* c) { return n(c->getSocialFollowLimit()); }, "6", "5"},
      {"delta_post_interval", [&](auto* c) { return n(c->getDeltaPostInterval()); }, "12", "10"},
      {"delta_post_interval on close", [&](auto* c) { return n(c->getPostIntervalOnClose()); }, "12", "10"},
      {"mystery_popup_unlock_cost", [&](auto* c) { return n(c->getMysteryPopupCost()); }, "7", "0"},
      {"delta_file_write_interval", [&](auto* c) { return n(c->getDeltaFileWriteInterval()); }, "6", "5"},
      {"is_force_post_enabled", [&](auto* c) { return b(c->getIsForcePostEnabled()); }, "on", "off"},
      {"tg_dynamite_key", [](auto* c) { return c->getTGDynamiteKey(); }, "9_9_1", "3_5_1"},
      {"tg_axe_key", [](auto* c) { return c->getTGAxeKey(); }, "9_9_2", "3_5_2"},
      {"tg_divisor_factor", [&](auto* c) { return n(c->getTGDivisorFactor()); }, "11", "10"},
      {"tg_upper_limit", [&](auto* c) { return n(c->getTGUpperLimit()); }, "21", "20"},
      {"tg_z_range", [&](auto* c) { return n(c->getTGZRange()); }, "22", "20"},
      {"tg_sub_count", [&](auto* c) { return n(c->getTGSubCount()); }, "51", "50"},
      {"facebook_icons", [](auto* c) { return std::string(c->getFacebookIconsUrl().empty() ? "" : c->getFacebookIconsUrl()); },
       "https://icons.test/", "https://static.farm-game.example/fb_icons/"},
      {"social_level_interval", [&](auto* c) { return n(c->getSocialLevelInterval()); }, "100", "86401"},
      {"message_sent_interval", [&](auto* c) { return n(c->getSocialMsgSentInterval()); }, "71", "70"},
      {"message_fetch_interval", [&](auto* c) { return n(c->getSocialMsgFetchInterval()); }, "72", "70"},
      {"max_expire_message_count", [&](auto* c) { return n(c->getSocialMsgDeleteCount()); }, "51", "50"},
      {"message_expire_time_days", [&](auto* c) { return n(c->getSocialMsgExpireDays()); }, "31", "30"},
      {"help_url", [](auto* c) { return c->getHelpURL("en"); }, "https://h.test/help.html",
       "https://www.farm-game.example/help/error.html"},
      {"learn_more_url", [](auto* c) { return c->getLearnMoreURL(); }, "https://l.test/more",
       "https://www.charitywater.org"},
      {"aboutus_url", [](auto* c) { return c->getAboutUsURL("fr"); }, "https://a.test/about_fr.html",
       "https://www.farm-game.example/help/error_fr.html"},
      {"loading_tips_localize", [](auto* c) { return json(c->getLoadingTips()); }, "[\"tip\"]", "none"},
      {"offer_video_interval", [&](auto* c) { return n(c->getVideoSkipTime()); }, "5", "0"},
      {"specialOffers", [](auto* c) { return json(c->getSpecialOfferMap()); }, "{\"s\":1}", "none"},
      {"specialItemSale", [](auto* c) { return json(c->getSpecialItemSaleMap()); }, "{\"i\":1}", "none"},
      {"marketing_sdks", [](auto* c) { return json(c->getMarketingSdksMap()); }, "{\"flurry\":{\"enabled\":1}}",
       "none"},
      {"inventory_limit", [&](auto* c) { return n(c->getInventoryLimit()); }, "120", "99"},
      {"static_images_crops_list", [](auto* c) { return json(c->getCropsListStaticImagesTouch()); },
       "[\"1_1_1\"]", "[]"},
      {"limit_achievement_complete_1", [&](auto* c) { return n(c->getLimitAchievementCompleteStageOne()); }, "6",
       "5"},
      {"limit_achievement_complete_2", [&](auto* c) { return n(c->getLimitAchievementCompleteStageTwo()); }, "16",
       "15"},
      {"appstore_url", [](auto* c) { return c->getAppStoreUrl(); }, "https://store.test", ""},
      {"long_press_interval", [](auto* c) { return std::to_string(c->getLongPressInterval()); }, "0.500000",
       "0.045000"},
      {"tg_category_probability", [](auto* c) { return json(c->getTGProbabilityMap()); }, "{\"tool_items\":1}",
       "{\"expansion_items\":0,\"tool_items\":65,\"upgrade_items\":35}"},
      {"npc", [](auto* c) { return json(c->getNpcMap()); }, "{\"max_npc\":3}",
       "{\"max_coins\":100,\"max_npc\":2,\"max_time_interval\":120,\"min_coins\":300,\"min_time_interval\":900,"
       "\"unlock_level\":5}"},
      {"tg_upgrade_probability", [](auto* c) { return json(c->getTGUpgradeProbabilityMap()); }, "{\"a\":1}",
       "{\"3_5_3\":10,\"3_5_4\":20,\"3_5_5\":20,\"3_5_6\":10,\"3_5_7\":20,\"3_5_8\":20}"},
      {"tg_expansion_probability", [](auto* c) { return json(c->getTGExpansionProbabilityMap()); }, "{\"x\":1}",
       "{\"3_5_10\":40,\"3_5_11\":40,\"3_5_9\":20}"},
      {"gems_to_coins_conversion", [&](auto* c) { return n(c->getGemsToCoinsConversion()); }, "25", "20"},
      {"voucher_to_gems_conversion", [&](auto* c) { return n(c->getVoucherToGemsConversion()); }, "26", "20"},
      {"tg_level_multiplier", [&](auto* c) { return n(c->getTGLevelMultiplier()); }, "3", "2"},
      {"home_location", [&](auto* c) { return n(c->getHomeLocation().x) + "," + n(c->getHomeLocation().y); },
       "20,21", "15,13"},
      {"feedback_email", [](auto* c) { return c->getFeedBackEmailAddress(); }, "me@test",
       "support@farm-game.example"},
      {"force_restart_time", [&](auto* c) { return n(c->getForceRestartTime()); }, "121", "120"},
      {"mysteryBoxConfig", [](auto* c) { return json(c->getmysteryBoxConfigMap()); }, "{\"mysteryBox\":{}}",
       "none"},
      {"country", [](auto* c) { return c->getCountry(); }, "FR", ""},
      {"session_id", [&](auto* c) { return n(c->getSessionID()); }, "77", "0"},
      {"analyticsmode", [&](auto* c) { return b(c->getIsAnalyticsEnabled()); }, "on", "off"},
      {"currency_analyticsmode", [&](auto* c) { return b(c->getIsCurrencyAnalyticsEnabled()); }, "on", "off"},
      {"charity_water_enable", [&](auto* c) { return b(c->isCharityWaterEnabled()); }, "on", "off"},
      {"charity_water_times", [](auto* c) { return json(c->getCharityWaterTimes()); }, "{\"start_time\":1}",
       "none"},
      {"skip_tutorial_enable", [&](auto* c) { return b(c->isSkipTutorialEnabled()); }, "on", "off"},
      {"notice_board", [](auto* c) { return json(c->getnoticeBoardConfig()); }, "{\"notice_board_isEnabled\":1}",
       "none"},
      {"enable_checksum", [&](auto* c) { return b(c->getStoreChecksumEnable()); }, "off", "on"},
      {"video_ticket_unlock_level", [&](auto* c) { return n(c->getvideoAdsTicketLevel()); }, "4", "3"},
  };
  fill(kFullReply);
  for (const Row& row : rows) EXPECT_EQ(row.read(constants()), row.full) << row.name;
  fillEmpty();
  for (const Row& row : rows) EXPECT_EQ(row.read(constants()), row.byDefault) << row.name;
  // Loads the full values again, so that the reply without sections has something to keep or to
  // reset.
  fill(kFullReply);
  fill("{}");  // no sections: the global constants stay, the others take their defaults
  for (const Row& row : rows) {
    std::string name = row.name;
    // These four come from "GlobalConfig". After the bare reply "country" is still "FR", while
    // "restart_time" is back at 10. "mysteryBoxConfig" has a section of its own too, but it is
    // reset like the custom constants.
    bool global = name == "country" || name == "session_id" || name == "analyticsmode" ||
                  name == "currency_analyticsmode";
    EXPECT_EQ(row.read(constants()), global ? row.full : row.byDefault) << row.name;
  }
  fillEmpty();
}

// The object has values of its own before any reply, and they are not always the defaults a reply
// leaves behind: the social level interval starts at 0 and becomes 86401 only once a reply lacks
// it. Code that reads a constant early has to cope with the first set.
TEST_F(TKGameConstantsTest, InitialValuesBeforeTheFirstConfiguration) {
  TKGameConstants* c = constants();
  // The getters run while this table is being built, so the values are fixed before fillEmpty()
  // below changes them.
  struct Case {
    const char* name;
    int32_t value, initial;
  } cases[] = {
      {"social_level_interval", c->getSocialLevelInterval(), 0},
      {"message_sent_interval", c->getSocialMsgSentInterval(), 0},
      {"message_fetch_interval", c->getSocialMsgFetchInterval(), 0},
      {"max_expire_message_count", c->getSocialMsgDeleteCount(), 0},
      {"message_expire_time_days", c->getSocialMsgExpireDays(), 0},
      {"video_ticket_unlock_level", c->getvideoAdsTicketLevel(), 0},
      {"restart_time", c->getRestartTime(), 10},  // the others start at their defaults
      {"enable_checksum", c->getStoreChecksumEnable(), 1},
      {"gems for level 50", c->getGemsValueForLevel(50), 10},
  };
  for (const Case& k : cases) EXPECT_EQ(k.value, k.initial) << k.name;
  // An empty list of tips for English and Arabic until the server sends its own.
  ASSERT_NE(c->getLoadingTips(), nullptr);
  EXPECT_EQ(c->getLoadingTips()->count(), 0);
  // An empty reply turns the empty list of tips into null, so a reader of the tips has to handle a
  // null list as well as one with no entries.
  fillEmpty();
  EXPECT_EQ(c->getSocialLevelInterval(), 86401);
  EXPECT_EQ(c->getLoadingTips(), nullptr);
}

TEST_F(TKGameConstantsTest, ValuesOfTheWrongKindTakeTheDefaultAndAreLogged) {
  // Gives the object a gems map to hold, so that the array sent next for the same key has
  // something it must not replace.
  fill(R"({"CustomConfig": {"level_gems_map": {"50_50": 10}}})");
  // Each key gets another JSON type than it needs: text for a number, a number for text, a list
  // for a map, a map for a list. Text is not converted, even when it spells a number: "30" leaves
  // the restart time at 10.
  fill(R"({"CustomConfig": {"restart_time": "30", "tg_axe_key": 5, "npc": [1], "static_images_crops_list": {},
           "long_press_interval": "fast", "skip_tutorial_enable": "yes", "level_gems_map": [],
           "is_force_post_enabled": 2},
           "GlobalConfig": {"session_id": "77"}})");
  EXPECT_EQ(constants()->getRestartTime(), 10);
  EXPECT_EQ(constants()->getTGAxeKey(), "3_5_2");
  ASSERT_NE(constants()->getNpcMap(), nullptr);
  // Falls back to the built-in map, not to null or an empty one. Asking with 0 as the fallback
  // makes a missing "max_npc" show up as a failure.
  EXPECT_EQ(constants()->getNpcMap()->getIntValueForKey("max_npc", 0), 2);
  ASSERT_NE(constants()->getCropsListStaticImagesTouch(), nullptr);
  EXPECT_EQ(constants()->getCropsListStaticImagesTouch()->count(), 0);
  EXPECT_FLOAT_EQ(constants()->getLongPressInterval(), 0.045f);
  EXPECT_FALSE(constants()->isSkipTutorialEnabled());
  // Here the global section is present but its value is unusable, so the session takes its
  // default. A reply with no global section would have kept the old one.
  EXPECT_EQ(constants()->getSessionID(), 0);
  EXPECT_FALSE(constants()->getIsForcePostEnabled());  // only 1 turns it on
  EXPECT_EQ(constants()->getGemsValueForLevel(50), 10);  // a wrong-kind map keeps the one held
  std::string log = os::testing::logText();
  for (const char* key : {"restart_time", "tg_axe_key", "npc", "static_images_crops_list", "long_press_interval",
                          "skip_tutorial_enable", "level_gems_map", "session_id"}) {
    std::string line = std::string("Game constant \"") + key + "\" has a value of the wrong kind";
    // The second search starts one character after the first hit. If the line is missing
    // altogether, npos + 1 wraps to 0 and the second search also finds nothing, so just the first
    // expectation fails.
    size_t first = log.find(line);
    EXPECT_NE(first, std::string::npos) << key;
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << key << " logged more than once";
  }
  // 2 is a number, so the kind is right and nothing is logged; it just does not count as on.
  EXPECT_EQ(log.find("\"is_force_post_enabled\" has a value"), std::string::npos);
  fillEmpty();
}

TEST_F(TKGameConstantsTest, NumbersOutsideTheirRangeKeepTheDefaultWithOneLogLine) {
  using Read = std::function<double(TKGameConstants*)>;
  struct Case {
    const char* key;
    const char* value;
    Read read;
    double expected;
  };
  const Case cases[] = {
      {"delta_post_interval", "0", [](auto* c) { return c->getDeltaPostInterval(); }, 10},
      {"delta_post_interval", "-3", [](auto* c) { return c->getPostIntervalOnClose(); }, 10},
      {"delta_post_interval", "1", [](auto* c) { return c->getDeltaPostInterval(); }, 1},
      {"delta_file_write_interval", "0", [](auto* c) { return c->getDeltaFileWriteInterval(); }, 5},
      {"gems_to_coins_conversion", "0", [](auto* c) { return c->getGemsToCoinsConversion(); }, 20},
      {"tg_z_range", "0", [](auto* c) { return c->getTGZRange(); }, 0},
      {"inventory_limit", "-1", [](auto* c) { return c->getInventoryLimit(); }, 99},
      {"inventory_limit", "0", [](auto* c) { return c->getInventoryLimit(); }, 0},
      {"charity_screen_fontsize", "500", [](auto* c) { return c->getCharityScreenFontSize(); }, 10},
      {"long_press_interval", "0", [](auto* c) { return c->getLongPressInterval(); }, 0.045},
      {"long_press_interval", "0.2", [](auto* c) { return c->getLongPressInterval(); }, 0.2},
      {"force_restart_time", "-120", [](auto* c) { return c->getForceRestartTime(); }, 120},
      // The message poll's period: 0 would poll every frame, dropping each reply before it came.
      {"message_fetch_interval", "0", [](auto* c) { return c->getSocialMsgFetchInterval(); }, 70},
      {"message_fetch_interval", "-5", [](auto* c) { return c->getSocialMsgFetchInterval(); }, 70},
      {"message_fetch_interval", "1", [](auto* c) { return c->getSocialMsgFetchInterval(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    os::testing::clearLog();
    fill(std::string(R"({"CustomConfig": {")") + c.key + "\": " + c.value + "}}");
    EXPECT_NEAR(c.read(constants()), c.expected, 1e-6);
    const std::string log = os::testing::logText();
    const std::string line = std::string("Game constant \"") + c.key + "\" is ";
    const size_t first = log.find(line);
    const bool outside = std::strtod(c.value, nullptr) != c.expected;
    if (!outside) {
      EXPECT_EQ(first, std::string::npos) << log;
      continue;
    }
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_NE(log.find("its default stands", first), std::string::npos) << log;
    // "delta_post_interval" is read twice, for the timer and on close: a line each.
    const size_t lines = std::string(c.key) == "delta_post_interval" ? 2 : 1;
    size_t count = 0;
    for (size_t at = first; at != std::string::npos; at = log.find(line, at + 1)) ++count;
    EXPECT_EQ(count, lines) << log;
  }
  fillEmpty();
}

// A key "from_to" covers both of its ends: with "7_39" and "40_49", level 39 earns 1 gem and level
// 40 earns 2. A level that no range covers, such as 6 or 67 for gems, earns 0. The cases sit on
// the edges of the ranges, where an off-by-one would show.
TEST_F(TKGameConstantsTest, LevelRewardsByRange) {
  fill(R"({"CustomConfig": {"level_coins_map": {"2_2": 100, "6_6": 500},
           "level_gems_map": {"3_5": 1, "7_39": 1, "40_49": 2, "50_50": 10, "51_66": 3}}})");
  struct Case {
    int level, coins, gems;
  } cases[] = {{1, 0, 0},  {2, 100, 0}, {3, 0, 1},  {5, 0, 1},  {6, 500, 0}, {7, 0, 1},
               {39, 0, 1}, {40, 0, 2},  {49, 0, 2}, {50, 0, 10}, {51, 0, 3}, {66, 0, 3}, {67, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(constants()->getCoinsValueForLevel(c.level), c.coins) << c.level;
    EXPECT_EQ(constants()->getGemsValueForLevel(c.level), c.gems) << c.level;
  }
  // A later reply without the maps keeps them; one with a map replaces it.
  fill(R"({"CustomConfig": {"level_coins_map": {"2_9": 9, "x_y": 8, "": 4, "5": 4, "1_3": 7, "10_12": "many"}}})");
  // The reply just above had no gems map, so level 50 still answers from the first one.
  EXPECT_EQ(constants()->getGemsValueForLevel(50), 10);
  // Both "1_3" and "2_9" cover level 2; "1_3" comes first and its 7 wins over 9.
  EXPECT_EQ(constants()->getCoinsValueForLevel(2), 7);  // the first range in key order
  EXPECT_EQ(constants()->getCoinsValueForLevel(5), 9);  // "5" is no range
  EXPECT_EQ(constants()->getCoinsValueForLevel(11), 0);  // a value that is no number
  EXPECT_EQ(constants()->getCoinsValueForLevel(13), 0);
  // Level maps outlive a reply that lacks them, so fillEmpty() would leave the odd keys above in
  // place. Sending a proper map replaces them.
  fill(R"({"CustomConfig": {"level_coins_map": {"2_2": 100, "6_6": 500}}})");
}

// The bucket is the remainder of the numeric user key divided by three: 7 gives "1", 9 gives "0",
// 5 gives "2". An empty key or one that is not a number counts as 0. For "-4" the remainder is -1,
// no bucket has that name, and the result is a new empty map.
TEST_F(TKGameConstantsTest, PlayerBucketFollowsTheUserKey) {
  KWRef<KWMap> buckets = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(R"({"0": {"a": 1}, "1": {"b": 1}, "2": {"c": 1}})"));
  struct Case {
    const char* userKey;
    const char* bucket;  // the one key of the bucket; "" for a new empty map
  } cases[] = {{"7", "b"}, {"9", "a"}, {"5", "c"}, {"0", "a"}, {"-4", ""}, {"", "a"}, {"x", "a"}};
  SLCUser user;
  // Set once, outside the loop: the loader reads this very object, so each setUserKey() below
  // takes effect without setting the user again.
  VGGameLoader::sharedInstance()->setSocialUser(&user);
  for (const Case& c : cases) {
    user.setUserKey(c.userKey);
    // The result comes with a reference that the caller owns, for a found bucket and for a new
    // empty map alike, so it is adopted here and released on each turn.
    KWRef<KWMap> chosen = KWRef<KWMap>::adopt(TKGameConstants::getReleventMapFromArrayR(buckets.get()));
    ASSERT_TRUE(chosen) << c.userKey;
    // Two ways to pass: the expected key is in the bucket, or no key is expected and the map is
    // empty.
    EXPECT_EQ(chosen->getValueForKey(c.bucket) != nullptr || (*c.bucket == '\0' && chosen->count() == 0), true)
        << c.userKey;
    EXPECT_EQ(chosen->count(), *c.bucket ? 1 : 0) << c.userKey;
  }
  // No buckets at all also gives an empty map and not null, so a caller can look things up in the
  // result without a check.
  KWRef<KWMap> none = KWRef<KWMap>::adopt(TKGameConstants::getReleventMapFromArrayR(nullptr));
  ASSERT_TRUE(none);
  EXPECT_EQ(none->count(), 0);

  user.setUserKey("7");
  fillEmpty();  // the built-in buckets: bucket "1"
  // Bucket "1" holds 20 for this item where bucket "0" holds 10, as the first test's defaults
  // show, so the number proves which bucket was read.
  EXPECT_EQ(constants()->getTGUpgradeProbabilityMap()->getIntValueForKey("3_5_3", 0), 20);
  EXPECT_EQ(constants()->getTGExpansionProbabilityMap()->getIntValueForKey("3_5_9", 0), 40);
  fill(R"({"CustomConfig": {"tg_upgrade_probability": {"1": {"u": 3}}, "tg_expansion_probability": {"0": {}}}})");
  // A map with the single bucket "1" still serves user key 7, so the divisor does not follow the
  // number of buckets sent.
  EXPECT_EQ(json(constants()->getTGUpgradeProbabilityMap()), "{\"u\":3}");
  EXPECT_EQ(json(constants()->getTGExpansionProbabilityMap()), "{}");  // no bucket "1"
  fillEmpty();
}

// The address loses its first ".html", gains "_" and the language unless that is English, and gets
// ".html" back: faq.html with "fr" becomes faq_fr.html. One that already carries "_ar" stays as it
// is, and an empty one starts from the built-in error page, which takes the language suffix as
// well.
TEST_F(TKGameConstantsTest, PageAddressesForALanguage) {
  struct Case {
    const char* stored;
    const char* language;
    const char* help;
  } cases[] = {
      {"https://h.test/faq.html", "fr", "https://h.test/faq_fr.html"},
      {"https://h.test/faq.html", "en", "https://h.test/faq.html"},
      {"https://h.test/faq_ar.html", "fr", "https://h.test/faq_ar.html"},
      {"https://h.test/faq", "de", "https://h.test/faq_de.html"},
      {"https://h.test/a.html/b.html", "en", "https://h.test/a/b.html.html"},  // only the first ".html" goes
      {"", "fr", "https://www.farm-game.example/help/error_fr.html"},
  };
  for (const Case& c : cases) {
    std::string text = c.stored;
    fill("{\"CustomConfig\":{\"help_url\":\"" + text + "\",\"aboutus_url\":\"" + text + "\",\"learn_more_url\":\"" +
         text + "\"}}");
    EXPECT_EQ(constants()->getHelpURL(c.language), c.help) << c.stored;
    EXPECT_EQ(constants()->getAboutUsURL(c.language), c.help) << c.stored;
  }
  // This address loses its ".html" and gets neither a language nor the ending back, unlike the
  // help and about pages.
  fill(R"({"CustomConfig": {"learn_more_url": "https://l.test/give.html"}})");
  EXPECT_EQ(constants()->getLearnMoreURL(), "https://l.test/give");
  fillEmpty();
}

TEST_F(TKGameConstantsTest, TheLearnMorePageIsAWebAddressOrThePartnersHomePage) {
  struct Case {
    const char* stored;
    const char* page;
  } cases[] = {
      {"http://l.test/give", "http://l.test/give"},
      {"HTTPS://l.test/give", "HTTPS://l.test/give"},
      {"javascript:alert(1)", "https://www.charitywater.org"},
      {"file:///data/secret", "https://www.charitywater.org"},
      {"l.test/give", "https://www.charitywater.org"},
      {"", "https://www.charitywater.org"},
  };
  for (const Case& c : cases) {
    fill(std::string(R"({"CustomConfig": {"learn_more_url": ")") + c.stored + "\"}}");
    EXPECT_EQ(constants()->getLearnMoreURL(), c.page) << c.stored;
  }
  fillEmpty();
}

// The list is chosen when it is read, not when the reply arrives: "loading" serves English and
// "loading_ar" Arabic, and a change of language takes effect with no new reply.
TEST_F(TKGameConstantsTest, LoadingTipsForTheCurrentLanguage) {
  fill(R"({"CustomConfig": {"loading_tips_localize": {"loading": ["a", "b"], "loading_ar": ["c"], "loading_fr": 3}}})");
  ASSERT_NE(constants()->getLoadingTips(), nullptr);
  EXPECT_EQ(constants()->getLoadingTips()->count(), 2);
  VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeArabic);
  ASSERT_NE(constants()->getLoadingTips(), nullptr);
  EXPECT_EQ(constants()->getLoadingTips()->getStringValueAtIndex(0, ""), "c");
  VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeFrench);
  EXPECT_EQ(constants()->getLoadingTips(), nullptr);  // not a list
  // Back to the language that had a list, so the null after the next reply comes from the missing
  // tips and not from the French entry.
  VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeEnglish);
  fill(R"({"CustomConfig": {}})");
  EXPECT_EQ(constants()->getLoadingTips(), nullptr);  // a reply without tips leaves none
}

// Most partners have a plain switch; popups and buttons can also ask for a group and a minimum
// level. As the cases show, group 1 is paying players, 0 is the others and 2 is both. The nGage
// popup, with group 1 and level 5, shows for a paying player at 5 but not at 4, and not for a
// player who does not pay.
TEST_F(TKGameConstantsTest, PartnerSwitchesForGroupAndLevel) {
  fill(R"({"CustomConfig": {"marketing_sdks": {
    "ngage": {"enabled": 1, "popup_enabled": 1, "popup_user_group": 1, "popup_min_level": 5,
              "button_enabled": 1, "button_user_group": 2, "button_min_level": 3},
    "tessera": {"button_enabled": 1, "popup_enabled": 0},
    "revMob": {"enabled": 1, "popup_enabled": 0},
    "growMobile": {"enabled": 0},
    "flurry": {},
    "apsalar": {"enabled": 2},
    "chartBoost": {"enabled": 1, "popup_enabled": 1},
    "amazonAds": {"amazon_simple_ads": {"enabled": true, "user_group": 0, "min_level": 10}}}}})");
  TKGameConstants* c = constants();
  EXPECT_TRUE(c->getIsnGageEnable());
  EXPECT_TRUE(c->getIsTesseraButtonEnable());
  EXPECT_FALSE(c->getIsTesseraOfferWallPopupEnable());
  EXPECT_TRUE(c->getIsrevMobEnable());
  EXPECT_FALSE(c->getIsrevMobPopupEnable());
  EXPECT_FALSE(c->getIsgrowMobileEnable());
  EXPECT_FALSE(c->getIsFlurryEnable());  // an empty entry
  // "enabled" is 2 here and still counts as on, unlike "is_force_post_enabled", which takes only
  // 1.
  EXPECT_TRUE(c->getIsApsalarEnable());
  EXPECT_TRUE(c->getIsChartBoostEnable());
  // This getter reads the switch alone. Group and level are applied by isPopupEnableForUser(),
  // which is why the same popup is refused in most of the cases below.
  EXPECT_TRUE(c->getIsChartBoostPopupEnable());

  struct Case {
    bool paying;
    int level;
    bool ngagePopup, ngageButton, amazon, chartBoostPopup;
  } cases[] = {
      {true, 5, true, true, false, false},   // chartBoost: group 0 and level 100 by default
      {false, 5, false, true, false, false},
      {true, 4, false, true, false, false},
      {false, 2, false, false, false, false},
      {false, 10, false, true, true, false},
      {true, 10, true, true, false, false},
      {false, 100, false, true, true, true},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(c->getIsnGagePopupEnable(k.paying, k.level), k.ngagePopup) << k.paying << " " << k.level;
    EXPECT_EQ(c->getIsnGageButtonEnable(k.paying, k.level), k.ngageButton) << k.paying << " " << k.level;
    EXPECT_EQ(c->getIsAmazonSimpleAdsEnable(k.paying, k.level), k.amazon) << k.paying << " " << k.level;
    EXPECT_EQ(c->isPopupEnableForUser("chartBoost", k.paying, k.level), k.chartBoostPopup) << k.level;
  }
  // A partner that is not in the configuration is refused even for a paying player at a high
  // level.
  EXPECT_FALSE(c->isPopupEnableForUser("unknown", true, 100));
  fillEmpty();  // no "marketing_sdks": every switch off
  EXPECT_FALSE(c->getIsnGageEnable());
  EXPECT_FALSE(c->getIsnGageButtonEnable(true, 100));
  EXPECT_FALSE(c->getIsAmazonSimpleAdsEnable(false, 100));
  EXPECT_FALSE(c->canShowGagePopup(true, 100));
}

// The count and the time of the last popup are kept in the user defaults. Asking is what counts:
// each yes uses up one of the day's popups, so a caller must ask only when it is about to show
// one.
TEST_F(TKGameConstantsTest, DailyPopupLimitCountsPerDay) {
  // Builds a reply with the nGage limit left open and the chart boost limit fixed at 1. Group 2
  // and level 1 let every player from level 1 through, so the limit decides the answers.
  auto sdks = [](const char* limit) {
    return std::string(R"({"CustomConfig": {"marketing_sdks": {"ngage": {"enabled": 1, "popup_enabled": 1,
      "popup_user_group": 2, "popup_min_level": 1, "ngage_popup_count": )") + limit +
           R"(}, "chartBoost": {"enabled": 1, "popup_enabled": 1, "popup_user_group": 2, "popup_min_level": 1,
      "popup_count": 1}}}})";
  };
  fill(sdks("3"));
  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  for (bool expected : {true, true, true, false, false}) EXPECT_EQ(constants()->canShowGagePopup(false, 1), expected);
  // Five questions, but the two refusals did not raise the count past the limit of 3.
  EXPECT_EQ(defaults->getIntForKey("lastNgagePopupCount", -1), 3);
  EXPECT_EQ(defaults->getLongForKey("lastNgagePopupTime", 0), kNow);
  // The chart boost count is its own.
  EXPECT_TRUE(constants()->canShowChartBoostPopup(false, 1));
  EXPECT_FALSE(constants()->canShowChartBoostPopup(false, 1));
  EXPECT_FALSE(constants()->canShowGagePopup(false, 0));  // below the minimum level: not counted
  EXPECT_EQ(defaults->getIntForKey("lastNgagePopupCount", -1), 3);

  // The next day (local midnight in UTC, 1h46m40s later) the count starts again.
  const int32_t nextDay = 1700006400 + 60;
  // Both clocks move together, as the time handed to the server clock has to match the manual one.
  // Only 6460 seconds have passed, so the count starts again because the date changed, not because
  // a full day went by.
  os::testing::setTimeMillis(int64_t{nextDay} * 1000);
  testsupport::synchroniseServerClock(nextDay);
  for (bool expected : {true, true, true, false}) EXPECT_EQ(constants()->canShowGagePopup(false, 1), expected);
  EXPECT_EQ(defaults->getLongForKey("lastNgagePopupTime", 0), nextDay);

  // A limit of -1 means no limit: ten questions in a row are granted and the stored count is left
  // alone. A limit of 0, tried next, never grants one.
  fill(sdks("-1"));
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(constants()->canShowGagePopup(false, 1));
  EXPECT_EQ(defaults->getIntForKey("lastNgagePopupCount", -1), 3);  // nothing counted
  fill(sdks("0"));
  EXPECT_FALSE(constants()->canShowGagePopup(false, 1));
  fillEmpty();
}

// Messages and offers are not kept as constants: the reply's sections go on to the two managers,
// and the test reads them there.
TEST_F(TKGameConstantsTest, MessagesAndOffersAreHandedOn) {
  fill(R"({"CustomConfig": {}, "game_messages": [{"id": 1}, {"id": 2}],
           "InAppOfferConfig": {"start_time": 1699990000, "end_time": 1700003600, "offer_data": {"2_1_1": {"rate": 20}}}})");
  ASSERT_NE(TKUserMessageManager::sharedInstance()->getMessages(), nullptr);
  EXPECT_EQ(TKUserMessageManager::sharedInstance()->getMessages()->count(), 2);
  TKInAppOffersManager* offers = TKInAppOffersManager::sharedInstance();
  EXPECT_EQ(offers->getOfferStartTime(), 1699990000);
  EXPECT_EQ(offers->getOfferEndTime(), 1700003600);
  ASSERT_NE(offers->getOfferData(), nullptr);
  EXPECT_NE(offers->getOfferData()->getValueForKey("2_1_1"), nullptr);
  // The end of the offer less the current time: 1700003600 - 1700000000 = 3600 seconds.
  EXPECT_EQ(offers->getInAppOffersRemainingTime(), 3600);

  // Sections of the wrong kind, or an empty offer map, are not handed on.
  fill(R"({"CustomConfig": {}, "game_messages": {"id": 3}, "InAppOfferConfig": {}})");
  // The map sent in place of a list left the two earlier messages, and the empty offer section
  // left the earlier end time.
  EXPECT_EQ(TKUserMessageManager::sharedInstance()->getMessages()->count(), 2);
  EXPECT_EQ(offers->getOfferEndTime(), 1700003600);
  fill(R"({"CustomConfig": {}, "InAppOfferConfig": {"end_time": 5}})");
  // One key is enough for the section to be handed on, and it then replaces the whole offer: the
  // data is gone. The end time of 5 is long past, and the time left is 0, not a negative number.
  EXPECT_EQ(offers->getOfferData(), nullptr);
  EXPECT_EQ(offers->getInAppOffersRemainingTime(), 0);
  EXPECT_FALSE(TKUserMessageManager::sharedInstance()->loadMetaFromServerJson(nullptr));
}

}  // namespace
