// The roadside stall's paths of the server: slots added and removed by their owner, read back by
// the owner and by a visitor, the starter stall every new farm gets, purchases from another
// player's stall told in the seller's next post reply, and cancels of an own sale.
#include <gtest/gtest.h>

#include <string>

#include "DevServerFixture.h"
#include "devserver/JsonText.h"

namespace devtest {
namespace {

// The tests here act as signed players sending stall requests to the server and check the reply's
// status, code and content. The fixture's helpers build the JSON bodies, and a derived fixture
// adds purchase, cancel and the seller's next post. State lives on the server between calls, so
// the order of requests within a test matters: a slot must be added before it is bought, and a
// seller's post uses up the news of a sale. Refusals are followed by a read that shows nothing
// changed.
class ShopRoutesTest : public DevServerTest {
 protected:
  // Both players connect before a test body runs, since a key that never connected, such as
  // guest-99, is refused as a player who does not exist.
  void SetUp() override {
    DevServerTest::SetUp();
    connect();
    connect(kSecondUserKey);
  }
  // The owner goes into the path and the signer signs the request, so passing two different keys
  // makes the read a visit.
  Answer itemsOf(const std::string& owner, const std::string& signer = kUserKey) {
    return gameAs(signer, "GET", "/user/" + owner + "/shop/items");
  }
  // The slots are pasted unchanged between the array brackets: pass one or more JSON objects
  // separated by commas, without brackets. The signer is also the player in the path, so this
  // helper reaches only the signer's own stall.
  Answer add(const std::string& slots, const std::string& signer = kUserKey) {
    return gameAs(signer, "POST", "/user/" + signer + "/shop/add",
                  R"({"shop_items": [)" + slots + R"(], "facebook_id": ""})");
  }
  Answer remove(const std::string& cid, const std::string& signer = kUserKey) {
    return gameAs(signer, "POST", "/user/" + signer + "/shop/remove", R"({"shop_id": "s", "cid": ")" + cid + "\"}");
  }
  // Comparing replies as text makes the order of slots and the order of members within a slot part
  // of the expectation.
  static std::string text(const Answer& answer) { return devserver::JsonText::write(answer.response()); }
};

TEST_F(ShopRoutesTest, SlotsAreStoredByTheirIdAndReadByOwnerAndVisitor) {
  EXPECT_EQ(text(itemsOf(kUserKey)), "[]");
  ASSERT_TRUE(add(R"({"cid": "1", "meta_id": "3_1_1", "position": 0, "status": 2})").status);
  ASSERT_TRUE(add(R"({"cid": "2", "meta_id": "3_1_2", "position": 1, "status": 4})").status);
  // The same slot again replaces it.
  Answer again = add(R"({"cid": "1", "meta_id": "3_1_3", "position": 0, "status": 4})");
  ASSERT_TRUE(again.status) << again.body;
  // Slot 1 was sent again after slot 2 yet stays first, now with meta_id 3_1_3 and status 4 in
  // place of 3_1_1 and 2.
  const std::string both =
      R"([{"cid":"1","meta_id":"3_1_3","position":0,"status":4},{"cid":"2","meta_id":"3_1_2","position":1,"status":4}])";
  Answer own = itemsOf(kUserKey);
  ASSERT_TRUE(own.status) << own.body;
  EXPECT_TRUE(own.hashMatches());
  EXPECT_EQ(text(own), both);
  EXPECT_EQ(text(itemsOf(kUserKey, kSecondUserKey)), both) << "a visitor reads the same";
  EXPECT_EQ(text(itemsOf(kSecondUserKey, kSecondUserKey)), "[]") << "each stall its own";

  // Removal goes by cid alone; the shop_id in the helper's body is the same for every slot.
  ASSERT_TRUE(remove("1").status);
  EXPECT_EQ(text(itemsOf(kUserKey)), R"([{"cid":"2","meta_id":"3_1_2","position":1,"status":4}])");
}

TEST_F(ShopRoutesTest, BadBodiesOtherStallsAndUnknownPlayersAreRefused) {
  struct Case {
    const char* why;
    Answer answer;
    int code;
  };
  // The requests are sent while this array is being initialised, in the order written, so all of
  // them have been answered before the loop checks the first one.
  const Case cases[] = {
      {"no slot", gameAs(kUserKey, "POST", "/user/" + std::string(kUserKey) + "/shop/add", R"({"facebook_id": ""})"),
       1400},
      {"a slot without an id", add(R"({"meta_id": "3_1_1"})"), 1400},
      {"no slot to remove", gameAs(kUserKey, "POST", "/user/" + std::string(kUserKey) + "/shop/remove", "{}"), 1400},
      {"another player's stall",
       gameAs(kUserKey, "POST", "/user/" + std::string(kSecondUserKey) + "/shop/add",
              R"({"shop_items": [{"cid": "1"}]})"),
       1403},
      {"a player who does not exist", itemsOf("guest-99"), 1403},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_FALSE(c.answer.status) << c.answer.body;
    EXPECT_EQ(c.answer.code, c.code);
  }
  // The refused add named the second player's stall, so this read shows that it stored nothing
  // there.
  EXPECT_EQ(text(itemsOf(kSecondUserKey)), "[]");
}

// ---- purchases and cancels ----

class ShopPurchaseRoutesTest : public ShopRoutesTest {
 protected:
  // The first player buys slot cid of the second player's stall, with its own changes.
  Answer purchase(const std::string& cid, const std::string& seller = kSecondUserKey,
                  const std::string& buyer = kUserKey) {
    // The buyer appears as signer, in the path and in both user_id fields, so the parties agree
    // unless a test builds its own body. The put_data carries the buyer's changes, here 60 coins,
    // and social_data names the slot and its seller.
    return gameAs(buyer, "POST", "/user/" + buyer + "/shop/purchase",
                  R"({"put_data": {"user": {"cid": ")" + buyer + R"(", "coins": 60}}, "social_data": {"cid": ")" + cid +
                      R"(", "shop_id": "s", "seller_id": ")" + seller + R"(", "user_id": ")" + buyer +
                      R"("}, "user_id": ")" + buyer + "\"}");
  }
  Answer cancel(const std::string& cid, const std::string& signer = kSecondUserKey) {
    // The default signer is the second player, who is the seller in these tests. The put_data is
    // empty because a cancel is tested for its effect on the stall only.
    return gameAs(signer, "POST", "/user/" + signer + "/shop/cancel",
                  R"({"put_data": {}, "social_data": {"cid": ")" + cid + R"(", "shop_id": "s", "user_id": ")" + signer +
                      R"("}, "user_id": ")" + signer + "\"}");
  }
  // The "shop_items" of the seller's next post reply, or "(none)".
  std::string soldInNextPost(const std::string& seller = kSecondUserKey) {
    // This sends a real post, so it changes what the next call sees: a sale reported here is not
    // reported again. Keep the result in a variable when several checks need it.
    Answer posted = post(R"({"user_id": ")" + seller + "\"}", seller);
    EXPECT_TRUE(posted.status) << posted.body;
    const rapidjson::Value& updates = posted.response()["server_updates"];
    // The member is looked up first because rapidjson's operator[] asserts on a name that is not
    // there.
    return updates.HasMember("shop_items") ? devserver::JsonText::write(updates["shop_items"]) : "(none)";
  }
};

