// The stall on the farm: its blinking sold icon at placement, after a visit's placement and on a
// reported sale, the tap that opens the roadside shop popup once, and the unlock stages' bounds.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Catalogue/FarmObjects/TKVGUnlockInfo.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopLayer.h"
#include "Classes/UI/RoadSideShop/TKUIRoadsideShop.h"
#include "StallFixture.h"
#include "platform/engine/Sprite.h"

namespace stalltest {
namespace {

// Places the stall's sprite on the farm layer and compares its sold icon, popup and unlock values
// with the state held by the shop manager and the stall model. A test loads a stall first, since
// the sprite is built from that model, then has the slots requested and answers with fill.
// Placement sets the icon once; later changes reach it through a slot reply, a reported sale or
// showBlinkNotificationOnshop. Own and visited stalls blink for different slot statuses.
class StallSpriteTest : public StallTest {
 protected:
  // The sprite goes before the base class frees the catalogue objects and the game state. Dropping
  // m_stall matters as well, because removal from the layer leaves this reference holding it.
  void TearDown() override {
    if (m_stall) m_stall->removeFromParentAndCleanup(true);
    m_stall = engine::RefPtr<TKUIRoadsideShop>();
    StallTest::TearDown();
  }
  // The stall sprite of the farm on screen, on the farm layer.
  TKUIRoadsideShop* place() {
    // A test may place twice to see the icon computed anew; the former sprite leaves the layer
    // first.
    if (m_stall) m_stall->removeFromParentAndCleanup(true);
    TKObject* model = stallModel();
    // EXPECT is used because ASSERT can't return from a function that has a result.
    EXPECT_NE(model, nullptr);
    auto* sprite = dynamic_cast<TKUIRoadsideShop*>(
        TKUIObjectFactory::createUIObjectFromModelR(model, controller->getBackgroundTMXLayer()));
    m_stall = engine::RefPtr<TKUIRoadsideShop>::adopt(sprite);
    controller->getMainLayer()->addChild(sprite);
    return sprite;
  }
  void fill(const std::string& slots) {
    // Answers the latest slot request, so one must have been sent before: by
    // getShopSlotItemsFromServer, or by the load of a visit.
    answerCall(fetchesTo("/shop/items").back(), "[" + slots + "]");
  }
  bool blinking() const { return m_stall->getSoldIcon()->isVisible(); }
  static engine::Node* shopPopUp() { return TKControlLayer::existingControlLayer()->getChildByTag(kPopUpTagRoadsideShop); }

