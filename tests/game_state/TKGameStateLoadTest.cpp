// The game state's load of a connect reply: every section to its reader, the sections whose
// rejection stops the load, the defaults of missing sections, the modes, the barn and silo, and a
// neighbour's farm during a visit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/GameConfigFixture.h"
#include "tests/train/TrainCatalogue.h"
#include "GameStateFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Animals/TKAnimalManager.h"
#include "Classes/UI/Awards/TKAwardManager.h"
#include "Classes/Storage/TKBarnManager.h"
#include "Classes/Loader/TKConfigObject.h"
#include "Classes/Loader/TKConnectObject.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "Classes/Makers/TKMakerOperationManager.h"
#include "Classes/Makers/TKMakerOutputManager.h"
#include "Classes/UI/MysteryBox/TKMysteryBoxManager.h"
#include "Classes/UI/MysteryOffer/TKMysteryOfferManager.h"
#include "Classes/GameState/TKNeighbourGameState.h"
#include "Classes/UI/Visitors/TKNpcVisitorManager.h"
#include "Classes/Backend/Models/TKVGNpcVisitor.h"
#include "Classes/UI/Orders/TKOrdersManager.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopManager.h"
#include "Classes/UI/ItemSale/TKItemsSaleManager.h"
#include "Classes/UI/TimedOffer/TKTimedOfferManager.h"
#include "Classes/Storage/TKStorageManager.h"
#include "Classes/Backend/Models/TKTrainModel.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "Classes/Backend/Models/TKOrdersModel.h"
#include "Classes/Backend/Models/TKOrdersTruckModel.h"
#include "Classes/Social/TKTreeRevivalManager.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/UI/VideoAds/TKVideoAdsTicketManager.h"
#include "Classes/UI/Gifts/TKVoucherManager.h"

namespace {

// The ref adopts the map, so it is released with the last ref and the caller must hold the result
// while it uses raw pointers out of it. Several tests assert the result before loading it, so that
// a slip in a JSON literal is not taken for a rejected load.
KWRef<KWMap> parse(const std::string& json) { return KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(json)); }

// Tests lean on these numbers. Level 7 equals the train_unlockLevel set in SetUp, and vouchers_ts
// 1700000100 equals the stamp of one voucher record in kOwnSections and is older than the other.
// Two tests also search for the exact text of the cid pair, so its spacing must stay as it is.
std::string user(const char* id) {
  return std::string(R"({"cid": ")") + id +
         R"(", "coins": 50, "bucks": 5, "level": 7, "obj_max_id": 12, "tutorial_step": 27,)"
         R"( "tutorial_substep": 0, "updated": 1700000000, "vouchers_ts": 1700000100, "language": "en"})";
}

// Every section of the player's own reply, in the order they are read.
const char* const kOwnSections[][2] = {
    {"special_offer", R"({"offer_id": "so1"})"},
    {"mystery_box", R"({"meta_id": "2_1_1", "item_count": 3, "time_to_spawn": 1700000000})"},
    {"special_item_sale", R"({"sale": 2})"},
    {"barn_items", R"([{"cid": "b1", "meta_id": "3_1_1", "storage_id": "3", "count": 4},)"
                   R"( {"cid": "b2", "meta_id": "3_1_2", "storage_id": "3", "count": 1}])"},
    {"silo_items", R"([{"cid": "s1", "meta_id": "2_1_1", "storage_id": "2", "count": 3}])"},
    {"user_info", R"({"rate_count": 4})"},
    {"awards", R"([{"updated_at": 1700000000, "sender_type": 1, "award_items": [{"award_type": 1, "amount": 3}]}])"},
    {"vouchers", R"([{"amount": 2, "ts": 1700000200}, {"amount": 5, "ts": 1700000100}])"},
    {"gift_boxes", R"([{"cid": "3", "meta_id": "2_9_1", "pos_x": 18, "pos_y": 16}])"},
    {"orders", R"([{"cid": "o1", "meta_id": "2_7_1", "time": 1700000000, "coins": 5, "xp": 3, "position": 1,)"
               R"( "speedup_cost": 0, "order_name": "Ann", "order_items": [{"meta_id": "3_1_1", "count": 2}]}])"},
    {"truck", R"({"cid": "1", "coins": 7, "xp": 4})"},
    {"inventory", R"([{"cid": "i1", "count": 2}])"},
    {"achievements", R"([{"cid": "q1", "meta_id": "2_3_9", "status": 1}])"},
    {"train", R"({"arrived_at": 1700000200, "session_num": 4, "help_used_count": 0, "reward_xps": 5,)"
              R"( "reward_vouchers": 0, "reward_train_points": 0})"},
    {"animals", R"([{"cid": "a1", "meta_id": "1_4_1", "habitat_id": "h1", "pos_x": 0, "pos_y": 0}])"},
    {"maker_operations", R"([{"cid": "mo1", "maker_id": "m1", "meta_id": "3_2_1", "order_id": 1}])"},
    {"maker_outputs", R"([{"cid": "mx1", "maker_id": "m1", "meta_id": "3_2_1", "order_id": 1}])"},
    {"grid_objs", R"({"decorations": [{"cid": "u1_3", "meta_id": "1_1_1", "pos_x": 4, "pos_y": 5}]})"},
    {"npc_visitors", R"([{"cid": "n1", "meta_id": "2_8_1"}])"},
    {"tree_revival", R"([{"cid": "t1"}])"},
    {"video_ads_ticket", R"({"ticket_status": 1, "ticket_type_id": 2, "last_spawn_time": 1700000050})"},
};

