// The user record: the ordered load of the server's "user" object (the keys that fail it, the
// defaults it fills in and marks, the own farm against a neighbour's, the language reconciliation),
// the balance updates, and the change map, analytics map and JSON form against a fixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/GameConfigFixture.h"
#include "GameStateFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWNull.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "services/social/SLCUser.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "services/tessera/TesseraX.h"
#include "platform/java/NativeMethods.h"
#include "virtual_goods/loader/VGConfigObject.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/loader/VGGameLoaderDelegate.h"

namespace {

using gamestatetests::kDevicePlatform;
using gamestatetests::kDeviceToken;
using gamestatetests::kServerTime;

// Every key the server sends, none of them defaulted.
const char kServerUser[] = R"({
  "cid": "u77", "invite_code": "INV7", "user_name": "Ann", "facebook_id": "fb1", "facebook_name": "Ann F",
  "farm_name": "Green Acres", "coins": 500, "bucks": 25, "vouchers": -5, "log_count": 9,
  "vouchers_ts": 1700000100, "xp": 16777217, "level": 12, "obj_max_id": 40, "offerbucks": 1,
  "offercoins": 2, "purchasedbucks": 3, "purchasedcoins": 4, "deductedbucks": 5, "deductedcoins": 6,
  "tool_gen_count": 7, "tutorial_step": 27, "tutorial_completion_flag": 1023,
  "tutorial_completion_flag2": 5, "tutorial_substep": 2, "platform": 2, "device_token": "tok-server",
  "updated": 1700000200, "created": 1600000000, "session_num": 14, "is_facebook_connected": true,
  "language": "en"})";

// What the change map of that user holds, with the country of the configuration.
const char kChangeMap[] = R"({
  "xp": 16777217, "level": 12, "coins": 500, "bucks": 25, "log_count": 9, "vouchers": -5, "cid": "u77",
  "created": 1600000000, "updated": 1800000000, "user_name": "Ann", "farm_name": "Green Acres",
  "obj_max_id": 40, "offerbucks": 1, "offercoins": 2, "platform": 2, "facebook_id": "fb1",
  "tutorial_step": 27, "deductedbucks": 5, "deductedcoins": 6, "vouchers_ts": 1700000100,
  "facebook_name": "Ann F", "purchasedbucks": 3, "purchasedcoins": 4, "device_token": "tok-server",
  "tutorial_substep": 2, "tool_gen_count": 7, "language": "en", "invite_code": "INV7",
  "tutorial_completion_flag": 1023, "tutorial_completion_flag2": 5, "country": "IN",
  "is_facebook_connected": 1})";

// Compared as raw text against getAsJSON, so the order of the keys and the absence of spaces count
// as much as the values. It holds fourteen keys.
const char kJsonForm[] =
    R"({"user_id":"u77","coins":500,"bucks":25,"xp":16777217,"level":12,"vouchers":-5,"obj_max_id":40,)"
    R"("purchasedBucks":3,"purchasedCoins":4,"offerBucks":1,"offerCoins":2,"deductedBucks":5,)"
    R"("deductedCoins":6,"tool_gen_count":7})";

// The KWRef adopts the map that the parser returns, so callers here write no release of their own.
KWRef<KWMap> parse(const std::string& json) { return KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(json)); }

// The fixture user with one top-level key set to a JSON value, or removed for a null value.
KWRef<KWMap> serverUser(const char* key = nullptr, const char* value = nullptr) {
  // The value is raw JSON text, so a string must bring its own quotes: R"("")" gives an empty
  // text, while 77 gives a number. With a key and a null value the key is taken out; without a key
  // the fixture is used unchanged.
  std::string text = key ? withKey(kServerUser, key, value) : std::string(kServerUser);
  KWRef<KWMap> map = parse(text);
  // A broken fixture would give a null map, and loadFromServerMap also answers false to null, so a
  // case that expects a failed load could seem to pass. EXPECT is used because ASSERT cannot stand
  // in a function that returns a value.
  EXPECT_TRUE(map) << text;
  return map;
}

