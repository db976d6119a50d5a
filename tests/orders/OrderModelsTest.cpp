// The truck order models: which saved order maps load, the change and analytics maps, the
// name shown, the waiting state, and the truck reward's read.
#include "OrdersFixture.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"

namespace orderstest {
namespace {

// Each test feeds a model a map parsed from JSON text, or sets its fields directly, and then
// checks what the model reads, refuses or writes back.
class OrderModelsTest : public OrdersTest {
 protected:
  // Text that does not parse fails the test here with the text shown, but the call still returns
  // the empty reference, so the caller goes on with a null map.
  static KWRef<KWMap> map(const std::string& json) {
    KWRef<KWMap> parsed = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(json));
    EXPECT_TRUE(parsed) << json;
    return parsed;
  }
  // The saved order at position 2 with one field replaced ("" removes it).
  static std::string with(const std::string& field, const std::string& value) {
    // Edits the order as text, not as a map. The search takes the first match, so for "meta_id",
    // which the lines carry too, the order's own field has to stand before the list.
    std::string json = savedOrder(2, "3_1_1:2,3_1_2:1");
    const std::string key = "\"" + field + "\": ";
    const size_t start = json.find(key);
    // A field that is not in the text leaves the order unchanged, so a misspelt name shows up as
    // an order that loads when the row expects a refusal.
    if (start == std::string::npos) return json;
    size_t end = start + key.size();
    int depth = 0;
    // Finds the end of the value by bracket depth. In [{"meta_id": "3_1_1", "count": 2}] the comma
    // sits at depth 2 and is passed over; only one at depth 0 ends the value. Quotes are not
    // tracked, so a plain string value must hold no comma or bracket.
    for (; end < json.size(); ++end) {
      const char c = json[end];
      if (c == '[' || c == '{') ++depth;
      if (c == ']' || c == '}') {
        // A closing bracket at depth 0 belongs to the order itself: the field was its last one.
        if (depth == 0) break;
        --depth;
      }
      if (c == ',' && depth == 0) break;
    }
    if (value.empty()) {
      // Drops the field and the comma before it.
      const size_t comma = json.rfind(',', start);
      // The rest starts at the next comma or the closing brace, so the text stays valid: removing
      // b from "a": 1, "b": 2, "c": 3 leaves "a": 1, "c": 3. The field must not be the first,
      // since there is no comma before that one.
      return json.substr(0, comma) + json.substr(end);
    }
    return json.substr(0, start) + key + value + json.substr(end);
  }
};

TEST_F(OrderModelsTest, SavedOrderMapsLoadOrAreRefusedAsAWhole) {
  struct Case {
    const char* why;
    std::string json;
    bool loads;
    const char* lines;  // when it loads
  };
  // Positions run from 1 to 9 and a count must be at least 1, though a missing count reads as 1.
  // Coins of 0 load while missing coins are refused, so absence and zero are told apart.
  // 4294967296 is 2^32, which would become 0 if cut to 32 bits, so the range has to be checked
  // before narrowing.
  const Case cases[] = {
      {"a full order", with("cid", "\"2\""), true, "3_1_1:2,3_1_2:1"},
      {"empty cid", with("cid", "\"\""), false, ""},
      {"empty order name", with("order_name", "\"\""), false, ""},
      {"no time", with("time", ""), false, ""},
      {"no coins", with("coins", ""), false, ""},
      {"no xp", with("xp", ""), false, ""},
      {"no speed-up cost", with("speedup_cost", ""), false, ""},
      {"no position", with("position", ""), false, ""},
      {"no client meta id", with("meta_id", ""), true, "3_1_1:2,3_1_2:1"},
      {"no lines", with("order_items", "[]"), true, ""},
      {"no order_items", with("order_items", ""), false, ""},
      {"order_items that are no list", with("order_items", "{\"meta_id\": \"3_1_1\"}"), false, ""},
      {"a line that is no map", with("order_items", "[{\"meta_id\": \"3_1_1\"}, 7]"), false, ""},
      {"second line without meta id", with("order_items", "[{\"meta_id\": \"3_1_1\"}, {\"count\": 2}]"), false, ""},
      {"a line without count counts 1", with("order_items", "[{\"meta_id\": \"3_1_1\"}]"), true, "3_1_1:1"},
      {"count -1", with("order_items", "[{\"meta_id\": \"3_1_1\", \"count\": -1}]"), false, ""},
      {"count 0", with("order_items", "[{\"meta_id\": \"3_1_1\", \"count\": 0}]"), false, ""},
      {"position 0", with("position", "0"), false, ""},
      {"position 10", with("position", "10"), false, ""},
      {"position 9", with("position", "9"), true, "3_1_1:2,3_1_2:1"},
      {"negative coins", with("coins", "-5"), false, ""},
      {"negative xp", with("xp", "-2"), false, ""},
      {"a negative speed-up cost", with("speedup_cost", "-3"), false, ""},
      {"no rewards and no price", with("coins", "0"), true, "3_1_1:2,3_1_2:1"},
      {"a time past 32 bits", with("time", "4294967296"), false, ""},
  };
  for (const Case& c : cases) {
    // Each row gets a new model, so nothing read for one row can make the next one pass.
    KWRef<KWMap> saved = map(c.json);
    KWRef<TKOrdersModel> order = KWMakeRef<TKOrdersModel>();
    ASSERT_EQ(order->populate(saved.get()), c.loads) << c.why << ": " << c.json;
    if (c.loads) {
      EXPECT_EQ(lines(order.get()), c.lines) << c.why;
    }
  }
}

TEST_F(OrderModelsTest, AnOrderWritesItsPositionAsItsKeyAndItsFieldsBack) {
  KWRef<KWMap> saved = map(savedOrder(2, "3_1_1:2,3_1_2:1"));
  KWRef<TKOrdersModel> order = KWMakeRef<TKOrdersModel>();
  ASSERT_TRUE(order->populate(saved.get()));
  EXPECT_EQ(order->getTemplateNumber(), "2");
  // The key follows the position, but cid does not: after the move from 2 to 4 the map below still
  // carries cid "2".
  order->setPosition(4);
  EXPECT_EQ(order->getTemplateNumber(), "4");
  KWRef<KWMap> change = KWRef<KWMap>::adopt(order->getMapR());
  EXPECT_EQ(change->getStringValueForKey("template_id", ""), "4");
  EXPECT_EQ(change->getIntValueForKey("position", 0), 4);
  EXPECT_EQ(change->getStringValueForKey("cid", ""), "2");
  EXPECT_EQ(change->getLongLongValueForKey("time", 0), kStart);
  EXPECT_EQ(change->getIntValueForKey("coins", 0), 9);
  EXPECT_EQ(change->getIntValueForKey("xp", 0), 4);
  EXPECT_EQ(change->getStringValueForKey("meta_id", ""), kAnn);
  // What it writes reads back as the same order.
  KWRef<TKOrdersModel> again = KWMakeRef<TKOrdersModel>();
  ASSERT_TRUE(again->populate(change.get()));
  EXPECT_EQ(lines(again.get()), "3_1_1:2,3_1_2:1");
  EXPECT_EQ(again->getPosition(), 4);

  // The analytics map uses its own key names: order_id holds the cid, and client_id holds the
  // client's name where the change map holds the meta id.
  KWRef<KWMap> log = KWRef<KWMap>::adopt(order->getLogMapR());
  EXPECT_EQ(log->getIntValueForKey("coins_reward", 0), 9);
  EXPECT_EQ(log->getIntValueForKey("xp_reward", 0), 4);
  EXPECT_EQ(log->getStringValueForKey("order_id", ""), "2");
  EXPECT_EQ(log->getStringValueForKey("client_id", ""), "Ann");
  auto* products = dynamic_cast<KWArray*>(log->getValueForKey("order_items"));
  // A missing list or one of another type casts to null and stops the test here, before the
  // unchecked cast below.
  ASSERT_TRUE(products && products->count() == 2);
  auto* first = static_cast<KWMap*>(products->getValueAtIndex(0));
  EXPECT_EQ(first->getStringValueForKey("product_id", ""), "3_1_1");
  EXPECT_EQ(first->getIntValueForKey("product_num", 0), 2);

  order->setOrderItems(nullptr);
  EXPECT_EQ(lines(order.get()), "3_1_1:2,3_1_2:1") << "null keeps the lines";
}

TEST_F(OrderModelsTest, TheNameComesFromTheClientRowWhenThereIsOne) {
  KWRef<TKOrdersModel> order = KWMakeRef<TKOrdersModel>();
  order->setOrderName("Old name");
  EXPECT_EQ(order->getOrderName(), "Old name") << "the tutorial order has no client row";
  order->setClientMetaId(kBob);
  EXPECT_EQ(order->getOrderName(), "Bob");
  // No client row has this id, so the name set at the start returns. Looking a name up must
  // therefore not overwrite the stored one.
  order->setClientMetaId("2_7_9");
  EXPECT_EQ(order->getOrderName(), "Old name");
}

TEST_F(OrderModelsTest, AnOrderWaitsOnlyWhilePublishTimeLiesAhead) {
  KWRef<TKOrdersModel> order = KWMakeRef<TKOrdersModel>();
  // The fixture's clock stands at kStart here, so the order opens 10 seconds from now.
  order->setPublishTime(static_cast<int32_t>(kStart + 10));
  EXPECT_TRUE(order->getIsOrderDeleted());
  EXPECT_EQ(order->getOrderRemainingTime(), 10);
  at(kStart + 10);
  EXPECT_FALSE(order->getIsOrderDeleted()) << "open at the publish time";
  at(kStart + 15);
  // The difference is signed and not held at zero: publishing at +10 with the clock at +15 gives
  // -5.
  EXPECT_EQ(order->getOrderRemainingTime(), -5);
}

TEST_F(OrderModelsTest, TheTruckRewardReadsMissingNumbersAsZero) {
  struct Case {
    const char* json;
    bool loads;
    int coins, xps;
  };
  // The row without cid is refused, yet its 12 coins and 5 xp are in the model afterwards. A false
  // result therefore does not mean that the model was left untouched.
  const Case cases[] = {
      {R"({"cid": "1"})", true, 0, 0},
      {R"({"cid": "1", "coins": 12, "xp": 5})", true, 12, 5},
      {R"({"coins": 12, "xp": 5})", false, 12, 5},
  };
  for (const Case& c : cases) {
    KWRef<KWMap> saved = map(c.json);
    KWRef<TKOrdersTruckModel> truck = KWMakeRef<TKOrdersTruckModel>();
    EXPECT_EQ(truck->populate(saved.get()), c.loads) << c.json;
    EXPECT_EQ(truck->getCoins(), c.coins) << c.json;
    EXPECT_EQ(truck->getXPs(), c.xps) << c.json;
  }
  KWRef<TKOrdersTruckModel> truck = KWMakeRef<TKOrdersTruckModel>();
  truck->setClientId("1");
  truck->setCoins(3);
  KWRef<KWMap> change = KWRef<KWMap>::adopt(truck->getMapR());
  EXPECT_EQ(change->getStringValueForKey("cid", ""), "1");
  // The default of -1 tells a missing key from a written zero. Experience was not set on this
  // model, and its key must still be there with 0.
  EXPECT_EQ(change->getIntValueForKey("coins", -1), 3);
  EXPECT_EQ(change->getIntValueForKey("xp", -1), 0);
}

}  // namespace
}  // namespace orderstest