// A connect reply's map: the user and the sections, each replaced or left out as asked.
std::string ownReply(const std::function<const char*(const char* key, const char* json)>& edit = nullptr) {
  // The user comes first and is not offered to edit, so each later section can bring its own
  // leading comma. Tests that need another user change the finished text instead.
  std::string data = "\"user\": " + user("u1");
  for (const auto& section : kOwnSections) {
    // A null from edit leaves the section out. Without an edit the table's own text is used.
    const char* json = edit ? edit(section[0], section[1]) : section[1];
    if (json) data += std::string(", \"") + section[0] + "\": " + json;
  }
  return R"({"inviteCode": "INV1", "Scores": {}, "data": {)" + data + "}}";
}

// The keys are compared as text, not as pointers. A key that is not in kOwnSections replaces
// nothing and gives the full, valid reply, so a misspelt key would make a test load good data.
std::string withSection(const char* key, const char* json) {
  return ownReply([=](const char* k, const char* value) { return std::string(k) == key ? json : value; });
}

// Only the user is left inside "data".
std::string withoutSections() {
  return ownReply([](const char*, const char*) -> const char* { return nullptr; });
}

// The cast is unchecked, so "data" must be a map. The result still belongs to the reply and is
// good for comparing identity while the reply lives.
KWObject* section(KWMap* reply, const char* key) {
  return static_cast<KWMap*>(reply->getValueForKey("data"))->getValueForKey(key);
}

// These helpers ask for the shared object at each call and keep no pointer. The lambdas in the
// case tables depend on that, because TKSingletons::resetForTests() runs between the cases.
TKGameState* state() { return TKGameState::sharedGameState(); }
TKBarnManager* barn() { return TKBarnManager::sharedBarnManager(); }
TKStorageManager* silo() { return TKStorageManager::sharedStorageManager(); }
// The order at board position 1, or null.
TKOrdersModel* ordersOnBoard() {
  // The key is the order's "position" from the reply, not its cid. The cast gives null for an
  // empty place as well as for an object of another type.
  return dynamic_cast<TKOrdersModel*>(state()->getOrdersManager()->getOrdersMap()->getValueForKey("1"));
}

