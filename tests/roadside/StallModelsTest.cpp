// The slot and stall models: which server maps they take, what a rejected read leaves behind, and
// their change maps and JSON texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/GameState/TKUser.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "StallFixture.h"

namespace stalltest {
namespace {

// Builds slot and stall models straight from JSON maps and checks what populate returns and which
// fields it sets, then goes the other way through getMapR and getAsJSON. Most models here stand
// alone, but the change-map test loads the player's own stall first, because the map takes ids
// from it and from the user. One test sends a stall record through the whole farm load, where a
// rejected record fails the load itself.
class StallModelsTest : public StallTest {};

TEST_F(StallModelsTest, ServerMapsAreTakenOrRejectedKeyByKey) {
  // One row of the table. The check gets both models though only the one chosen by the stall flag
  // was populated, so it must look at that one alone. A rejected row may still have a check, for
  // what the failed read left behind.
  struct Case {
    const char* why;
    bool stall;  // a stall record, else a slot map
    std::string json;
    bool accepted;
    std::function<void(TKShopSlotModel&, TKRoadsideShop&)> check;
  };
  // The rows separate keys with a fallback from keys that are required. A slot without created_at
  // reads as 0 and one without a position as 65535, both accepted, so a true result does not prove
  // that the position is a usable index. A missing status or item key rejects the slot, and a
  // missing cash stage or available_slots rejects the stall.
  const Case cases[] = {
      {"on sale with an advert needs no buyer", false, slotJson(1, 2, 1700000000), true,
       [](TKShopSlotModel& slot, TKRoadsideShop&) {
         EXPECT_EQ(slot.getStatus(), kShopSlotStatusAdvertised);
         EXPECT_EQ(slot.getPostion(), 1);
         EXPECT_EQ(slot.getItemLevel(), 3);
         EXPECT_EQ(slot.getcreatedAtTime(), 1700000000u);
       }},
      {"sold with an empty buyer", false, slotJson(1, 3, 1700000000, kGood, R"(, "buyer_id": "")"), false,
       [](TKShopSlotModel& slot, TKRoadsideShop&) {
         // The fields before the buyer were taken over all the same.
         EXPECT_EQ(slot.getMetaId(), kGood);
         // populate returned false here, yet 40, 5 and the sold status are in the model. A caller
         // that gets false can't assume that the slot kept its former values.
         EXPECT_EQ(slot.getPrice(), 40u);
         EXPECT_EQ(slot.getQuantity(), 5);
         EXPECT_EQ(slot.getStatus(), kShopSlotStatusSold);
       }},
      {"sold with a buyer", false, slotJson(0, 3, 5, kGood, R"(, "buyer_id": "b1", "buyer_name": "Bo")"), true,
       [](TKShopSlotModel& slot, TKRoadsideShop&) {
         EXPECT_EQ(slot.getBuyerKey(), "b1");
         EXPECT_EQ(slot.getBuyerName(), "Bo");
       }},
      {"no created_at", false, R"({"meta_id": "1_1_1", "position": 0, "price": 4, "cid": "1", "unlock_level": 1,)"
       R"( "quantity": 1, "status": 4})", true,
       [](TKShopSlotModel& slot, TKRoadsideShop&) { EXPECT_EQ(slot.getcreatedAtTime(), 0u); }},
      {"no status", false, R"({"meta_id": "1_1_1", "position": 0, "price": 4, "cid": "1", "unlock_level": 1})", false,
       nullptr},
      {"a status outside 1 to 4", false, slotJson(0, 5, 1), false, nullptr},
      {"a negative price", false, R"({"meta_id": "1_1_1", "position": 0, "price": -7, "cid": "1",)"
       R"( "unlock_level": 1, "status": 2})", false, nullptr},
      {"no position", false, R"({"meta_id": "1_1_1", "price": 4, "cid": "1", "unlock_level": 1, "status": 2})", true,
       [](TKShopSlotModel& slot, TKRoadsideShop&) { EXPECT_EQ(slot.getPostion(), 65535); }},
      {"no item key", false, R"({"position": 0, "price": 4, "cid": "1", "unlock_level": 1, "status": 2})", false,
       nullptr},
      {"a full stall", true, stallJson(1, 1), true,
       [](TKShopSlotModel&, TKRoadsideShop& stall) {
         // The 2 and the three slots are fixed in stallJson; only the two stages come from its
         // arguments.
         EXPECT_EQ(stall.getOrientation(), kObjectOrientation2);
         EXPECT_EQ(stall.getSocialUnlockIndex(), 1);
         EXPECT_EQ(stall.getPremiumUnlockIndex(), 1);
         EXPECT_EQ(stall.getAvaliableSlotsCount(), 3);
       }},
      {"a stall without orientation", true, R"({"cid": "s", "meta_id": "1_9_1", "pos_x": 1, "pos_y": 1,)"
       R"( "cash_upgrade_stage": 0, "friends_upgrade_stage": 0, "available_slots": 2})", true,
       [](TKShopSlotModel&, TKRoadsideShop& stall) { EXPECT_EQ(stall.getOrientation(), kObjectOrientation0); }},
      {"a stall without available_slots", true, R"({"cid": "s", "meta_id": "1_9_1", "pos_x": 1, "pos_y": 1,)"
       R"( "cash_upgrade_stage": 0, "friends_upgrade_stage": 0})", false, nullptr},
      {"a stall without its cash stage", true, R"({"cid": "s", "meta_id": "1_9_1", "pos_x": 1, "pos_y": 1,)"
       R"( "friends_upgrade_stage": 0, "available_slots": 2})", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    KWRef<KWMap> map = parse(c.json);
    // Fresh models for each row, so that a value left by one row can't satisfy the check of the
    // next.
    auto slot = KWMakeRef<TKShopSlotModel>();
    auto stall = KWMakeRef<TKRoadsideShop>();
    EXPECT_EQ(c.stall ? stall->populate(map.get()) : slot->populate(map.get()), c.accepted);
    // A nullptr check makes an empty function, which tests false; such rows look at the return
    // value only.
    if (c.check) c.check(*slot, *stall);
  }
}

TEST_F(StallModelsTest, AFarmWithAnIncompleteStallFailsItsLoad) {
  // This record has its ids and place but neither stages nor available_slots, so populate rejects
  // it and the load returns false.
  EXPECT_FALSE(loadOwnStall(R"({"cid": "s", "meta_id": "1_9_1", "pos_x": 1, "pos_y": 1})"));
  // The same manager must load a complete stall after the failed attempt.
  ASSERT_TRUE(loadOwnStall());
  auto* stall = dynamic_cast<TKRoadsideShop*>(state()->getFarmManager()->getCurrentFarm()->getroadsideShops()->getValueAtIndex(0));
  ASSERT_NE(stall, nullptr);
  EXPECT_EQ(stall->getStoredObjectType(), kObjectTypeRoadsideShop);
  // The key 1_9_1 leads to row 1 of category 9 in store 1, which SetUp has read; without that
  // store there would be no row to find.
  ASSERT_NE(stall->getMetaModel(), nullptr);
  // The row's friends list gives the number of friends per stage.
  KWArray* friends = stall->getMetaModel()->getSlotsSocialUnlockInfo();
  ASSERT_NE(friends, nullptr);
  // The row's text '2|4' becomes the list 2, 4, so index 1 gives 4. The -1 would show a missing
  // entry.
  EXPECT_EQ(friends->getIntValueAtIndex(1, -1), 4);
}

TEST_F(StallModelsTest, ChangeMapSendsThePlayersOwnIdsAndNoBuyer) {
  // The slot map carries no shop id. The change map takes it from the loaded stall, whose cid is
  // u77_9.
  ASSERT_TRUE(loadOwnStall());
  // Set before getMapR runs, since the slot has no id of its own and the player's is looked up for
  // it.
  state()->getUser()->setFaceBookId("fb-own");
  KWRef<KWMap> map = parse(slotJson(2, 3, 1700000000, kGood, R"(, "buyer_id": "b1", "buyer_name": "Bo")"));
  auto slot = KWMakeRef<TKShopSlotModel>();
  ASSERT_TRUE(slot->populate(map.get()));
  KWRef<KWMap> change = KWRef<KWMap>::adopt(slot->getMapR());
  EXPECT_EQ(change->getStringValueForKey("facebook_id", ""), "fb-own") << "an empty id sends the player's";
  EXPECT_EQ(change->getStringValueForKey("shop_id", ""), "u77_9");
  EXPECT_EQ(change->getIntValueForKey("position", -1), 2);
  EXPECT_EQ(change->getIntValueForKey("status", -1), 3);
  EXPECT_EQ(change->getLongValueForKey("created_at", -1), 1700000000);
  // The slot does hold buyer b1, as its populate succeeded with status 3, but the key is left out
  // of the map altogether.
  EXPECT_EQ(change->getValueForKey("buyer_id"), nullptr);
  EXPECT_EQ(change->getValueForKey("buyer_name"), nullptr);
  // The player's id is not confined to the map: after getMapR the slot's own getter returns it
  // too.
  EXPECT_EQ(slot->getFacebookId(), "fb-own");
}

TEST_F(StallModelsTest, JsonTextsKeepEveryValueReadable) {
  // A buyer's name with quotes and a backslash stays one string of the text.
  KWRef<KWMap> map = parse(slotJson(1, 3, 12, kGood, R"(, "buyer_id": "b1", "buyer_name": "Bo \"the\" \\ buyer")"));
  auto slot = KWMakeRef<TKShopSlotModel>();
  ASSERT_TRUE(slot->populate(map.get()));
  const std::string text = slot->getAsJSON();
  // rfind with start 0 can match only at the beginning, so this is a prefix test. It pins the key
  // order and that quantity and price are written as quoted text while position is a bare number.
  EXPECT_EQ(text.rfind(R"({"cid":"2","meta_id":"1_1_1","position":1,"quantity":"5","price":"40",)", 0), 0u) << text;
  KWRef<KWMap> back = parse(text);
  ASSERT_TRUE(back) << text;
  EXPECT_EQ(back->getStringValueForKey("buyer_name", ""), "Bo \"the\" \\ buyer");
  EXPECT_EQ(back->getStringValueForKey("created_at", ""), "12");
  // The fallback x would come back for a missing key, so the empty result proves that the key is
  // written with an empty value.
  EXPECT_EQ(back->getStringValueForKey("facebook_id", "x"), "");

  auto stall = KWMakeRef<TKRoadsideShop>();
  // The parsed map's reference ends with this statement, so the stall must keep what it needs
  // itself.
  ASSERT_TRUE(stall->populate(parse(stallJson(1, 0)).get()));
  // The whole text is compared, key order included. Stages 1 and 0 differ, so swapping the two
  // would show.
  EXPECT_EQ(stall->getAsJSON(), R"({"cid":"u77_9","meta_id":"1_9_1","pos_x":26,"pos_y":16,"orientation":2,)"
                                R"("available_slots":3,"cash_upgrade_stage":0,"friends_upgrade_stage":1})");
  KWRef<KWMap> change = KWRef<KWMap>::adopt(stall->getMapR());
  EXPECT_EQ(change->getIntValueForKey("friends_upgrade_stage", -1), 1);
  EXPECT_EQ(change->getIntValueForKey("available_slots", -1), 3);
  EXPECT_EQ(change->getIntValueForKey("orientation", -1), 2);
}

TEST_F(StallModelsTest, CopyingASlotLeavesItsBuyerAndSeller) {
  auto sold = KWMakeRef<TKShopSlotModel>();
  ASSERT_TRUE(sold->populate(parse(slotJson(0, 3, 9, kGood, R"(, "buyer_id": "b1", "facebook_id": "fb-n")")).get()));
  auto refilled = KWRef<TKShopSlotModel>::adopt(
      new TKShopSlotModel("1", kGood, 0, 7, 70, kShopSlotStatusOnSale, 20, ""));
  // The constructor is given no level; 3 is the row's _visible_from_level.
  EXPECT_EQ(refilled->getItemLevel(), 3) << "from the good's row";
  EXPECT_TRUE(sold->populate(refilled.get()));
  EXPECT_EQ(sold->getStatus(), kShopSlotStatusOnSale);
  EXPECT_EQ(sold->getQuantity(), 7);
  EXPECT_EQ(sold->getcreatedAtTime(), 20u);
  // Copying from another slot replaces status, quantity and time but not the buyer, so a buyer key
  // alone does not mean that a slot is sold.
  EXPECT_EQ(sold->getBuyerKey(), "b1");
  EXPECT_EQ(sold->getFacebookId(), "fb-n");
}

}  // namespace
}  // namespace stalltest
