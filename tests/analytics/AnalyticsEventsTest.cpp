// The event catalogue: every logger's id and field set, read back from what the partner SDK got.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AnalyticsFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"

namespace analyticstest {
namespace {

// Expected in the event of every row, so the rows do not list them. ownFieldsOfTheEvent() demands
// each of these keys and then removes it; a common field added to the manager but not here would
// stay behind and fail every row, even those that expect {}.
const char* const kCommonKeys[] = {"level", "act_date", "reg_date", "gems_balance", "player_id", "coins_balance"};

// One logger call and the event it must produce. Several rows may call the same logger, one for
// each branch that picks other fields: logSpeedupForEventId() has six, and its third number
// selects the item's field, 1 giving crop_id, 2 product_id together with maker_id, 4 animal_id, 5
// no item field, 8 tree_id and 9 item_id.
struct EventCase {
  // Shown in the failure message through SCOPED_TRACE. The id could not serve for this, because
  // some rows share one, such as the three that log under U.
  const char* name;
  // Takes the manager as a parameter because the table is built before any fixture exists. Some
  // arguments must not reach the event, such as the maker x in the patch speed-up: its absence
  // from the expected fields is part of the check.
  std::function<void(TKAnalyticsManager*)> log;
  // Either the text given to the logger or one the logger supplies. logClearForm(),
  // logForTutorials(), logForAchievementComplete() and logGameHackEvent() take no id:
  // logClearForm("7_1_2") must send CLEARFARM, with its argument as item_id.
  const char* id;
  // The complete list, since the whole text is compared: an extra field fails a row just as a
  // missing one does, and {} means none. Names follow the arguments too: logSpeedupForEventId()
  // must send its first number as gems_paid when the flag is true (2 in the patch row) and as
  // gems_cost when it is false (5 in the maker row).
  const char* fields;  // beside the common fields, as JSON
};

// Stand-ins: silo 75 and barn 50 on the map (1075 and 1050 on the own farm while visiting),
// 3 friends, 4 followers, 120 train points, 9 vouchers.
const EventCase kEvents[] = {
    {"common info", [](TKAnalyticsManager* a) { a->logCommonInfoForEventId("ORDERUIOPEN"); }, "ORDERUIOPEN", "{}"},
    {"upgrade finish", [](TKAnalyticsManager* a) { a->logUpgradeFinishForEventId("X"); }, "X", "{}"},
    {"locked box found", [](TKAnalyticsManager* a) { a->logLockedMysteryBoxFound("MYSTERYBOXLOCKED"); },
     "MYSTERYBOXLOCKED", "{}"},
    {"offer wall open", [](TKAnalyticsManager* a) { a->logTOfferWallOpen("TOFFERWALLOPEN"); }, "TOFFERWALLOPEN", "{}"},
    {"video ads", [](TKAnalyticsManager* a) { a->logVideoAdsEvent("VIDEOADSNOTAVAILABLE"); }, "VIDEOADSNOTAVAILABLE",
     "{}"},
    {"session", [](TKAnalyticsManager* a) { a->logSessionEvent("SESSIONSTART"); }, "SESSIONSTART",
     R"({"silo_capacity":75,"barn_capacity":50})"},
    {"ui open", [](TKAnalyticsManager* a) { a->logUIOpenEventId("BARNUIOPEN"); }, "BARNUIOPEN",
     R"({"silo_capacity":75,"barn_capacity":50})"},
    {"friend request", [](TKAnalyticsManager* a) { a->logFriendRequestEvent("FBFRIENDREQUEST"); }, "FBFRIENDREQUEST",
     R"({"friends":3,"followers":4})"},
    {"level up", [](TKAnalyticsManager* a) { a->logLevelUpEvent("LEVELUP"); }, "LEVELUP",
     R"({"silo_capacity":75,"barn_capacity":50,"friends":3,"followers":4})"},
    {"invite code", [](TKAnalyticsManager* a) { a->logInviteCodeEvent("INVITESENTSMS"); }, "INVITESENTSMS",
     R"({"friends":3})"},
    {"tree revive", [](TKAnalyticsManager* a) { a->logForTreeRevive("TREEHELP"); }, "TREEHELP", R"({"friends":3})"},
    {"train leaderboard", [](TKAnalyticsManager* a) { a->logTrainLeaderBoard("TRAINLEADERBOARD"); },
     "TRAINLEADERBOARD", R"({"points_balance":120})"},
    {"train orders add", [](TKAnalyticsManager* a) { a->logTrainOrdersAddNew("TRAINORDERADDNEW"); },
     "TRAINORDERADDNEW", R"({"train_orders":[]})"},
    {"clear farm", [](TKAnalyticsManager* a) { a->logClearForm("7_1_2"); }, "CLEARFARM", R"({"item_id":"7_1_2"})"},
    {"tutorial", [](TKAnalyticsManager* a) { a->logForTutorials("V120_LEVEL2"); }, "TUTORIAL",
     R"({"tutorial_id":"V120_LEVEL2"})"},
    {"achievement", [](TKAnalyticsManager* a) { a->logForAchievementComplete("ach_9", 2); }, "ACHIEVEMENTCOMPLETE",
     R"({"achievement_id":"ach_9","achievement_lv":2})"},
    {"game hack", [](TKAnalyticsManager* a) { a->logGameHackEvent(-5); }, "GAMEHACK", R"({"game_hack":-5})"},
    {"tree die", [](TKAnalyticsManager* a) { a->logTreeDieAndChop("TREEDIE", "8_1_1"); }, "TREEDIE",
     R"({"tree_id":"8_1_1"})"},
    {"maker queue full", [](TKAnalyticsManager* a) { a->logMakerQueueFull("MAKERQUEUEFULL", 4, "2_7_1"); },
     "MAKERQUEUEFULL", R"({"queue_size":4,"maker_id":"2_7_1"})"},
    {"maker collect", [](TKAnalyticsManager* a) { a->logMakerCollectAndAddProduct("MAKERCOLLECT", "2_7_1", "4_1_1"); },
     "MAKERCOLLECT", R"({"product_id":"4_1_1","maker_id":"2_7_1"})"},
    {"queue slot added",
     [](TKAnalyticsManager* a) { a->logProductionQueueSlotAdded("MAKERADDSLOT", "2_7_1", 3, 12); }, "MAKERADDSLOT",
     R"({"marker_id":"2_7_1","slot_num":3,"gems_paid":12})"},
    {"maker speed-up offer",
     [](TKAnalyticsManager* a) { a->logSpeedupForEventId("MAKERSPEEDUPOFFER", 5, 300, 2, "4_1_1", false, "2_7_1"); },
     "MAKERSPEEDUPOFFER", R"({"time_left":300,"gems_cost":5,"maker_id":"2_7_1","product_id":"4_1_1"})"},
    {"patch speed-up use",
     [](TKAnalyticsManager* a) { a->logSpeedupForEventId("PATCHSPEEDUPUSE", 2, 60, 1, "1_3_1", true, "x"); },
     "PATCHSPEEDUPUSE", R"({"time_left":60,"gems_paid":2,"crop_id":"1_3_1"})"},
    {"habitat speed-up",
     [](TKAnalyticsManager* a) { a->logSpeedupForEventId("PENSPEEDUPOFFER", 2, 60, 4, "5_1_1", false, "x"); },
     "PENSPEEDUPOFFER", R"({"time_left":60,"gems_cost":2,"animal_id":"5_1_1"})"},
    {"animal speed-up",
     [](TKAnalyticsManager* a) { a->logSpeedupForEventId("ANIMALSPEEDUPOFFER", 2, 60, 5, "5_1_1", false, "x"); },
     "ANIMALSPEEDUPOFFER", R"({"time_left":60,"gems_cost":2})"},
    {"tree speed-up", [](TKAnalyticsManager* a) { a->logSpeedupForEventId("T", 2, 60, 8, "8_1_1", false, "x"); }, "T",
     R"({"time_left":60,"gems_cost":2,"tree_id":"8_1_1"})"},
    {"other speed-up", [](TKAnalyticsManager* a) { a->logSpeedupForEventId("O", 2, 60, 9, "9_1_1", true, "x"); }, "O",
     R"({"time_left":60,"gems_paid":2,"item_id":"9_1_1"})"},
    {"coins shortcut",
     [](TKAnalyticsManager* a) { a->logCoinsShortCutOfferOrUseForEventId("MAKERSHORTCUTOFFER", 40, 3, "gems_cost"); },
     "MAKERSHORTCUTOFFER", R"({"gems_cost":3,"coins_shortage":40})"},
    {"expansion", [](TKAnalyticsManager* a) { a->logExpansionStatus("EXPANSIONDONE", "north"); }, "EXPANSIONDONE",
     R"({"area_name":"north"})"},
    {"barn full", [](TKAnalyticsManager* a) { a->logStorageFullEventId("BARNFULL", 1, "4_1_1"); }, "BARNFULL",
     R"({"product_id":"4_1_1","silo_capacity":75,"barn_capacity":50})"},
    {"silo full", [](TKAnalyticsManager* a) { a->logStorageFullEventId("SILOFULL", 2, "1_3_1"); }, "SILOFULL",
     R"({"crop_id":"1_3_1","silo_capacity":75,"barn_capacity":50})"},
    {"storage upgrade", [](TKAnalyticsManager* a) { a->logStorageUpgrade("BARNUPGRADE"); }, "BARNUPGRADE",
     R"({"barn_capacity":50,"silo_capacity":75})"},
    {"upgrade item",
     [](TKAnalyticsManager* a) { a->logPurchasedStorageUpgradeItem("SILOUPGRADEITEMBUY", "6_1_1", 7); },
     "SILOUPGRADEITEMBUY", R"({"item_id":"6_1_1","gems_paid":7,"barn_capacity":50,"silo_capacity":75})"},
    {"expansion item",
     [](TKAnalyticsManager* a) { a->logPurchasedExpansionItem("EXPANSIONITEMBUY", "north", "6_2_1", 4); },
     "EXPANSIONITEMBUY", R"({"area_name":"north","item_id":"6_2_1","gems_paid":4})"},
    {"in-app coins", [](TKAnalyticsManager* a) { a->logInApp("INAPPCOINS", "coins.small", true); }, "INAPPCOINS",
     R"({"coins_bundle_id":"coins.small","silo_capacity":75,"barn_capacity":50})"},
    {"in-app gems", [](TKAnalyticsManager* a) { a->logInApp("INAPPGEMS", "gems.big", false); }, "INAPPGEMS",
     R"({"gems_bundle_id":"gems.big","silo_capacity":75,"barn_capacity":50})"},
    {"offer wall gems", [](TKAnalyticsManager* a) { a->logTOfferWallGems("TOFFERWALLGEMS", "25"); },
     "TOFFERWALLGEMS", R"({"gems_credited":"25"})"},
    {"special offer", [](TKAnalyticsManager* a) { a->logForSpecialOffer("SPECIALOFFEROPEN", "offer.1", 99); },
     "SPECIALOFFEROPEN", R"({"gems_bundle_id":"offer.1","time_left":99,"silo_capacity":75,"barn_capacity":50})"},
    {"item sale", [](TKAnalyticsManager* a) { a->logItemSaleEvent("ITEMSALEBUY", "4_2_1", 3, 11); }, "ITEMSALEBUY",
     R"({"item_quantity":3,"gems_cost":11,"item_id":"4_2_1"})"},
    {"locked box gems", [](TKAnalyticsManager* a) { a->logLockedMysteryBoxOpened("MYSTERYBOXUNLOCK", "2_1_1", 5, 2); },
     "MYSTERYBOXUNLOCK", R"({"item_id":"2_1_1","gems_amount":5,"gems_cost":2})"},
    {"locked box other", [](TKAnalyticsManager* a) { a->logLockedMysteryBoxOpened("MYSTERYBOXUNLOCK", "4_1_1", 5, 2); },
     "MYSTERYBOXUNLOCK", R"({"item_id":"4_1_1","gems_cost":2})"},
    {"open box coins", [](TKAnalyticsManager* a) { a->logUnLockedMysteryBoxOpened("MYSTERYBOXOPEN", "2_2_1", 300); },
     "MYSTERYBOXOPEN", R"({"item_id":"2_2_1","coins_amount":300})"},
    {"login bonus", [](TKAnalyticsManager* a) { a->logFreeLoginBonusAvailed("LOGINBONUSUI", "4_3_1", 2); },
     "LOGINBONUSUI", R"({"product_num":2,"product_id":"4_3_1"})"},
    {"login bonus offer", [](TKAnalyticsManager* a) { a->logOfferedLoginBonus("LOGINBONUSGEMSOFFER", 6); },
     "LOGINBONUSGEMSOFFER", R"({"gems_cost":6})"},
    {"login bonus used", [](TKAnalyticsManager* a) { a->logPremiumLoginBonusUsed("LOGINBONUSGEMSUSE", 6, "4_3_1", 2); },
     "LOGINBONUSGEMSUSE", R"({"gems_paid":6,"product_num":2,"product_id":"4_3_1"})"},
    {"npc gems", [](TKAnalyticsManager* a) { a->logNpcEvents("NPCFULFILL", "npc_2", "4_1_1", 3, 8, 1); },
     "NPCFULFILL", R"({"npc_id":"npc_2","product_id":"4_1_1","product_num":3,"gems_cost":8})"},
    {"npc coins", [](TKAnalyticsManager* a) { a->logNpcEvents("NPCUIOPEN", "npc_2", "4_1_1", 3, 80, 2); }, "NPCUIOPEN",
     R"({"npc_id":"npc_2","product_id":"4_1_1","product_num":3,"coins_price":80})"},
    {"npc other", [](TKAnalyticsManager* a) { a->logNpcEvents("NPCDECLINE", "npc_2", "4_1_1", 3, 80, 3); },
     "NPCDECLINE", R"({"npc_id":"npc_2","product_id":"4_1_1","product_num":3})"},
    {"roadside add", [](TKAnalyticsManager* a) { a->logRoadSideAddOrCollect("ROADSIDEADDNEW", "4_1_1", 5, 120); },
     "ROADSIDEADDNEW", R"({"product_id":"4_1_1","product_num":5,"coins_price":120})"},
    {"roadside buy", [](TKAnalyticsManager* a) { a->logRoadSideBuy("ROADSIDEBUYITEM", "n-4", "4_1_1", 5, 120); },
     "ROADSIDEBUYITEM", R"({"product_id":"4_1_1","coins_paid":120,"neighbor_id":"n-4","product_num":5})"},
    {"newspaper click", [](TKAnalyticsManager* a) { a->logNewsPaperClick("NEWSPAPERCLICK", "n-4", "4_1_1", 5, 120); },
     "NEWSPAPERCLICK", R"({"product_id":"4_1_1","coins_price":120,"neighbor_id":"n-4","product_num":5})"},
    {"sale deleted", [](TKAnalyticsManager* a) { a->logSaleDeletedOrSpeedUp("ROADSIDEDELETE", "4_1_1", 5, 120, 0); },
     "ROADSIDEDELETE", R"({"product_id":"4_1_1","product_num":5,"coins_price":120,"gems_paid":0})"},
    {"slot with gems", [](TKAnalyticsManager* a) { a->logNewSlotAdded("ROADSIDEADDSLOTGEMS", 4, 9, 1); },
     "ROADSIDEADDSLOTGEMS", R"({"slot_num":4,"gems_paid":9})"},
    {"slot with friends", [](TKAnalyticsManager* a) { a->logNewSlotAdded("ROADSIDEADDSLOTFRIENDS", 4, 5, 2); },
     "ROADSIDEADDSLOTFRIENDS", R"({"slot_num":4,"friends":5})"},
    {"slot other mode", [](TKAnalyticsManager* a) { a->logNewSlotAdded("S", 4, 5, 0); }, "S", R"({"slot_num":4})"},
    {"visit helper", [](TKAnalyticsManager* a) { a->logVistFriendOrFollowerForm("VISITHELPERFARM", "u-8", 3); },
     "VISITHELPERFARM", R"({"helper_id":"u-8","friends":3,"followers":4})"},
    {"visit unknown", [](TKAnalyticsManager* a) { a->logVistFriendOrFollowerForm("V", "u-8", 9); }, "V",
     R"({"friends":3,"followers":4})"},
    {"read message", [](TKAnalyticsManager* a) { a->logMessagesEvent("READMESSAGEFRIEND", false, false, "u-8", "4_1_1"); },
     "READMESSAGEFRIEND", R"({"friends":3,"followers":4,"friend_id":"u-8"})"},
    {"send message",
     [](TKAnalyticsManager* a) { a->logMessagesEvent("SENDMESSAGEFOLLOWER", true, true, "u-8", "4_1_1"); },
     "SENDMESSAGEFOLLOWER", R"({"friends":3,"followers":4,"product_id":"4_1_1","follower_id":"u-8"})"},
    {"gift catalog open", [](TKAnalyticsManager* a) { a->logForGiftCatalog("GIFTCATALOGOPEN", "p", "i"); },
     "GIFTCATALOGOPEN", R"({"friends":3,"giftcard_balance":9})"},
    {"gift catalog shop", [](TKAnalyticsManager* a) { a->logForGiftCatalog("GIFTCATALOGSHOP", "p", "i"); },
     "GIFTCATALOGSHOP", R"({"friends":3,"giftcard_balance":9,"giftpack_id":"p"})"},
    {"gift open", [](TKAnalyticsManager* a) { a->logForGiftCatalog("GIFTOPEN", "p", "i"); }, "GIFTOPEN",
     R"({"friends":3,"giftcard_balance":9,"giftitem_id":"i"})"},
    {"train get now", [](TKAnalyticsManager* a) { a->logTrainGetNow("TRAINGETNOW", 4, 600); }, "TRAINGETNOW",
     R"({"gems_paid":4,"time_left":600})"},
    {"train cast off", [](TKAnalyticsManager* a) { a->logTrainCastOff("TRAINCASTOFF", 2, 600); }, "TRAINCASTOFF",
     R"({"remaining_order":2,"time_left":600})"},
    {"train ask help", [](TKAnalyticsManager* a) { a->logTrainAskHelpOrder("TRAINASKHELP", "4_1_1", 3); },
     "TRAINASKHELP", R"({"product_id":"4_1_1","product_num":3})"},
    {"train help", [](TKAnalyticsManager* a) { a->logTrainHelpOrder("TRAINHELP", "4_1_1", 3, "u-9"); }, "TRAINHELP",
     R"({"product_id":"4_1_1","product_num":3,"player2_id":"u-9"})"},
    {"train fulfil", [](TKAnalyticsManager* a) { a->logTrainFullFillOrder("TRAINORDERFULFILL", 50, 8, "4_1_1", 3); },
     "TRAINORDERFULFILL", R"({"xp_reward":8,"coins_reward":50,"product_id":"4_1_1","product_num":3})"},
    {"train shipment", [](TKAnalyticsManager* a) { a->logTrainOrdersCompleteShipment("TRAINORDERCOMPLETE", 30, 12); },
     "TRAINORDERCOMPLETE", R"({"xp_reward":12,"points_balance":120,"points_reward":30})"},
    {"shortcut for object",
     [](TKAnalyticsManager* a) { a->logCoinsShortCutOfferForEventIdAndObj("C", 40, 3, "3_1_1", 27); }, "C",
     R"({"coins_shortage":40,"gems_cost":3,"decoration_id":"3_1_1"})"},
    {"speed-up use", [](TKAnalyticsManager* a) { a->logSpeedupUseForEventId("U", 3, 60); }, "U",
     R"({"time_left":60,"gems_paid":3})"},
    {"upgrade start coins", [](TKAnalyticsManager* a) { a->logUpgradeStartForEventId("U", 2, 500); }, "U",
     R"({"coins_paid":500})"},
    {"upgrade start gems", [](TKAnalyticsManager* a) { a->logUpgradeStartForEventId("U", 1, 5); }, "U",
     R"({"gems_paid":5})"},
};

// Brings both sides of a comparison to the same form: ownFieldsOfTheEvent() reduces what was sent
// to JSON text, normal() does so with the expected text, and the table test compares the two
// strings.
class Events : public AnalyticsFixture {
 protected:
  // The fields of the one event sent, without the common fields (each checked present).
  std::string ownFieldsOfTheEvent(std::string* id) {
    // Exactly one event must have been logged since the last clearCalls(), for otherwise
    // lastPartnerFields() below could describe another event than the one whose id is read.
    std::vector<javaside::JavaCall> events = partnerEvents();
    // Reported through the return value, because the ASSERT macros work only in functions
    // returning void. A text such as (0 events) equals no JSON object, so the caller's comparison
    // fails and shows the count; *id is left as the caller set it.
    if (events.size() != 1) return "(" + std::to_string(events.size()) + " events)";
    *id = events[0].args[0].asString();
    KWRef<KWMap> fields = lastPartnerFields();
    for (const char* key : kCommonKeys) {
      // EXPECT lets the loop go on, so one run names every missing key. Only the presence is
      // checked: the values of the common fields play no part in this comparison.
      EXPECT_NE(fields->getValueForKey(key), nullptr) << key;
      fields->deleteValueForKey(key);
    }
    return KWJsonUtil::getStringFromMap(fields.get());
  }
  // Parses the row's JSON and writes it again with the writer used for the sent fields, so spacing
  // in the table does not decide a comparison.
  static std::string normal(const char* json) {
    KWRef<KWMap> map = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(json));
    // If a row's JSON yields no map, the text returned matches no event, so the row fails instead
    // of a null pointer being read.
    return map ? KWJsonUtil::getStringFromMap(map.get()) : std::string("(bad json)");
  }
};

// Walks the whole table in a single test, so the fixture is set up once and not for each row. The
// three npc rows show how a branch is pinned down: 8 with a last argument of 1 must arrive as
// gems_cost 8, 80 with 2 as coins_price 80, and 80 with 3 must not appear at all.
TEST_F(Events, EachLoggerSendsItsIdWithTheCommonFieldsAndItsOwn) {
  for (const EventCase& c : kEvents) {
    SCOPED_TRACE(c.name);
    // Calls stay recorded from row to row; without this the second row would find two events and
    // fail with (2 events).
    script().clearCalls();
    c.log(analytics());
    std::string id;
    // Has to come before the id check, since this call is what fills id. EXPECT keeps the loop
    // running, so one broken logger does not hide the rows after it.
    EXPECT_EQ(ownFieldsOfTheEvent(&id), normal(c.fields));
    EXPECT_EQ(id, c.id);
  }
}

// The two sources of capacities differ by 1000: the map shown gives silo 75 and barn 50, the own
// farm 1075 and 1050. Hence the number alone tells which farm a logger read.
TEST_F(Events, StorageUpgradesReadTheOwnFarmWhileVisiting) {
  visiting_ = true;
  analytics()->logStorageUpgrade("SILOUPGRADE");
  analytics()->logPurchasedStorageUpgradeItem("BARNUPGRADEITEMBUY", "6_1_1", 7);
  analytics()->logLevelUpEvent("LEVELUP");
  std::vector<javaside::JavaCall> events = partnerEvents();
  // ASSERT, since the loop below indexes the list and must not run on a shorter one.
  ASSERT_EQ(events.size(), 3u);
  for (size_t i = 0; i < 2; ++i) {
    // Parsed one by one from the call's second argument, as lastPartnerFields() gives just the
    // last event.
    KWRef<KWMap> fields = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(events[i].args[1].asString()));
    // Both capacities are expected in both events, though one id names the silo and the other the
    // barn. The default 0 is neither farm's value, so a missing field fails as well.
    EXPECT_EQ(fields->getIntValueForKey("barn_capacity", 0), 1050);
    EXPECT_EQ(fields->getIntValueForKey("silo_capacity", 0), 1075);
  }
  // The last event is LEVELUP, logged while visiting_ was still set: it must report 50, the barn
  // on the map, and not 1050.
  EXPECT_EQ(lastPartnerFields()->getIntValueForKey("barn_capacity", 0), 50) << "other events read the map shown";
}

// Calls that must leave the partner SDK without an event. Nothing is cleared between them and the
// list is examined once, so a failure says that something was sent but not by which call.
TEST_F(Events, SomeCallsSendNothing) {
  // The maker collect row calls the same logger with product 4_1_1 and expects an event; here the
  // id is MAKERADDQUEUE and the product id is empty.
  analytics()->logMakerCollectAndAddProduct("MAKERADDQUEUE", "2_7_1", "");
  // Not the logger of the coins shortcut row: logCoinsShortCutOfferOrUseForEventId() must send an
  // event for this same id, while this one must send none.
  analytics()->logShortCutOfferOrUseForEventId("MAKERSHORTCUTOFFER", 1, 2, "gems_cost");
  analytics()->logForOders("ORDERADDNEW", "1", "1", 3, 2, nullptr);
  analytics()->logEvent("x");
  analytics()->logFlurryEvent("x");
  analytics()->logAppEvent(3);
  // Looks at partner events alone; it makes no statement about calls to other services.
  EXPECT_TRUE(partnerEvents().empty());
}

}  // namespace
}  // namespace analyticstest