TEST_F(ShopPurchaseRoutesTest, ABuyTakesTheBuyersChangesAndTellsTheSellerOnce) {
  ASSERT_TRUE(add(R"({"cid": "1", "meta_id": "3_1_1", "position": 0, "price": 40, "status": 2},)"
                  R"({"cid": "2", "meta_id": "3_1_2", "position": 1, "price": 9, "status": 4})",
                  kSecondUserKey)
                  .status);
  Answer bought = purchase("1");
  ASSERT_TRUE(bought.status) << bought.body;
  EXPECT_NE(storedSection("user").find("\"coins\":60"), std::string::npos) << "the buyer's changes are stored";
  const std::string sold = soldInNextPost();
  EXPECT_NE(sold.find(R"("cid":"1")"), std::string::npos) << sold;
  EXPECT_NE(sold.find(R"("status":3)"), std::string::npos) << sold;
  EXPECT_NE(sold.find(std::string(R"("buyer_id":")") + kUserKey + "\""), std::string::npos) << sold;
  EXPECT_NE(sold.find(R"("price":40)"), std::string::npos) << "the seller's own record, not the buyer's word";
  EXPECT_EQ(soldInNextPost(), "(none)") << "told once";

  // The sold slot and a slot that does not exist can not be bought.
  connect(kThirdUserKey);
  for (const char* cid : {"1", "7"}) {
    Answer again = purchase(cid, kSecondUserKey, kThirdUserKey);
    EXPECT_FALSE(again.status) << cid;
    EXPECT_EQ(again.code, 1005) << cid;
  }
  ASSERT_TRUE(purchase("2").status) << "an unadvertised slot is on sale too";
}

