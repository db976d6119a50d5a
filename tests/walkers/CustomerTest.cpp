// Roadside customers: the order's server read and map, the walking speed by avatar kind, the walk
// to the crossing and the board spot on the manual clock with the carrier's depth, the avatar read
// by its kind, and placing a customer from the main controller.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Classes/Backend/Models/TKCustomerOrderModel.h"
#include "Classes/Farm/TKCustomerUI.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/UIAnimation/TKCustomerAnimationUI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "WalkersFixture.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/os/os.h"

namespace walkers {
namespace {

using farmobjects::mapFromJson;

// Each row fills a fresh order, so after a refusal the expected values are the defaults plus
// whatever was read before the gap. Absent numbers and negative ones both end as 0: the third row
// gives -1 four times and is still accepted. An empty client id counts as a missing one, as the
// last row shows.
TEST(CustomerOrderTest, PopulateReadsTheOrderAndRefusesOneWithoutClientOrItem) {
  struct Case {
    const char* json;
    bool ok;
    const char* cid;
    const char* item;
    int avatar, coins, xp, quantity;
    const char* message;
  };
  const Case cases[] = {
      {R"({"cid": "c1", "item_meta_id": "3_1_1"})", true, "c1", "3_1_1", 0, 0, 0, 0, ""},
      {R"({"cid": "c2", "item_meta_id": "3_1_2", "avatarType": 3, "customerMessage": "Hi", "coins": 40,)"
       R"( "xp": 6, "quantity": 2})",
       true, "c2", "3_1_2", 3, 40, 6, 2, "Hi"},
      {R"({"cid": "c3", "item_meta_id": "3_1_1", "avatarType": -1, "coins": -1, "xp": -1, "quantity": -1})", true,
       "c3", "3_1_1", 0, 0, 0, 0, ""},
      // The rest is left unread after a missing key; the client id read before stays.
      {R"({"item_meta_id": "3_1_1", "coins": 40})", false, "", "", 0, 0, 0, 0, ""},
      {R"({"cid": "c4", "coins": 40})", false, "c4", "", 0, 0, 0, 0, ""},
      {R"({"cid": "", "item_meta_id": "3_1_1"})", false, "", "", 0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    KWRef<TKCustomerOrderModel> order = KWMakeRef<TKCustomerOrderModel>();
    KWRef<KWMap> map = mapFromJson(c.json);
    EXPECT_EQ(order->populate(map.get()), c.ok) << c.json;
    EXPECT_EQ(order->getClientId(), c.cid) << c.json;
    EXPECT_EQ(order->getItemId(), c.item) << c.json;
    EXPECT_EQ(order->getAvatarType(), c.avatar) << c.json;
    EXPECT_EQ(order->getRewardCoins(), c.coins) << c.json;
    EXPECT_EQ(order->geRewardXps(), c.xp) << c.json;
    EXPECT_EQ(order->getQuatity(), c.quantity) << c.json;
    EXPECT_EQ(order->getCustomerMessage(), c.message) << c.json;
  }
  // A null map is refused with false, the same answer as for a map that lacks a key.
  EXPECT_FALSE(KWMakeRef<TKCustomerOrderModel>()->populate(nullptr));
}

// An order that was never filled still writes all seven keys, so a reader can count on each being
// there. The casts pin the kind of each value: the four numbers are KWInt, the three texts
// KWString.
TEST(CustomerOrderTest, TheMapHoldsTheSevenFieldsAndReadsBack) {
  KWRef<KWMap> empty = KWRef<KWMap>::adopt(KWMakeRef<TKCustomerOrderModel>()->getMapR());
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->count(), 7);
  for (const char* key : {"xp", "coins", "quantity", "avatarType"})
    EXPECT_NE(dynamic_cast<KWInt*>(empty->getValueForKey(key)), nullptr) << key;
  for (const char* key : {"cid", "item_meta_id", "customerMessage"})
    EXPECT_NE(dynamic_cast<KWString*>(empty->getValueForKey(key)), nullptr) << key;

  // Quantity, coins and xp get different values (2, 30 and 5), so swapping two of them on the way
  // into the map or out of it would show below.
  KWRef<TKCustomerOrderModel> order =
      KWMakeRef<TKCustomerOrderModel>("c9", "3_2_1", "Two please", kCustomerAvatarType2, 2, 30, 5);
  KWRef<KWMap> map = KWRef<KWMap>::adopt(order->getMapR());
  KWRef<TKCustomerOrderModel> read = KWMakeRef<TKCustomerOrderModel>();
  // Reading back goes through the same populate as a map from JSON, so the keys and value kinds
  // that getMapR writes must stay those that populate looks for.
  ASSERT_TRUE(read->populate(map.get()));
  EXPECT_EQ(read->getClientId(), "c9");
  EXPECT_EQ(read->getItemId(), "3_2_1");
  EXPECT_EQ(read->getCustomerMessage(), "Two please");
  EXPECT_EQ(read->getAvatarType(), kCustomerAvatarType2);
  EXPECT_EQ(read->getQuatity(), 2);
  EXPECT_EQ(read->getRewardCoins(), 30);
  EXPECT_EQ(read->geRewardXps(), 5);
}

// Kinds 0 and 1 walk at 300 and kinds 2 and 3 at 240. Anything else, below the range or above it,
// falls to 10, so an unknown kind still moves, only very slowly.
TEST(CustomerOrderTest, TheAvatarKindSetsTheWalkingSpeed) {
  const struct {
    int kind;
    float speed;
  } cases[] = {{0, 300}, {1, 300}, {2, 240}, {3, 240}, {4, 10}, {5, 10}, {-1, 10}};
  for (const auto& c : cases)
    EXPECT_EQ(TKCustomerUI::walkingSpeedFor(static_cast<tk_kCustomerAvatarType>(c.kind)), c.speed) << c.kind;
}

class CustomerTest : public WalkersTest {
 protected:
  // A customer of the kind, carried by a node on the farm layer.
  engine::RefPtr<TKCustomerUI> customerOfKind(int kind) {
    KWRef<TKCustomerOrderModel> order = KWMakeRef<TKCustomerOrderModel>(
        "c1", "3_1_1", "", static_cast<tk_kCustomerAvatarType>(kind), 1, 10, 1);
    // The point passed here is not where the customer ends up: the tests find it at kStartPoint
    // whatever was asked for.
    engine::RefPtr<TKCustomerUI> customer =
        engine::RefPtr<TKCustomerUI>::retain(TKCustomerUI::create(order.get(), engine::Point(1200, 0)));
    carrier = engine::Node::create();
    farmLayer->addChild(carrier, 0);
    // The customer is told which node carries it as well as being added to that node. The tests
    // read the depth from the carrier, not from the customer.
    customer->setParentNode(carrier);
    carrier->addChild(customer.get());
    return customer;
  }
  static float distance(const engine::Point& a, const engine::Point& b) { return std::hypot(b.x - a.x, b.y - a.y); }
  // The avatar hangs below the customer's holder and is found by its tag. Null comes back when
  // there is no holder, no child with that tag, or a child of another class, so callers check
  // before use.
  static TKCustomerAnimationUI* avatarOf(TKCustomerUI* customer) {
    engine::Node* holder = customer->getHolder();
    return holder ? dynamic_cast<TKCustomerAnimationUI*>(holder->getChildByTag(TKCustomerUI::kAvatarTag)) : nullptr;
  }
  // Not owned here: the pointer is good only while the farm layer or another holder keeps the
  // node, so it should not be used after the carrier is taken off.
  engine::Node* carrier = nullptr;
};

TEST_F(CustomerTest, AKindTwoCustomerReachesTheCrossingThenTheBoardAtTwoHundredFortyAndStands) {
  engine::RefPtr<TKCustomerUI> customer = customerOfKind(2);
  const engine::Point start = at(TKCustomerUI::kStartPoint), crossing = at(TKCustomerUI::kCrossingPoint),
                      board = at(TKCustomerUI::kBoardPoint);
  expectNear(customer->getPosition(), start, "at the start");
  EXPECT_EQ(carrier->getZOrder(), 3268);
  // Seconds for each leg are its straight length over the speed, so a leg of 480 points would take
  // 2 s at 240.
  const double toCrossing = distance(start, crossing) / 240.0;
  const double toBoard = distance(crossing, board) / 240.0;

  // A frame of no length starts the first move, so the times that follow are counted from its very
  // beginning.
  app.step(1, 0);
  // Stopping 0.05 s early leaves about 12 points to go at 240 a second, well clear of the
  // one-point limit. This would catch a customer who walks too fast.
  advance(toCrossing - 0.05);
  EXPECT_GT(distance(customer->getPosition(), crossing), 1.0f);
  advance(0.06);
  expectNear(customer->getPosition(), crossing, "at the crossing after d / 240 s");
  EXPECT_EQ(carrier->getZOrder(), 3268);

  // The clock already stands 0.01 s past the crossing, so this ends 0.04 s before the board spot,
  // about 9.6 points short. The next step brings it 0.03 s past the whole walk.
  advance(toBoard - 0.05);
  EXPECT_GT(distance(customer->getPosition(), board), 1.0f);
  advance(0.07);
  expectNear(customer->getPosition(), board, "at the board spot after a further d / 240 s");
  EXPECT_EQ(customer->numberOfRunningActions(), 0u) << "it stands";
  // Five more seconds show that nothing sets it moving again once the walk is over.
  advance(5);
  expectNear(customer->getPosition(), board, "still standing");
  EXPECT_EQ(carrier->getZOrder(), 3268) << "the carrier's depth is the board spot's all the way";
}

// Mirroring is done by a negative horizontal scale, so both factors have the size 1.25 and only
// the sign of x differs. Code that rescales the avatar has to keep that sign.
TEST_F(CustomerTest, TheAvatarOfItsKindIsMirroredEnlargedAndPlaysTwo) {
  os::testing::clearLog();
  engine::RefPtr<TKCustomerUI> customer = customerOfKind(1);
  EXPECT_EQ(app.readerComplaints(), "");
  TKCustomerAnimationUI* avatar = avatarOf(customer.get());
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->getScaleX(), -1.25f);
  EXPECT_EQ(avatar->getScaleY(), 1.25f);
  engine::LayoutAnimationManager* manager = avatar->getAnimationManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_STREQ(manager->getRunningSequenceName(), TKCustomerUI::kStandingTimeline);
  EXPECT_EQ(manager->getDelegate(), avatar);
  // Its button only writes a line.
  ASSERT_TRUE(avatar->avatarButton_);
  // The button is fired directly, with no tap, so its place on the screen does not matter.
  avatar->avatarButton_->activate();
  EXPECT_TRUE(app.logContains("avatarr clicked......"));
  // Off the stage the avatar is no longer its manager's delegate.
  carrier->removeFromParent();
  // The local reference still holds the customer, and with it the avatar and its manager, so the
  // delegate can be read after the carrier has gone.
  EXPECT_EQ(manager->getDelegate(), nullptr);
}

// A missing document is logged by name but does not stop the customer: it has a holder and walks,
// only without an avatar.
TEST_F(CustomerTest, AKindWithoutADocumentCrawlsWithoutAnAvatar) {
  os::testing::clearLog();
  engine::RefPtr<TKCustomerUI> customer = customerOfKind(5);
  EXPECT_TRUE(app.logContains("customer5.ccbi"));
  EXPECT_EQ(avatarOf(customer.get()), nullptr);
  ASSERT_NE(customer->getHolder(), nullptr);
  // Asking for a timeline without an avatar has to be harmless, and the walk below must go on as
  // if nothing was asked.
  customer->setAnimationState("2");
  const engine::Point start = customer->getPosition();
  app.step(1, 0);
  // Two seconds at the fallback speed of 10 make the 20 points expected below.
  advance(2);
  EXPECT_NEAR(distance(start, customer->getPosition()), 20.0f, 0.5f) << "10 points a second";
}

TEST_F(CustomerTest, TheControllerPlacesOneCustomerOnACarrierTaggedTwo) {
  controller->loadRandomCustomers();
  engine::Node* placed = farmLayer->getChildByTag(TKMainController::kCustomerNodeTag);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->getZOrder(), 3268);
  // The count is checked first because the child at index 0 is read right after it.
  ASSERT_EQ(placed->getChildrenCount(), 1u);
  auto* customer = dynamic_cast<TKCustomerUI*>(static_cast<engine::Node*>(placed->getChildren()->objectAtIndex(0)));
  ASSERT_NE(customer, nullptr);
  EXPECT_EQ(customer->getParentNode(), placed);
  // Kind 0 is what makes the speed 300 in the timing at the end of this test.
  EXPECT_EQ(customer->getOrder()->getAvatarType(), kCustomerAvatarType0);
  expectNear(customer->getPosition(), at(TKCustomerUI::kStartPoint), "at the start, not at the point asked");
  ASSERT_NE(avatarOf(customer), nullptr);
  app.step(1, 0);
  // Walking at 300, 0.05 s before the crossing it is 15 points from it.
  advance(distance(at(TKCustomerUI::kStartPoint), at(TKCustomerUI::kCrossingPoint)) / 300.0 - 0.05);
  EXPECT_NEAR(distance(customer->getPosition(), at(TKCustomerUI::kCrossingPoint)), 15.0f, 0.5f);
}

}  // namespace
}  // namespace walkers