// Sets up the configuration, catalogue and train constants that a full load needs, and offers
// helpers that fill the storages, run a load and look for the requests it sent. The visit tests
// build on the same fixture.
class TKGameStateLoadTest : public gamestatetests::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    installSharedGameConfig(R"({"game_name": "Farm Game"})");
    readCatalogue();
    // Trains run from the test user's level, so a finished load asks for the orders.
    // One visitor kind, "2_8_1", for the saved visitor.
    traintest::readTrainConstants(tempDir(), R"({"train_unlockLevel": 7})", [](farmtest::CatalogueBuilder& b) {
      // The numbers join into the meta id: 2 and 8 here and _id 1 in the row below give "2_8_1",
      // the meta_id of the saved visitor in "npc_visitors".
      b.category(2, 8, "Visitors", true, "1,4,0,0");
      b.itemsTable(2, 8, "items", farmtest::ownColumnDeclarations<TKVGNpcVisitor, VGItem>({kVGLangugaeCodeEnglish}));
      b.sql("INSERT INTO store2cat8items (_id, _name, walking_speed) VALUES (1, 'visitor', 300);");
    });
    // kOwnSections has no row for the mystery offer, yet tests expect its manager to hold a model
    // after a load. The event set here is what the fixture supplies for it.
    KWRef<KWMap> configuration =
        parse(R"({"GlobalConfig": {"country": "IN"}, "GameConfig": {"mysteryBoxConfig": {"mysteryOfferEvent": )"
              R"({"event": 9}}}})");
    KWRef<TKConfigObject> config = KWMakeRef<TKConfigObject>();
    config->populateCustomObj(configuration.get());
  }

  // Barn and silo hold one item each before the load, so that emptying shows.
  static void fillStorages() {
    // Both managers get the same one-item array, whatever its storage_id says. Afterwards a barn
    // count of 1 means left alone, 0 means emptied, and 2 means filled from kOwnSections.
    KWRef<KWMap> held = parse(R"({"items": [{"cid": "old", "meta_id": "3_1_9", "storage_id": "3", "count": 1}]})");
    barn()->loadFromServer(static_cast<KWArray*>(held->getValueForKey("items")));
    silo()->loadFromServer(static_cast<KWArray*>(held->getValueForKey("items")));
  }

  // A request to that player's path went out.
  bool requested(const std::string& userId, const char* tail) {
    // Looks through all fetches recorded so far and accepts any address that contains the path. A
    // test that loads more than once must clear the calls in between, or an earlier load's request
    // would count for a later one.
    for (const javaside::JavaCall& call : script().calls("fetch"))
      if (call.args[0].asString().find("user/" + userId + tail) != std::string::npos) return true;
    return false;
  }
  bool trainOrdersRequested(const std::string& userId) { return requested(userId, "/train/orders"); }
  bool shopItemsRequested(const std::string& userId) { return requested(userId, "/shop/items"); }

  // Goes in through the connect object, as a whole reply does, and hands back its verdict. The
  // connect object is gone when this returns, so tests read the outcome from the shared managers.
  static bool load(KWMap* reply) {
    KWRef<TKConnectObject> connect = KWMakeRef<TKConnectObject>();
    return connect->populateCustomObj(reply);
  }
};

// Loads the full table once, then looks for a trace of the sections in their managers, with
// expected values taken from kOwnSections. The gift boxes are left to a test of their own.
// Changing a number in the table means changing it here too.
TEST_F(TKGameStateLoadTest, ConnectReplyLoadsEverySectionIntoItsReader) {
  fillStorages();
  KWRef<KWMap> reply = parse(ownReply());
  ASSERT_TRUE(reply);
  ASSERT_TRUE(load(reply.get())) << os::testing::logText();

  KWMap* r = reply.get();
  TKGameState* s = state();
  EXPECT_EQ(s->getUser()->getUserId(), "u1");
  ASSERT_NE(s->getSpecialOfferManager()->getOfferModel(), nullptr);
  ASSERT_NE(s->getMysteryOfferManager()->getOfferModel(), nullptr);
  ASSERT_NE(s->getMysteryBoxManager()->getModel(), nullptr);
  EXPECT_EQ(s->getMysteryBoxManager()->getModel()->getItemCount(), 3);
  ASSERT_NE(s->getSpecialItemsSaleManager()->getOfferModel(), nullptr);
  // Records are counted, not units: b1 holds 4 and b2 holds 1, which makes 2 and not 5. If the old
  // item had stayed, the count would be 3.
  EXPECT_EQ(barn()->getStoredCount(), 2);  // emptied, then filled
  EXPECT_EQ(silo()->getStoredCount(), 1);
  EXPECT_EQ(s->getUserStats()->getRateCount(), 4);
  EXPECT_EQ(s->getAwardManager()->getAwardList()->count(), 1);
  // The one award is worth 3, so collecting it twice would show as 6.
  EXPECT_EQ(s->getAwardManager()->getOfferBucks(), 3) << "collected once by the load";
  EXPECT_EQ(s->getAwardManager()->getLastUpdatedTime(), 1700000000u);
  EXPECT_EQ(s->getVoucherManager()->getVoucherList()->count(), 2);
  // The user's stamp is 1700000100. The record of 2 at 1700000200 is newer and counts; the record
  // of 5 has exactly the user's stamp and does not, so the sum is 2 and not 7. The stamp then
  // moves up to 1700000200, while both records stay in the list.
  EXPECT_EQ(s->getUser()->getVouchers(), 2) << "only the record newer than the user's stamp";
  EXPECT_EQ(s->getUser()->getVoucherTimeStamp(), 1700000200);
  ASSERT_NE(ordersOnBoard(), nullptr);
  EXPECT_EQ(ordersOnBoard()->getClientId(), "o1");
  ASSERT_NE(s->getOrdersManager()->getTruckOrder(), nullptr);
  EXPECT_EQ(s->getOrdersManager()->getTruckOrder()->getCoins(), 7);
  EXPECT_EQ(s->getInventoryManager()->getInventoryCountForItem("i1"), 2);
  EXPECT_NE(s->getQuestManager()->getModelForKey("2_3_9"), nullptr);
  EXPECT_NE(s->getQuestManager()->getOrderedVGItems(), nullptr);
  ASSERT_NE(s->getTrainOrdersManager()->getTrainObject(), nullptr);
  EXPECT_EQ(s->getTrainOrdersManager()->getTrainObject()->getTrainArrivedAt(), 1700000200);
  EXPECT_EQ(s->getAnimalManager()->getAllAnimalsCount(), 1);
  EXPECT_EQ(s->getMakerOperationManager()->getOperationsMap()->count(), 1);
  EXPECT_EQ(s->getMakerOutputManager()->getOutputMap()->count(), 1);
  ASSERT_NE(s->getFarmManager()->getCurrentFarm(), nullptr);
  EXPECT_NE(s->getFarmManager()->getCurrentFarm()->getDecorations()->count(), 0);
  EXPECT_EQ(s->getNPCVisitorManager()->getCurrentNPCCount(), 1);
  // Compares pointers: the manager must hold the very array of the reply, not an equal copy.
  EXPECT_EQ(s->getTreeRevivalManager()->getServerEntries(), section(r, "tree_revival"));
  ASSERT_NE(s->getVideoAdsTicketManager()->getModel(), nullptr);
  EXPECT_EQ(s->getVideoAdsTicketManager()->getModel()->getTicketType(), kVideoAdsTicketTypeRed);
  EXPECT_EQ(s->getVideoAdsTicketManager()->getModel()->getLastSpawnTime(), 1700000050);
  EXPECT_FALSE(s->getVideoAdsTicketManager()->isDefaultModel());
  // The follow-up requests of a finished load.
  EXPECT_EQ(s->getRoadsideShopMananger()->getAvaliableSlotsCount(), 0) << "a farm without a stall has no slots";
  EXPECT_TRUE(shopItemsRequested("u1"));
  EXPECT_TRUE(trainOrdersRequested("u1"));
}