// Each key of `expected` is in `actual` with the same kind (text or number) and value, and
// `actual` holds nothing else.
void expectSameMap(KWMap* actual, KWMap* expected) {
  // ASSERT leaves this helper but not the test that called it, so the caller runs on after a null
  // map.
  ASSERT_NE(actual, nullptr);
  for (const auto& entry : *expected) {
    KWObject* value = actual->getValueForKey(entry.first);
    ASSERT_NE(value, nullptr) << entry.first;
    // The text form alone might not tell the number 5 from the text "5". This check separates
    // texts from everything else; other kinds, such as whole and fractional numbers, differ here
    // just by what toStr gives.
    EXPECT_EQ(value->getCID() == kKWClassIdString, entry.second->getCID() == kKWClassIdString) << entry.first;
    EXPECT_EQ(value->toStr(), entry.second->toStr()) << entry.first;
  }
  // With each expected key already found, equal counts rule out extra keys in the actual map.
  EXPECT_EQ(actual->count(), expected->count());
}

// Sets up the fallbacks the load can draw on: a configured game name, a country, and a social user
// with a name and an invite code. The texts differ from those of the server fixture, so an
// expected value shows which source it came from.
class TKUserTest : public gamestatetests::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    // This name is the last resort for an empty user name, after the social user's name.
    installSharedGameConfig(R"({"game_name": "Farm Game"})");
    // The country is no key of the server's user object; it reaches the change map from this
    // configuration.
    KWRef<KWMap> configuration = parse(R"({"GlobalConfig": {"country": "IN"}})");
    TKGameConstants::sharedGameConstants()->populateCustomObj(configuration.get());
    social_.setUserName("Social Ann");
    social_.setInviteCode("SOCIAL7");
    VGGameLoader::sharedInstance()->setSocialUser(&social_);
  }
  void TearDown() override {
    // The shared loader was given a bare pointer to social_, which is destroyed with the fixture,
    // so the pointer is withdrawn first.
    VGGameLoader::sharedInstance()->setSocialUser(nullptr);
    GameStateTest::TearDown();
  }

  // The load consults the game mode, so a test has to set it before calling loadFromServerMap.
  static void setMode(tk_kGameMode mode) { TKGameState::sharedGameState()->setGameMode(mode); }

  SLCUser social_;
};