// The seller's farm statistics keep the largest revenue of one sale: a cheaper sale after a
// dearer one leaves it, a refused purchase does not count.
TEST_F(ShopPurchaseRoutesTest, TheSellersLargestSaleIsItsShopRevenue) {
  auto revenue = [this] {
    Answer stats = gameAs(kUserKey, "GET", "/user/" + std::string(kSecondUserKey) + "/stats");
    EXPECT_TRUE(stats.status) << stats.body;
    return stats.response()["farm_stats"]["max_shop_revenue"].GetInt64();
  };
  ASSERT_TRUE(add(R"({"cid": "1", "meta_id": "3_1_1", "position": 0, "price": 40, "status": 2},)"
                  R"({"cid": "2", "meta_id": "3_1_2", "position": 1, "price": 9, "status": 4},)"
                  R"({"cid": "3", "meta_id": "3_1_2", "position": 2, "price": 55, "status": 1})",
                  kSecondUserKey)
                  .status);
  EXPECT_EQ(revenue(), 0);
  ASSERT_TRUE(purchase("1").status);
  EXPECT_EQ(revenue(), 40);
  ASSERT_TRUE(purchase("2").status);
  EXPECT_EQ(revenue(), 40);
  EXPECT_FALSE(purchase("3").status) << "not on sale";
  connect(kThirdUserKey);
  EXPECT_FALSE(purchase("1", kSecondUserKey, kThirdUserKey).status) << "sold already";
  EXPECT_EQ(revenue(), 40);
}

// The client sends a purchase again when its answer was lost. The first was taken: the second is
// answered as taken, so the buyer keeps what it bought, and its older changes are not applied
// over the buyer's later post.
TEST_F(ShopPurchaseRoutesTest, APurchaseSentAgainIsTakenOnce) {
  ASSERT_TRUE(add(R"({"cid": "1", "meta_id": "3_1_1", "position": 0, "price": 40, "status": 4})", kSecondUserKey)
                  .status);
  ASSERT_TRUE(purchase("1").status);
  ASSERT_TRUE(post(R"({"put_data": {"user": {"cid": ")" + std::string(kUserKey) + R"(", "coins": 25}}})").status);
  Answer again = purchase("1");
  EXPECT_TRUE(again.status) << again.body;
  EXPECT_NE(storedSection("user").find("\"coins\":25"), std::string::npos) << storedSection("user");
  const std::string sold = soldInNextPost();
  EXPECT_NE(sold.find(R"("cid":"1")"), std::string::npos) << sold;
  EXPECT_EQ(soldInNextPost(), "(none)") << "one sale";
  connect(kThirdUserKey);
  Answer other = purchase("1", kSecondUserKey, kThirdUserKey);
  EXPECT_FALSE(other.status) << "still sold to the first buyer";
  EXPECT_EQ(other.code, 1005);
}

// The seller's device hears of a sale only in a post reply; a change it made to the slot before
// (its advert switched) must not put the sold goods back on sale. A slot filled anew (a later
// "created_at") is stored as ever.
TEST_F(ShopPurchaseRoutesTest, ASellersStaleSlotChangeLeavesTheSaleSold) {
  const std::string slot = R"({"cid": "1", "meta_id": "3_1_1", "position": 0, "price": 40, "created_at": 100, )";
  ASSERT_TRUE(add(slot + R"("status": 4})", kSecondUserKey).status);
  ASSERT_TRUE(purchase("1").status);
  auto sellerPost = [this](const std::string& slots) {
    Answer posted = post(R"({"put_data": {"shop_items": [)" + slots + "]}}", kSecondUserKey);
    EXPECT_TRUE(posted.status) << posted.body;
    return posted;
  };
  Answer stale = sellerPost(slot + R"("status": 2}, {"cid": "2", "meta_id": "3_1_2", "position": 1, "price": 9,)"
                                   R"( "created_at": 100, "status": 4})");
  EXPECT_TRUE(stale.response()["server_updates"].HasMember("shop_items")) << "the sale is told: " << stale.body;
  const std::string items = text(itemsOf(kSecondUserKey));
  EXPECT_NE(items.find(R"("cid":"1","meta_id":"3_1_1","position":0,"price":40,"created_at":100,"status":3)"),
            std::string::npos)
      << items;
  EXPECT_NE(items.find(R"("cid":"2")"), std::string::npos) << "the post's other slots are stored: " << items;

  connect(kThirdUserKey);
  Answer twice = purchase("1", kSecondUserKey, kThirdUserKey);
  EXPECT_FALSE(twice.status) << "the goods went to the first buyer";
  EXPECT_EQ(twice.code, 1005);

  sellerPost(R"({"cid": "1", "meta_id": "3_1_2", "position": 0, "price": 12, "created_at": 300, "status": 4})");
  EXPECT_TRUE(purchase("1", kSecondUserKey, kThirdUserKey).status) << "a slot filled anew is on sale";
}