// A section its reader rejects stops the load there: the reader after it gets nothing, and the
// follow-up requests are not sent. "truck", "train", "orders", "tree_revival" and "achievements"
// (whose unreadable entries are skipped) accept every value of their type, so they have no
// rejected form.
TEST_F(TKGameStateLoadTest, RejectedSectionStopsTheLoadAtItsRow) {
  // One section made unreadable, and a probe for the section after it. Each nextRow must be the
  // row that follows key in kOwnSections, so a change of order there has to be carried over to
  // this table.
  struct Case {
    const char* key;
    // The container has the type the reader expects but holds an entry it cannot read, such as 7
    // in place of a map. A container of the wrong type would not do here, since it counts as
    // missing and the load goes on.
    const char* bad;
    const char* nextRow;
    // Must be false on fresh managers and true once nextRow has been read; otherwise the case
    // proves nothing.
    std::function<bool()> nextRowRead;
  };
  const Case cases[] = {
      {"barn_items", "[7]", "silo_items", [] { return silo()->getStoredCount() != 0; }},
      {"silo_items", "[7]", "user_info", [] { return state()->getUserStats()->getRateCount() == 4; }},
      {"inventory", "[7]", "achievements",
       [] {
         return state()->getQuestManager()->getOrderedVGItems() != nullptr;
       }},
      {"animals", "[7]", "maker_operations",
       [] { return state()->getMakerOperationManager()->getOperationsMap()->count() != 0; }},
      {"maker_operations", "[7]", "maker_outputs",
       [] { return state()->getMakerOutputManager()->getOutputMap()->count() != 0; }},
      {"maker_outputs", "[7]", "grid_objs", [] { return state()->getFarmManager()->getCurrentFarm() != nullptr; }},
      {"grid_objs", R"({"decorations": [7]})", "npc_visitors",
       [] { return state()->getNPCVisitorManager()->getCurrentNPCCount() > 0; }},
      {"npc_visitors", "[7]", "tree_revival",
       [] { return state()->getTreeRevivalManager()->getServerEntries() != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Both resets are needed for each case: leftovers in the managers would make nextRowRead true,
    // and old fetches would satisfy the request checks. The state is fetched only after the reset,
    // so that it is the one this case loads into.
    TKSingletons::resetForTests();
    script().clearCalls();
    TKGameState* s = state();
    KWRef<KWMap> reply = parse(withSection(c.key, c.bad));
    ASSERT_TRUE(reply);
    EXPECT_FALSE(load(reply.get()));
    EXPECT_FALSE(c.nextRowRead()) << c.nextRow << " was read";
    // The ticket is the last section. A load that runs to its end leaves at least a default model,
    // so null shows that the load stopped before the defaults were given out.
    EXPECT_EQ(s->getVideoAdsTicketManager()->getModel(), nullptr);
    EXPECT_FALSE(trainOrdersRequested("u1"));
    EXPECT_FALSE(shopItemsRequested("u1"));
  }
}

// Of three entries, "o1" lacks its other fields and "o2" is a string, not a map; only "o3" is
// complete. Unlike a bad entry in "barn_items", these do not fail the load, and the later sections
// are still read.
TEST_F(TKGameStateLoadTest, UnreadableOrdersAreSkippedAndTheRestOfTheStateLoads) {
  KWRef<KWMap> reply = parse(withSection(
      "orders", R"([{"cid": "o1"}, "o2", {"cid": "o3", "meta_id": "2_7_1", "time": 1700000000, "coins": 5, "xp": 3,)"
                R"( "position": 1, "speedup_cost": 0, "order_name": "Ann", "order_items": [{"meta_id": "3_1_1", "count": 2}]}])"));
  EXPECT_TRUE(load(reply.get())) << os::testing::logText();
  TKGameState* s = state();
  EXPECT_EQ(s->getOrdersManager()->getOrdersMap()->count(), 1);
  ASSERT_NE(ordersOnBoard(), nullptr);
  EXPECT_EQ(ordersOnBoard()->getClientId(), "o3");
  EXPECT_NE(s->getOrdersManager()->getTruckOrder(), nullptr);
  EXPECT_NE(s->getInventoryManager()->getItemMap(), nullptr);
  EXPECT_EQ(s->getAnimalManager()->getAllAnimalsCount(), 1);
  EXPECT_NE(s->getFarmManager()->getCurrentFarm(), nullptr);
}

// Fixes the order of the load: the offers are read before the user is judged, and the storages are
// emptied only once the user is accepted. An empty cid is enough for the user to be rejected.
TEST_F(TKGameStateLoadTest, RejectedUserStillLoadsTheOffersButLeavesTheStorages) {
  fillStorages();
  std::string text = ownReply();
  // 11 is the length of the text searched for, quotes and space included. If the text were not
  // found, replace would throw std::out_of_range, so a change of format in user() cannot go
  // unnoticed.
  text.replace(text.find(R"("cid": "u1")"), 11, R"("cid": "")");
  KWRef<KWMap> reply = parse(text);
  EXPECT_FALSE(load(reply.get()));
  TKGameState* s = state();
  EXPECT_NE(s->getSpecialOfferManager()->getOfferModel(), nullptr);
  EXPECT_NE(s->getMysteryOfferManager()->getOfferModel(), nullptr);
  EXPECT_NE(s->getMysteryBoxManager()->getModel(), nullptr);
  EXPECT_NE(s->getSpecialItemsSaleManager()->getOfferModel(), nullptr);
  // The barn is the telling one, since the reply would have brought it to 2. The silo's count is 1
  // with the old item and with the reply's.
  EXPECT_EQ(barn()->getStoredCount(), 1);
  EXPECT_EQ(silo()->getStoredCount(), 1);
  EXPECT_EQ(ordersOnBoard(), nullptr);
}

TEST_F(TKGameStateLoadTest, ReplyWithoutUserChangesNothing) {
  fillStorages();
  // Four ways to have no user: no "data", "data" that is not a map, a user that is not a map, and
  // sections without a user. In the last one an empty "barn_items" would clear the barn if it were
  // read before the user was checked.
  const char* replies[] = {R"({"Scores": {}})", R"({"data": []})", R"({"data": {"user": []}})",
                           R"({"data": {"barn_items": [], "orders": []}})"};
  for (const char* text : replies) {
    SCOPED_TRACE(text);
    KWRef<KWMap> reply = parse(text);
    EXPECT_FALSE(load(reply.get()));
    EXPECT_EQ(barn()->getStoredCount(), 1);
    // A load that gets through sets this list even when "achievements" is missing, so null means
    // that the load did not get that far.
    EXPECT_EQ(state()->getQuestManager()->getOrderedVGItems(), nullptr);
  }
  EXPECT_FALSE(state()->loadGameStateFromServer(nullptr));
}

TEST_F(TKGameStateLoadTest, MissingSectionsAreSkippedOrGetTheirDefaults) {
  fillStorages();
  KWRef<KWMap> reply = parse(withoutSections());
  ASSERT_TRUE(load(reply.get()));
  TKGameState* s = state();
  // A missing storage section still empties the storage: the old item is gone, where a rejected
  // user would have left it in place.
  EXPECT_EQ(barn()->getStoredCount(), 0);
  EXPECT_EQ(silo()->getStoredCount(), 0);
  EXPECT_NE(s->getQuestManager()->getOrderedVGItems(), nullptr);
  EXPECT_TRUE(s->getVideoAdsTicketManager()->isDefaultModel());
  EXPECT_EQ(s->getOrdersManager()->getOrdersMap()->count(), 0);
  EXPECT_EQ(s->getOrdersManager()->getTruckOrder(), nullptr);
  EXPECT_TRUE(trainOrdersRequested("u1"));
  EXPECT_TRUE(shopItemsRequested("u1"));
}

// Gives each section the other kind of container, a map for an array or an array for a map. The
// load must succeed as if the section were absent, unlike with a bad entry inside a container of
// the right type.
TEST_F(TKGameStateLoadTest, SectionOfTheWrongTypeCountsAsMissing) {
  struct Case {
    const char* key;
    const char* value;
    std::function<bool()> read;
  };
  const Case cases[] = {
      {"barn_items", R"({"cid": "b1"})", [] { return barn()->getStoredCount() != 0; }},
      {"orders", R"({"cid": "o1"})", [] { return state()->getOrdersManager()->getOrdersMap()->count() != 0; }},
      {"grid_objs", "[1]", [] { return state()->getFarmManager()->getCurrentFarm() != nullptr; }},
      {"achievements", R"({"cid": "q1", "meta_id": "2_3_9", "status": 1})",
       [] { return state()->getQuestManager()->getModelForKey("2_3_9") != nullptr; }},
      {"video_ads_ticket", "[1]", [] { return !state()->getVideoAdsTicketManager()->isDefaultModel(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    TKSingletons::resetForTests();
    KWRef<KWMap> reply = parse(withSection(c.key, c.value));
    EXPECT_TRUE(load(reply.get())) << os::testing::logText();
    EXPECT_FALSE(c.read());
  }
}

TEST_F(TKGameStateLoadTest, TheOwnGiftBoxesGoToTheOwnGiftManagerAndNoneIsNoFailure) {
  struct Case {
    const char* value;
    // -1 stands for a null list, which keeps "no list" apart from an empty list with a count of 0.
    int boxes;
  };
  // In the first case the entry "x" has no meta_id and is dropped, which leaves one box. The empty
  // array leaves no list at all, and the load still succeeds.
  const Case cases[] = {{R"([{"cid": "3", "meta_id": "2_9_1", "pos_x": 18, "pos_y": 16}, {"cid": "x"}])", 1},
                        {"[]", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TKSingletons::resetForTests();
    KWRef<KWMap> reply = parse(withSection("gift_boxes", c.value));
    EXPECT_TRUE(load(reply.get())) << os::testing::logText();
    KWArray* boxes = state()->getGiftManager()->getGiftBoxes();
    EXPECT_EQ(boxes ? boxes->count() : -1, c.boxes);
    // The 3 matches the cid "3" of the box that was kept, not the number of boxes, which is 1.
    EXPECT_EQ(state()->getGiftManager()->getGiftModelMaxCount(), c.boxes > 0 ? 3 : 0);
  }
}

TEST_F(TKGameStateLoadTest, ReturningHomeSkipsThePlayersOwnRecords) {
  // The mode must be set before the load, as it decides which sections are read. The gift boxes,
  // user info, awards, vouchers, orders, truck and inventory are passed over, while the storages,
  // achievements and tree revival are still read.
  state()->setGameMode(kGameModeReturningHome);
  KWRef<KWMap> reply = parse(ownReply());
  ASSERT_TRUE(load(reply.get()));
  TKGameState* s = state();
  EXPECT_EQ(s->getGiftManager()->getGiftBoxes(), nullptr);
  // Only shows that the reply's 4 did not arrive; the value a fresh object starts with is left
  // open.
  EXPECT_NE(s->getUserStats()->getRateCount(), 4);
  EXPECT_EQ(s->getAwardManager()->getAwardList()->count(), 0);
  EXPECT_EQ(s->getVoucherManager()->getVoucherList(), nullptr);
  EXPECT_EQ(s->getOrdersManager()->getOrdersMap()->count(), 0);
  EXPECT_EQ(s->getOrdersManager()->getTruckOrder(), nullptr);
  EXPECT_EQ(s->getInventoryManager()->getItemMap(), nullptr);
  EXPECT_EQ(barn()->getStoredCount(), 2);
  EXPECT_NE(s->getQuestManager()->getModelForKey("2_3_9"), nullptr);
  EXPECT_NE(s->getTreeRevivalManager()->getServerEntries(), nullptr);
}

// A neighbour's reply, with the sections a visit reads.
std::string neighbourReply(const std::string& extra = R"(, "gift_boxes": [{"cid": "1", "meta_id": "2_9_1"}])") {
  // The text of extra goes last and must bring its own leading comma. The storages, orders and
  // ticket are in the reply on purpose, so that tests can show that a visit leaves them unread.
  return R"({"data": {"user": )" + user("n7") +
         R"(, "is_liked": 1, "follow_count": 5, "following": 2, "achievements": [{"cid": "nq"}],)"
         R"( "train": {"state": 2},)"
         R"( "animals": [{"cid": "na", "meta_id": "1_4_1", "habitat_id": "nh", "pos_x": 0, "pos_y": 0}],)"
         R"( "maker_operations": [{"cid": "nmo", "maker_id": "nm", "meta_id": "3_2_1", "order_id": 1}],)"
         R"( "maker_outputs": [{"cid": "nmx", "maker_id": "nm", "meta_id": "3_2_1", "order_id": 1}],)"
         R"( "npc_visitors": [{"cid": "nn"}], "tree_revival": [],)"
         R"( "grid_objs": {"decorations": [{"cid": "n7_1", "meta_id": "1_1_1", "pos_x": 1, "pos_y": 2}]},)"
         R"( "barn_items": [{"cid": "nb"}], "orders": [{"cid": "no"}], "video_ads_ticket": {"t": 1})" +
         extra + "}}";
}

class TKGameStateVisitTest : public TKGameStateLoadTest {
 protected:
  // The player's own reply has to be loaded before the mode changes, because in visiting mode a
  // reply is read as the neighbour's. Each test therefore starts with a loaded farm and a visit
  // whose reply has not come yet. If the load fails, the assertion keeps the test body from
  // running.
  void SetUp() override {
    TKGameStateLoadTest::SetUp();
    KWRef<KWMap> own = parse(ownReply());
    ASSERT_TRUE(load(own.get()));
    state()->setGameMode(kGameModeVisitingNeighbour);
  }
};

TEST_F(TKGameStateVisitTest, VisitGettersAnswerTheNeighboursManagersAndTheOwnStateStays) {
  TKGameState* s = state();
  // Taken before the neighbour's reply, while the getters still answer the player's own objects,
  // to compare with later.
  TKFarmManager* ownFarm = s->getFarmManager();
  TKAnimalManager* ownAnimals = s->getAnimalManager();
  TKOrdersModel* ownOrder = ordersOnBoard();
  ASSERT_NE(ownOrder, nullptr);
  // Before the neighbour's reply: the player's own.
  EXPECT_EQ(s->getFarmManager(), ownFarm);
  EXPECT_EQ(s->getNeighborUser(), nullptr);
  s->setNeighbourLiked(true);
  // There is no neighbour state yet to hold the mark, so the call above has no effect. The same
  // call takes hold further down, after the reply is loaded.
  EXPECT_FALSE(s->getNeighbourLiked());

  KWRef<KWMap> reply = parse(neighbourReply());
  ASSERT_TRUE(s->loadGameStateFromServer(reply.get())) << os::testing::logText();
  TKNeighbourGameState* n = s->getNeighbourGameState();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(s->getFarmManager(), n->getFarmManager());
  EXPECT_EQ(s->getOwnFarmManager(), ownFarm);
  EXPECT_EQ(s->getGiftManager(), n->getGiftManager());
  EXPECT_EQ(s->getQuestManager(), n->getQuestManager());
  EXPECT_EQ(s->getAnimalManager(), n->getAnimalManager());
  EXPECT_EQ(s->getNPCVisitorManager(), n->getNPCVisitorManager());
  EXPECT_EQ(s->getTrainOrdersManager(), n->getTrainOrdersManager());
  EXPECT_EQ(s->getTreeRevivalManager(), n->getTreeRevivalManager());
  EXPECT_EQ(s->getMakerOutputManager(), n->getMakerOutputManager());
  EXPECT_EQ(s->getRoadsideShopMananger(), n->getRoadsideShopMananger());
  EXPECT_EQ(s->getMakerOperationManager(), n->getMakerOperationManager());
  EXPECT_EQ(s->getAnimalManager()->getAllAnimalsCount(), 1);
  EXPECT_EQ(s->getGiftManager()->getGiftBoxes()->count(), 1);
  EXPECT_EQ(s->getNeighborUser()->getUserId(), "n7");
  EXPECT_EQ(s->getVideoAdsTicketManager(), nullptr);
  // A bot's farm (follow state 2) has no train orders to load.
  EXPECT_FALSE(n->getTrainOrdersManager()->isLoadingOrders());
  EXPECT_FALSE(trainOrdersRequested("n7"));
  EXPECT_TRUE(shopItemsRequested("n7"));
  // Visit facts.
  EXPECT_EQ(s->getIsLiked(), 1);
  EXPECT_EQ(s->getIsFollowing(), 2);
  EXPECT_EQ(s->getFollowCount(), 5);
  s->setNeighbourLiked(true);
  EXPECT_TRUE(s->getNeighbourLiked());
  // The player's own state is untouched: the visit reads no storage or orders.
  EXPECT_EQ(barn()->getStoredCount(), 2);
  EXPECT_EQ(silo()->getStoredCount(), 1);
  EXPECT_EQ(s->getOrdersManager()->getOrdersMap()->count(), 1);
  // The same object as before the visit, not merely an equal one. Had the visit read the
  // neighbour's "barn_items", the barn would no longer hold its 2 records.
  EXPECT_EQ(ordersOnBoard(), ownOrder);
  EXPECT_EQ(s->getUser()->getUserId(), "u1");
  EXPECT_NE(s->getOwnFarmManager()->getCurrentFarm(), nullptr);

  // Mode 1 (returning home) already answers the player's own managers.
  s->setGameMode(kGameModeReturningHome);
  // The neighbour state has not been reset at this point, so it is the mode alone that turns the
  // getters back to the player's managers and the follow count to 0.
  EXPECT_EQ(s->getAnimalManager(), ownAnimals);
  EXPECT_EQ(s->getFollowCount(), 0);
  EXPECT_TRUE(s->resetNeighborGameState());
  s->setGameMode(kGameModeOwnFarm);
  EXPECT_EQ(s->getNeighbourGameState(), nullptr);
  EXPECT_NE(s->getVideoAdsTicketManager(), nullptr);
  EXPECT_EQ(s->getIsLiked(), 0);
  EXPECT_EQ(s->getClientId(true), "");
}

TEST_F(TKGameStateVisitTest, NeighbourReplyFailures) {
  struct Case {
    const char* name;
    std::string reply;
    bool loaded;
    // Shows how far a failed load came. The visit facts are taken before the user is judged, so a
    // rejected user still leaves 5; with no user at all they are not read, and the count is 0.
    int followCount;
  };
  std::string rejectedUser = neighbourReply();
  rejectedUser.replace(rejectedUser.find(R"("cid": "n7")"), 11, R"("cid": "")");
  // Missing gift boxes are accepted, but an empty array fails the visit. The player's own load
  // differs here, as it takes an empty array without failing.
  const Case cases[] = {
      {"no gift boxes", neighbourReply(""), true, 5},
      {"empty gift boxes", neighbourReply(R"(, "gift_boxes": [])"), false, 5},
      {"rejected animals", neighbourReply(R"(, "gift_boxes": [{}], "animals": [3])"), false, 5},
      {"rejected user keeps the facts", rejectedUser, false, 5},
      {"no user", R"({"data": {"follow_count": 5}})", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous case's neighbour, whose follow count of 5 could otherwise show up in the
    // "no user" case, which expects 0.
    state()->resetNeighborGameState();
    KWRef<KWMap> reply = parse(c.reply);
    ASSERT_TRUE(reply);
    EXPECT_EQ(state()->loadGameStateFromServer(reply.get()), c.loaded);
    EXPECT_EQ(state()->getFollowCount(), c.followCount);
    EXPECT_EQ(barn()->getStoredCount(), 2);
  }
}

TEST_F(TKGameStateVisitTest, SecondVisitReplacesAndReleasesTheFirst) {
  KWRef<KWMap> reply = parse(neighbourReply());
  ASSERT_TRUE(state()->loadGameStateFromServer(reply.get()));
  // Retains rather than adopts, because the game state still owns its own reference. Holding the
  // first object also keeps its address from being used again, so the pointer comparison below is
  // meaningful.
  KWRef<TKNeighbourGameState> first = KWRef<TKNeighbourGameState>::retain(state()->getNeighbourGameState());
  ASSERT_TRUE(state()->loadGameStateFromServer(reply.get()));
  EXPECT_NE(state()->getNeighbourGameState(), first.get());
  EXPECT_EQ(first->getRetainCount(), 1);  // only ours is left
}

}  // namespace