// Pins down the order of the read. Where a check has two sides, a key read before the failing one
// already has its fixture value, and a key read after it still has the value of a fresh user.
// Moving a key in the load therefore breaks a case here even if the result stays false.
TEST_F(TKUserTest, EachRequiredKeyFailsTheLoadAndStopsTheRead) {
  struct Case {
    const char* key;
    const char* value;  // null: the key is left out
    std::function<void(TKUser&)> check;
  } cases[] = {
      {"cid", nullptr, [](TKUser& u) { EXPECT_EQ(u.getUserName(), ""); }},
      {"cid", R"("")", [](TKUser& u) { EXPECT_EQ(u.getUserInviteCode(), ""); }},
      {"cid", "77", [](TKUser& u) { EXPECT_EQ(u.getUserId(), ""); }},  // a number is no id
      {"coins", nullptr,
       [](TKUser& u) {
         // The farm name comes before coins in the read, so it is already stored; bucks, which the
         // fixture sets to 25, has not been reached.
         EXPECT_EQ(u.getFarmName(), "Green Acres");
         EXPECT_EQ(u.getBucks(), 0);
       }},
      {"coins", "-1", [](TKUser& u) { EXPECT_EQ(u.getCoins(), 0); }},
      {"bucks", nullptr,
       [](TKUser& u) {
         // The coins are in place, while the log count of 9 that follows the bucks has not been
         // read.
         EXPECT_EQ(u.getCoins(), 500);
         EXPECT_EQ(u.getLogCount(), 0);
       }},
      {"xp", "4294967296",
       [](TKUser& u) {
         // 4294967296 is one more than an unsigned 32-bit value can hold. It would wrap to 0, the
         // same experience as a fresh user has, so it is the failed load that shows the value is
         // refused.
         EXPECT_EQ(u.getVoucherTimeStamp(), 1700000100);
         EXPECT_EQ(u.getExperience(), 0u);
       }},
      {"level", nullptr,
       [](TKUser& u) {
         // Experience is read just before the level, and the object id limit after it, so that
         // limit is still 0 here.
         EXPECT_EQ(u.getExperience(), 16777217u);
         EXPECT_EQ(u.getObjectMaxId(), 0);
       }},
      {"obj_max_id", nullptr,
       [](TKUser& u) {
         EXPECT_EQ(u.getLevel(), 12);
         // A missing limit fails the load and yet leaves the default in the record. In the level
         // case above the read stopped earlier and the field was still 0.
         EXPECT_EQ(u.getObjectMaxId(), TKUser::kDefaultObjectMaxId);
         EXPECT_EQ(u.offerBucks(), 0);
       }},
      {"tutorial_step", nullptr,
       [](TKUser& u) {
         // The tool count is the last value seen before the tutorial step; both the step and the
         // completion flag after it stay 0.
         EXPECT_EQ(u.getToolGenerationCount(), 7);
         EXPECT_EQ(u.getTutorialStep(), 0);
         EXPECT_EQ(u.getTutorialFlag(), 0);
       }},
      {"tutorial_substep", nullptr,
       [](TKUser& u) {
         EXPECT_EQ(u.getTutorialFlag2(), 5);
         EXPECT_EQ(u.getTutorialCounter(), 0);
         // Neither the server's platform 2 nor the device's own value has been filled in, because
         // the platform is handled after the substep.
         EXPECT_EQ(u.getPlatfrom(), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + (c.value ? c.value : "missing"));
    // A fresh record for each case keeps values of the previous load from passing as values of
    // this one.
    KWRef<TKUser> user = KWMakeRef<TKUser>();
    KWRef<KWMap> map = serverUser(c.key, c.value);
    EXPECT_FALSE(user->loadFromServerMap(map.get()));
    // The check runs on a record whose load failed. A false result does not roll back what was
    // read so far, so a caller must not take such a record as untouched.
    c.check(*user);
  }
  KWRef<TKUser> user = KWMakeRef<TKUser>();
  // A null map is a failed load like any other, not a crash.
  EXPECT_FALSE(user->loadFromServerMap(nullptr));
}

// Here the load succeeds in spite of the odd value. Coins of -7 are raised to 0, whereas the -1 of
// the previous test fails the load just as missing coins do. Experience of 1234.9 is cut to 1234,
// and 4294967295, the largest unsigned 32-bit value, is still accepted. A creation time of 0
// counts as missing and becomes the server time.
TEST_F(TKUserTest, MissingValuesGetTheirDefaults) {
  struct Case {
    const char* key;
    const char* value;  // null: the key is left out
    std::function<void(TKUser&)> check;
  } cases[] = {
      {"coins", "-7", [](TKUser& u) { EXPECT_EQ(u.getCoins(), 0); }},
      {"bucks", "-30", [](TKUser& u) { EXPECT_EQ(u.getBucks(), 0); }},
      {"vouchers", nullptr, [](TKUser& u) { EXPECT_EQ(u.getVouchers(), 0); }},
      {"log_count", nullptr, [](TKUser& u) { EXPECT_EQ(u.getLogCount(), 0); }},
      {"vouchers_ts", nullptr, [](TKUser& u) { EXPECT_EQ(u.getVoucherTimeStamp(), 0); }},
      {"xp", nullptr, [](TKUser& u) { EXPECT_EQ(u.getExperience(), 0u); }},
      {"xp", "-3", [](TKUser& u) { EXPECT_EQ(u.getExperience(), 0u); }},
      {"xp", "1234.9", [](TKUser& u) { EXPECT_EQ(u.getExperience(), 1234u); }},
      {"xp", "4294967295", [](TKUser& u) { EXPECT_EQ(u.getExperience(), 4294967295u); }},
      {"offerbucks", nullptr, [](TKUser& u) { EXPECT_EQ(u.offerBucks(), 0); }},
      {"purchasedcoins", nullptr, [](TKUser& u) { EXPECT_EQ(u.purchasedCoins(), 0); }},
      {"deductedbucks", nullptr, [](TKUser& u) { EXPECT_EQ(u.deductedBucks(), 0); }},
      {"tool_gen_count", nullptr, [](TKUser& u) { EXPECT_EQ(u.getToolGenerationCount(), 0); }},
      {"tutorial_completion_flag", nullptr, [](TKUser& u) { EXPECT_EQ(u.getTutorialFlag(), 0); }},
      {"tutorial_completion_flag2", nullptr, [](TKUser& u) { EXPECT_EQ(u.getTutorialFlag2(), 0); }},
      {"platform", nullptr, [](TKUser& u) { EXPECT_EQ(u.getPlatfrom(), kDevicePlatform); }},
      {"platform", "1", [](TKUser& u) { EXPECT_EQ(u.getPlatfrom(), kDevicePlatform); }},
      {"device_token", R"("")", [](TKUser& u) { EXPECT_EQ(u.getDeviceToken(), kDeviceToken); }},
      {"updated", nullptr, [](TKUser& u) { EXPECT_EQ(u.getLastUpdatedTime(), kServerTime); }},
      {"created", "0", [](TKUser& u) { EXPECT_EQ(u.getCreatedTime(), kServerTime); }},
      {"session_num", nullptr, [](TKUser& u) { EXPECT_EQ(u.getSessionNumber(), 1); }},
      {"is_facebook_connected", nullptr, [](TKUser& u) { EXPECT_FALSE(u.getIsFacebookConnected()); }},
      {"invite_code", R"("")", [](TKUser& u) { EXPECT_EQ(u.getUserInviteCode(), "SOCIAL7"); }},
      {"user_name", R"("")",
       [](TKUser& u) {
         // The name falls back to the social user. The farm name was sent, so it stays; when it is
         // empty, as in the next case, it takes the user name "Ann".
         EXPECT_EQ(u.getUserName(), "Social Ann");
         EXPECT_EQ(u.getFarmName(), "Green Acres");
       }},
      {"farm_name", R"("")", [](TKUser& u) { EXPECT_EQ(u.getFarmName(), "Ann"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + (c.value ? c.value : "missing"));
    KWRef<TKUser> user = KWMakeRef<TKUser>();
    KWRef<KWMap> map = serverUser(c.key, c.value);
    EXPECT_TRUE(user->loadFromServerMap(map.get()));
    c.check(*user);
    // Experience and level are stored through their marking setters.
    EXPECT_TRUE(user->getIsUserChanged());
  }
}

// Tests the mark by itself. A complete load marks the record in any case through experience and
// level, which would hide whether an empty text did so.
TEST_F(TKUserTest, EmptyIdentityTextsMarkTheRecord) {
  // The load stops at the missing coins, before any setter that always marks.
  struct Case {
    // Null stands for the control case, in which just the coins are missing and no text is empty;
    // it must leave the record unmarked.
    const char* key;
    bool marked;
  } cases[] = {{nullptr, false},          {"invite_code", true},   {"user_name", true},
               {"facebook_id", true},     {"facebook_name", true}, {"farm_name", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key ? c.key : "none");
    // Removing the coins ends the load after the identity texts and before the experience and
    // level setters.
    std::string text = withKey(kServerUser, "coins", nullptr);
    if (c.key) text = withKey(text, c.key, R"("")");
    KWRef<KWMap> map = parse(text);
    KWRef<TKUser> user = KWMakeRef<TKUser>();
    EXPECT_FALSE(user->loadFromServerMap(map.get()));
    // The mark survives the failed load, so the replaced text is not forgotten.
    EXPECT_EQ(user->getIsUserChanged(), c.marked);
  }

  // Without a social name the configured game name stands in.
  social_.setUserName("");
  // The loader holds a pointer to social_, so clearing the name there is enough and the user need
  // not be registered again.
  KWRef<KWMap> map = serverUser("user_name", R"("")");
  KWRef<TKUser> user = KWMakeRef<TKUser>();
  EXPECT_TRUE(user->loadFromServerMap(map.get()));
  EXPECT_EQ(user->getUserName(), "Farm Game");
}

// Repeats the empty texts of the own-farm cases in visiting mode, where most of those fallbacks
// must not apply because they describe the player and not the neighbour.
TEST_F(TKUserTest, OnANeighboursFarmTheSocialUserIsNotAskedNorTheLanguageSwitched) {
  setMode(kGameModeVisitingNeighbour);
  // Three texts are emptied and the language is set to one that differs from the game's, so a
  // fallback or a switch that wrongly ran would show below.
  std::string text = withKey(withKey(kServerUser, "user_name", R"("")"), "invite_code", R"("")");
  text = withKey(withKey(text, "farm_name", R"("")"), "language", R"("fr")");
  KWRef<KWMap> map = parse(text);
  KWRef<TKUser> user = KWMakeRef<TKUser>();
  EXPECT_TRUE(user->loadFromServerMap(map.get()));
  // The social name "Social Ann" is available but passed over; the name goes straight to the
  // configured game name.
  EXPECT_EQ(user->getUserName(), "Farm Game");
  // On the own farm this would be "SOCIAL7", and the farm name below would be the user name. Both
  // stay empty for a neighbour.
  EXPECT_EQ(user->getUserInviteCode(), "");
  EXPECT_EQ(user->getFarmName(), "");
  // The record keeps the neighbour's language while the game stays in English, so visiting a farm
  // does not change the player's texts.
  EXPECT_EQ(user->getLanguageCode(), "fr");
  EXPECT_EQ(VGGameLoader::sharedInstance()->getLangugeCodeNum(), kVGLangugaeCodeEnglish);
}

TEST_F(TKUserTest, ChangeMapAndJsonFormMatchTheFixture) {
  KWRef<KWMap> map = serverUser();
  KWRef<TKUser> user = KWMakeRef<TKUser>();
  ASSERT_TRUE(user->loadFromServerMap(map.get()));
  // The load has marked the record. Clearing the mark here lets the later check show that building
  // the change map does not set it again.
  user->setIsUserChanged(false);

  KWRef<KWMap> change = KWRef<KWMap>::adopt(user->getMapR());
  // The session number of the server fixture is not expected here, and the true of
  // is_facebook_connected comes back as the number 1. The count in expectSameMap would catch an
  // added session number.
  KWRef<KWMap> expected = parse(kChangeMap);
  expectSameMap(change.get(), expected.get());
  // The server sent 1700000200 as the update time; taking the change map overwrites it in the
  // record too, not just in the map.
  EXPECT_EQ(user->getLastUpdatedTime(), kServerTime);
  EXPECT_FALSE(user->getIsUserChanged());  // stamping does not mark
  EXPECT_EQ(user->getAsJSON(), kJsonForm);

  // Each post stamps the time it is taken.
  os::testing::advanceMillis(30000);
  KWRef<KWMap> later = KWRef<KWMap>::adopt(user->getMapR());
  // The 30000 milliseconds are 30 seconds, so the stamp moves from 1800000000 to 1800000030.
  EXPECT_EQ(later->getLongValueForKey("updated", 0), kServerTime + 30);

  // The analytics map uses other names for the same data: bucks 25 become gems_balance and the
  // creation time becomes reg_date. Its act_date is the current server time, already 30 seconds
  // on.
  KWRef<KWMap> analytics = KWRef<KWMap>::adopt(user->getLogMapR());
  KWRef<KWMap> expectedAnalytics = parse(R"({"level": 12, "act_date": 1800000030, "reg_date": 1600000000,
      "gems_balance": 25, "player_id": "u77", "coins_balance": 500})");
  expectSameMap(analytics.get(), expectedAnalytics.get());
}

// A float has 24 bits of precision, so 16777217, which is 2 to the 24th plus 1, is the first whole
// number it cannot hold and would come back as 16777216. Passing the experience through a float at
// any stage of the round trip would fail here.
TEST_F(TKUserTest, ExperienceAboveSinglePrecisionRoundTripsExactly) {
  KWRef<KWMap> map = serverUser("xp", "16777217");
  KWRef<TKUser> user = KWMakeRef<TKUser>();
  ASSERT_TRUE(user->loadFromServerMap(map.get()));
  EXPECT_EQ(user->getExperience(), 16777217u);

  // Sent, read back by the next load, and sent again unchanged.
  KWRef<KWMap> change = KWRef<KWMap>::adopt(user->getMapR());
  std::string posted = KWJsonUtil::getStringFromMap(change.get());
  // The closing brace right after the digits excludes a trailing fraction or exponent as well as a
  // changed number.
  EXPECT_NE(posted.find("\"xp\":16777217}"), std::string::npos) << posted;  // the last key
  KWRef<KWMap> reread = parse(posted);
  KWRef<TKUser> again = KWMakeRef<TKUser>();
  // The posted map has to be loadable by itself, so it must carry the keys without which the load
  // fails, such as cid, coins and tutorial_substep.
  ASSERT_TRUE(again->loadFromServerMap(reread.get()));
  EXPECT_EQ(again->getExperience(), 16777217u);
  EXPECT_NE(again->getAsJSON().find("\"xp\":16777217,"), std::string::npos);
}

TEST_F(TKUserTest, QuotesAndBackslashesInTheUserIdStayInsideTheirString) {
  // The id reads u"7\","coins":1. Written without escaping, its quotes would end the string early
  // and its tail would look like a coins key of its own.
  const std::string id = "u\"7\\\",\"coins\":1";
  KWRef<KWMap> map = serverUser();
  // The id is put straight into the parsed map, so the fixture needs no escaping of its own. The
  // temporary string ends with this statement, so the map has to hold its own reference.
  map->setKeyValue("cid", KWMakeRef<KWString>(id).get());
  KWRef<TKUser> user = KWMakeRef<TKUser>();
  ASSERT_TRUE(user->loadFromServerMap(map.get()));
  KWRef<KWMap> back = parse(user->getAsJSON());
  // An unescaped quote in the id would already make the text unreadable as JSON.
  ASSERT_TRUE(back);
  EXPECT_EQ(back->getStringValueForKey("user_id", "?"), id);
  // The real balance of 500 must win over the 1 inside the id, and the fourteen keys of the JSON
  // form must not have grown.
  EXPECT_EQ(back->getIntValueForKey("coins", 0), 500);
  EXPECT_EQ(back->count(), 14);
}

TEST_F(TKUserTest, BalanceUpdatesMarkTheRecordAndCountCurrencyChanges) {
  using Update = void (TKUser::*)(kGArithmaticOperationType, int32_t);
  using Read = int32_t (TKUser::*)() const;
  // Pairs an update method with the getter that shows its result, so one loop can drive five
  // balances.
  struct Balance {
    const char* name;
    Update update;
    Read read;
    // Whether the update also raises the log count. The purchased totals leave it alone.
    bool logged;
  } balances[] = {
      {"coins", &TKUser::updateCoins, &TKUser::getCoins, true},
      {"bucks", &TKUser::updateBucks, &TKUser::getBucks, true},
      {"vouchers", &TKUser::updateVouchers, &TKUser::getVouchers, true},
      {"purchased coins", &TKUser::updatePurchasedCoins, &TKUser::purchasedCoins, false},
      {"purchased bucks", &TKUser::updatePurchasedBucks, &TKUser::purchasedBucks, false},
  };
  struct Operation {
    // Kept as an int so that 3, which is neither addition nor subtraction, can be listed and cast
    // at the call.
    int operation;
    int32_t after;  // from 100, by 30
  } operations[] = {{kGArithmaticOperationTypeAdd, 130}, {kGArithmaticOperationTypeSubtract, 70}, {3, 100}};
  for (const Balance& b : balances) {
    for (const Operation& o : operations) {
      SCOPED_TRACE(std::string(b.name) + " operation " + std::to_string(o.operation));
      KWRef<TKUser> user = KWMakeRef<TKUser>();
      (user.get()->*b.update)(kGArithmaticOperationTypeAdd, 100);
      // Bringing the balance to 100 has itself marked the record, and for a logged balance raised
      // the log count. Clearing the one and noting the other confines the checks to the second
      // update.
      user->setIsUserChanged(false);
      int32_t logCount = user->getLogCount();
      (user.get()->*b.update)(static_cast<kGArithmaticOperationType>(o.operation), 30);
      EXPECT_EQ((user.get()->*b.read)(), o.after);
      // This holds for operation 3 as well: the balance stays at 100, yet the record is marked and
      // a logged balance still counts one change.
      EXPECT_TRUE(user->getIsUserChanged());
      EXPECT_EQ(user->getLogCount(), logCount + (b.logged ? 1 : 0));
    }
  }

  // Subtraction is the caller's to bound; the voucher getter hides a negative balance.
  KWRef<TKUser> user = KWMakeRef<TKUser>();
  // Starting from 0 this leaves -5. The getter reports 0, but the change map sends the true -5, so
  // the server sees the debt.
  user->updateVouchers(kGArithmaticOperationTypeSubtract, 5);
  EXPECT_EQ(user->getVouchers(), 0);
  KWRef<KWMap> change = KWRef<KWMap>::adopt(user->getMapR());
  EXPECT_EQ(change->getIntValueForKey("vouchers", 0), -5);
  // The first addition reaches the largest signed 32-bit value exactly; the further 10 must stop
  // there and not wrap to a negative balance.
  user->updateCoins(kGArithmaticOperationTypeAdd, 2147483647);
  user->updateCoins(kGArithmaticOperationTypeAdd, 10);
  EXPECT_EQ(user->getCoins(), 2147483647);
}

TEST_F(TKUserTest, MarkingAndPlainSetters) {
  KWRef<TKUser> user = KWMakeRef<TKUser>();
  // setCoins and setBucks store without marking, unlike updateCoins and updateBucks. Code that
  // wants a change to be noticed must use the update methods or set the mark itself.
  user->setCoins(5);
  user->setBucks(6);
  user->setEmailId("a@b.c");
  user->setDeviceToken("t");
  user->setCreatedTime(9);
  // Raises the session number from 0 to 1 and, like the setters above, leaves the mark alone.
  user->updateSessionNumber();
  EXPECT_FALSE(user->getIsUserChanged());
  EXPECT_EQ(user->getSessionNumber(), 1);
  EXPECT_FALSE(user->getIsPayingUser());

  // Setting the same id again is no change; a different one marks the record.
  user->setFaceBookId("");  // the id it already holds
  EXPECT_FALSE(user->getIsUserChanged());
  user->setFaceBookId("fb9");
  EXPECT_TRUE(user->getIsUserChanged());

  user->setIsUserChanged(false);
  // One purchased buck is enough to turn the record into that of a paying user.
  user->updatePurchasedBucks(kGArithmaticOperationTypeAdd, 1);
  EXPECT_TRUE(user->getIsPayingUser());
  EXPECT_TRUE(user->getIsUserChanged());
}

// Answers the loader's store parse and remembers the language each parse ran in.
class StoreParser : public VGGameLoaderDelegate {
 public:
  void gameLoaderSuccess(VGGameLoader*) override {}
  void gameLoaderFailed(VGGameLoader*, const std::string&, int) override {}
  void gameLoaderProgress(VGGameLoader*, kVGGameLoaderState) override {}
  // Reads the loader's language during the parse and not afterwards, so a switch that is later
  // undone still leaves its trace in the list.
  bool startStorePopulateForStore(int) override {
    languages.push_back(VGGameLoader::sharedInstance()->getLangugeCodeNum());
    // The answer tells the loader whether the catalogue could be read; false makes a language
    // switch fail.
    return parses;
  }
  bool parses = true;
  std::vector<int> languages;
};

// Extends the user fixture with a loader configured for one store, so that a language switch
// really runs a store parse and can be seen to fail.
class TKUserLanguageTest : public TKUserTest {
 protected:
  void SetUp() override {
    TKUserTest::SetUp();
    // Switching the language calls this Java method, so it needs a scripted answer.
    answer(gamestatetests::kUtilHelper, "saveUserLanguage", "(Ljava/lang/String;)V", jni::Value());
    std::filesystem::create_directories(tempDir() + "assets/Localizable");
    // Empty text tables are enough, since the tests look at the language and not at translated
    // texts.
    for (const char* suffix : {"en", "fr", "de"}) writeFile(tempDir() + "assets/Localizable/kw_local_" + suffix, "{}");
    VGGameLoader* loader = VGGameLoader::sharedInstance();
    // Store 1 is the one listed as liable, and it matches the one store in the configuration reply
    // below.
    KWRef<KWMapI> liable = KWMakeRef<KWMapI>();
    liable->setKeyValue(1, KWMakeRef<KWNull>().get());
    // Configured already by the clock's synchronisation.
    loader->setLiableStores(liable.get());
    KWRef<KWMap> reply = parse(R"({"GameConfig":{"Stores":{"1":{}}}})");
    // Stops the set-up before the next line would use a null configuration object.
    ASSERT_NE(loader->getConfigObj(), nullptr);
    loader->getConfigObj()->populate(reply.get());
    setServerTime(kServerTime);
    loader->loadGameConfiguraion(&parser_);
  }
  void TearDown() override {
    // The shared loader outlives the fixture, while parser_ does not, so the loader is reset
    // before the rest is taken down.
    VGGameLoader::sharedInstance()->resetGameLoader();
    TKUserTest::TearDown();
  }
  StoreParser parser_;
};

// For an empty or missing language the record takes over the game's "en", and a parse still runs
// in English. The unknown "xx" runs none, because it counts as the English already in use, but the
// record keeps the text as sent.
TEST_F(TKUserLanguageTest, TheRecordsLanguageWinsUnlessItHasNone) {
  struct Case {
    const char* language;
    bool parses;
    bool loaded;
    // The languages of the store parses in the order they ran. The failing switch lists German and
    // then English, because going back to the old language parses once more.
    std::vector<int> parsedIn;
    kVGLangugaeCode gameLanguage;
    const char* recordLanguage;
  } cases[] = {
      {R"("en")", true, true, {}, kVGLangugaeCodeEnglish, "en"},  // already the game's
      {R"("xx")", true, true, {}, kVGLangugaeCodeEnglish, "xx"},  // unknown texts mean English
      {R"("fr")", true, true, {kVGLangugaeCodeFrench}, kVGLangugaeCodeFrench, "fr"},
      {R"("")", true, true, {kVGLangugaeCodeEnglish}, kVGLangugaeCodeEnglish, "en"},
      {nullptr, true, true, {kVGLangugaeCodeEnglish}, kVGLangugaeCodeEnglish, "en"},
      // A switch whose catalogue read fails fails the load, back in the previous language.
      {R"("de")", false, false, {kVGLangugaeCodeGerman, kVGLangugaeCodeEnglish}, kVGLangugaeCodeEnglish, "de"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language ? c.language : "missing");
    // Undoes the switch of the previous case. The list is cleared after this, since the change can
    // run a parse of its own that does not belong to the case.
    VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeEnglish);
    parser_.parses = c.parses;
    parser_.languages.clear();
    KWRef<KWMap> map = serverUser("language", c.language);
    KWRef<TKUser> user = KWMakeRef<TKUser>();
    EXPECT_EQ(user->loadFromServerMap(map.get()), c.loaded);
    EXPECT_EQ(parser_.languages, c.parsedIn);
    EXPECT_EQ(VGGameLoader::sharedInstance()->getLangugeCodeNum(), c.gameLanguage);
    // The record's text and the game's language may differ: after the failed switch the record
    // says "de" while the game is back in English.
    EXPECT_EQ(user->getLanguageCode(), c.recordLanguage);
  }
}

// The partner SDK asks for the player's own invite code: the loaded user's.
TEST_F(TKUserTest, ThePartnerSdkIsAnsweredTheLoadedUsersInviteCode) {
  // Starts from a new game state, so the empty code below belongs to a user that has not been
  // loaded.
  TKGameState::purgeSharedInstance();
  EXPECT_EQ(TesseraX::sharedInstance()->getInviteCode(), "");
  ASSERT_TRUE(TKGameState::sharedGameState()->getUser()->loadFromServerMap(serverUser().get()));
  // No step hands the code to the SDK between load and question, so the answer is looked up at the
  // time of the call.
  EXPECT_EQ(TesseraX::sharedInstance()->getInviteCode(), "INV7");
  // Asks the same through the native method that Java calls. The result is an optional, so a text
  // must be present as well as right.
  EXPECT_EQ(javaside::callNativeForText("com/larkspurplay/tessera/TesseraIdentityHelper", "getInviteCode"),
            std::optional<std::string>("INV7"));
}

}  // namespace