TEST_F(ShopPurchaseRoutesTest, ACancelDropsTheSlotUnlessItWasSold) {
  ASSERT_TRUE(add(R"({"cid": "1", "meta_id": "3_1_1", "position": 0, "status": 2},)"
                  R"({"cid": "2", "meta_id": "3_1_2", "position": 1, "status": 4})",
                  kSecondUserKey)
                  .status);
  // The sale has to come before the cancel, as it is what makes slot 1 refuse it; slot 2 stays
  // unsold and can be dropped.
  ASSERT_TRUE(purchase("1").status);
  Answer refused = cancel("1");
  EXPECT_FALSE(refused.status);
  EXPECT_EQ(refused.code, 1004);
  Answer cancelled = cancel("2");
  ASSERT_TRUE(cancelled.status) << cancelled.body;
  // The sold slot is still listed after its refused cancel, and only the cancelled one is gone.
  const std::string left = text(itemsOf(kSecondUserKey));
  EXPECT_NE(left.find(R"("cid":"1")"), std::string::npos) << left;
  EXPECT_EQ(left.find(R"("cid":"2")"), std::string::npos) << left;
}

TEST_F(ShopPurchaseRoutesTest, PurchasesAndCancelsNameTheirPartiesRightly) {
  // Slot 1 is really on sale at the second player's stall, so the refusals below come from the
  // parties named and not from a slot that can't be bought.
  ASSERT_TRUE(add(R"({"cid": "1", "meta_id": "3_1_1", "position": 0, "status": 2})", kSecondUserKey).status);
  struct Case {
    const char* why;
    Answer answer;
    int code;
  };
  // As the cases are built, each request is sent at once; the purchases all aim at slot 1, and
  // none may go through.
  const Case cases[] = {
      {"no social data", gameAs(kUserKey, "POST", "/user/" + std::string(kUserKey) + "/shop/purchase", "{}"), 1400},
      {"buying from oneself", purchase("1", kUserKey), 1403},
      {"a seller who does not exist", purchase("1", "guest-99"), 1403},
      {"buying for another player",
       gameAs(kUserKey, "POST", "/user/" + std::string(kUserKey) + "/shop/purchase",
              std::string(R"({"social_data": {"cid": "1", "seller_id": ")") + kSecondUserKey + R"(", "user_id": ")" +
                  kThirdUserKey + "\"}}"),
       1403},
      {"a cancel without a slot", gameAs(kUserKey, "POST", "/user/" + std::string(kUserKey) + "/shop/cancel", "{}"),
       1400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_FALSE(c.answer.status) << c.answer.body;
    EXPECT_EQ(c.answer.code, c.code);
  }
  // The seller's post is the witness here: a purchase that had slipped through would show up in
  // its shop_items.
  EXPECT_EQ(soldInNextPost(), "(none)") << "nothing was sold";
}

TEST_F(ShopRoutesTest, TheStarterStallHasItsFacingStagesAndThreeSlots) {
  // The third player is used because SetUp connects only the other two, so this is a first connect
  // and the reply holds a newly made farm.
  rapidjson::Document data = connect(kThirdUserKey);
  // The type is checked before HasMember, which rapidjson allows only on an object.
  ASSERT_TRUE(data.IsObject() && data.HasMember("grid_objs"));
  const rapidjson::Value& stall = data["grid_objs"]["shop"];
  ASSERT_TRUE(stall.IsObject());
  EXPECT_EQ(stall["orientation"].GetInt(), 0);
  EXPECT_EQ(stall["cash_upgrade_stage"].GetInt(), 0);
  EXPECT_EQ(stall["friends_upgrade_stage"].GetInt(), 0);
  EXPECT_EQ(stall["available_slots"].GetInt(), 3);
}

}  // namespace
}  // namespace devtest