  // Empty until place() runs; blinking() needs it set.
  engine::RefPtr<TKUIRoadsideShop> m_stall;
};

TEST_F(StallSpriteTest, AnOwnStallBlinksAtPlacementForCoinsToCollect) {
  ASSERT_TRUE(loadOwnStall());
  shops()->getShopSlotItemsFromServer();
  // Slot 0 is advertised and slot 1 on sale, so there is nothing to collect yet.
  fill(slotJson(0, 2, 10) + "," + slotJson(1, 4, 10));
  place();
  EXPECT_EQ(controller->getRoadSideShopUIInstance(), m_stall.get());
  EXPECT_FALSE(blinking()) << "only on sale";
  EXPECT_FLOAT_EQ(m_stall->getSoldIcon()->getScale(), TKUIRoadsideShop::kSoldIconRestScale);

  shops()->changeSlotStatusAtIndex(1, kShopSlotStatusSold);
  // The new sprite reads the sold status while it is being placed, with no separate call to
  // recompute the icon.
  place();
  EXPECT_TRUE(blinking());
  app.advanceSeconds(0.2);
  EXPECT_GT(m_stall->getSoldIcon()->getScale(), TKUIRoadsideShop::kSoldIconRestScale) << "it pulses";
  shops()->changeSlotStatusAtIndex(1, kShopSlotStatusEmpty);
  shops()->showBlinkNotificationOnshop();
  EXPECT_FALSE(blinking());

  // Slots that arrive after the placement set the icon too.
  shops()->getShopSlotItemsFromServer();
  // Neither place() nor a recompute follows, so the reply itself must update the sprite. The buyer
  // is needed: a sold slot with an empty one is rejected.
  fill(slotJson(2, 3, 10, kGood, R"(, "buyer_id": "b1")"));
  EXPECT_TRUE(blinking());
}

TEST_F(StallSpriteTest, AVisitedStallBlinksForGoodsOnSaleAfterItsPlacement) {
  ASSERT_TRUE(visitStall());
  // No request is made here because loading the visit has already asked for n5's slots.
  fill(slotJson(1, 4, 10));
  place();
  EXPECT_FALSE(blinking()) << "placement looks for advertised goods only";
  // The same slot with status 4 that placement passed over counts in this recompute.
  shops()->showBlinkNotificationOnshop();
  EXPECT_TRUE(blinking());
  shops()->changeSlotStatusAtIndex(1, kShopSlotStatusSold);
  shops()->showBlinkNotificationOnshop();
  EXPECT_FALSE(blinking()) << "nothing to buy";
  // The sprite shows the neighbour's stall, so it goes before that state is reset. The mode set by
  // visitStall is then put back for the tear-down.
  m_stall->removeFromParentAndCleanup(true);
  m_stall = engine::RefPtr<TKUIRoadsideShop>();
  state()->resetNeighborGameState();
  state()->setGameMode(kGameModeOwnFarm);
}

TEST_F(StallSpriteTest, AReportedSaleBlinksAtTheNextTickUnlessTheShopIsOpen) {
  ASSERT_TRUE(loadOwnStall());
  shops()->getShopSlotItemsFromServer();
  fill(slotJson(0, 2, 10) + "," + slotJson(1, 2, 20));
  place();
  const std::string buyer = R"(, "buyer_id": "b1")";
  shops()->setIsRoadSideShopOpened(true);
  // The map must stay in a local: list() returns a bare pointer into it.
  KWRef<KWMap> first = listOf(slotJson(0, 3, 10, kGood, buyer));
  m_stall->itemsSoldedNotification(list(first));
  // The report is handled at the next tick, so the status is checked only after this step.
  app.step();
  EXPECT_EQ(statusAt(0), kShopSlotStatusSold);
  EXPECT_FALSE(blinking()) << "the open shop shows the sale itself";
  // Closing the shop recomputes the icon.
  shops()->setIsRoadSideShopOpened(false);
  shops()->showBlinkNotificationOnshop();
  EXPECT_TRUE(blinking());

  // Slot 0 is emptied so that a later blink can come only from the sale of slot 1.
  shops()->changeSlotStatusAtIndex(0, kShopSlotStatusEmpty);
  shops()->showBlinkNotificationOnshop();
  KWRef<KWMap> second = listOf(slotJson(1, 3, 20, kGood, buyer));
  m_stall->itemsSoldedNotification(list(second));
  EXPECT_FALSE(blinking()) << "not before the next tick";
  app.step();
  EXPECT_TRUE(blinking());
}

TEST_F(StallSpriteTest, ATapOpensTheShopOnceAfterItsBubble) {
  ASSERT_TRUE(loadOwnStall());
  place();
  controller->handelClickOnObjects(m_stall.get());
  EXPECT_TRUE(m_stall->getIsBubbleEffectRunning());
  controller->handelClickOnObjects(m_stall.get());  // during the bubble
  // Long enough for the bubble to end, and the popup opens only then. The second tap fell inside
  // the bubble and adds no popup.
  app.advanceSeconds(0.3);
  EXPECT_FALSE(m_stall->getIsBubbleEffectRunning());
  auto* shop = dynamic_cast<TKRoadSideShopLayer*>(shopPopUp());
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getStall(), m_stall.get());
  EXPECT_EQ(state()->getPopUpManager()->getStackedPopUpCount(), 1u) << "one popup for two taps";

  // With a popup showing, a tap runs its bubble and opens nothing.
  controller->handelClickOnObjects(m_stall.get());
  app.advanceSeconds(0.3);
  EXPECT_FALSE(m_stall->getIsBubbleEffectRunning());
  EXPECT_EQ(state()->getPopUpManager()->getStackedPopUpCount(), 1u);
  // The popup refers to the sprite, so it is closed before TearDown removes the stall.
  state()->getPopUpManager()->removeAllPopUps();
}

TEST_F(StallSpriteTest, UnlockStagesStopAtTheLastEntryOfTheirList) {
  ASSERT_TRUE(loadOwnStall());
  place();
  EXPECT_EQ(m_stall->getCurrentUnlockFriendCount(), 2);
  ASSERT_NE(m_stall->getCurrentUnlockPremiumCostInfo(), nullptr);
  EXPECT_EQ(m_stall->getCurrentUnlockPremiumCostInfo()->getCost(), 5);
  // Four rounds take the slots from 3 to 7, while both stages go from 0 to 1 and stay there, as
  // each list has two entries.
  for (int i = 0; i < 4; ++i) {
    m_stall->increamentAvaliableSlotCount();
    m_stall->increamentSocialInfoIndex();
    m_stall->increamentPremiumInfoIndex();
  }
  EXPECT_EQ(stallModel()->getAvaliableSlotsCount(), 7) << "slots have no bound";
  EXPECT_EQ(stallModel()->getSocialUnlockIndex(), 1);
  EXPECT_EQ(m_stall->getCurrentUnlockFriendCount(), 4);
  EXPECT_EQ(m_stall->getCurrentUnlockPremiumCostInfo()->getCost(), 10);
  // A stage past its list (from the server) has no count.
  stallModel()->setSocialUnlockIndex(5);
  EXPECT_EQ(m_stall->getCurrentUnlockFriendCount(), -1);
  stallModel()->setPremiumUnlockIndex(5);
  // A caller must test for null before asking for the cost.
  EXPECT_EQ(m_stall->getCurrentUnlockPremiumCostInfo(), nullptr);
}

}  // namespace
}  // namespace stalltest
