// The next train's preview on the manual clock: the goods in car order, three to a row, a
// single one in the middle; the shortcut's price as the countdown runs and its hiding on a
// neighbour's farm; at the arrival the preview gives way to the orders popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Common/TKUtil.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/TrainOrders/TKTrainNextOrdersCell.h"
#include "Classes/UI/TrainOrders/TKTrainNextOrdersPopUp.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersPopUp.h"
#include "TrainRunFixture.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"

namespace traintest {
namespace {

class TrainNextOrdersPopUpTest : public TrainRunTest {
 protected:
  void SetUp() override {
    TrainRunTest::SetUp();
    introDone();
    // These constants fix the numbers used below: a full interval of 3600 s costs 10, so half of
    // it costs 5.
    useConstants(R"({"train_unlockLevel": 2, "train_base_points": 30, "train_arrival_interval": 3600,)"
                 R"( "train_shortcut_cost": 10})");
    popUps = state()->getPopUpManager();
  }
  void TearDown() override {
    // The popups go first, while the farm and the managers they show are still in place. Only then
    // is a visit ended and the fixture taken down.
    popUps->removeAllPopUps();
    if (state()->getGameMode() != kGameModeOwnFarm) {
      state()->resetNeighborGameState();
      state()->setGameMode(kGameModeOwnFarm);
    }
    TrainRunTest::TearDown();
  }
  // The run arriving in the seconds with the orders (id, good), shown in a preview.
  TKTrainNextOrdersPopUp* open(TKTrainOrdersManager* train, int64_t arrivesIn,
                               const std::vector<std::pair<int, int>>& orders) {
    // The train's record comes first, as it sets the arrival the preview counts down to; the
    // orders follow.
    KWRef<KWMap> section = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(trainSection(kNow + arrivesIn)));
    EXPECT_TRUE(train->populateTrainModel(section.get()));
    std::string text = "[";
    // The text starts as "[", so a length above 1 means an order is already in it and a comma is
    // due. An empty list gives "[]".
    for (const auto& order : orders)
      text += std::string(text.size() > 1 ? ", " : "") + R"({"state": 0, "meta_id": ")" + kGoods[order.second] +
              R"(", "cid": ")" + std::to_string(order.first) +
              R"(", "user_id": "u77", "session_num": 4, "count": 2, "reward_xps": 4, "reward_coins": 20,)"
              R"( "reward_train_points": 1})";
    KWRef<KWArray> list = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(text + "]"));
    EXPECT_TRUE(train->loadArrayFromServer(list.get()));
    // May give no popup, so null is passed on for the test to check and only a real one is shown.
    TKTrainNextOrdersPopUp* popUp = TKTrainNextOrdersPopUp::getInstance();
    if (popUp) popUps->addAndShowPopUp(popUp);
    return popUp;
  }
  static std::string text(engine::LabelTTF* label) { return label ? label->getString() : "(none)"; }
  // The keys the rows show, row by row, "" for a hidden picture.
  static std::vector<std::string> shown(TKTrainNextOrdersPopUp* popUp) {
    std::vector<std::string> keys;
    engine::TableView* table = popUp->getTableView();
    // Without a table there are no rows, and the result is empty instead of a crash.
    const unsigned rows = table ? popUp->numberOfCellsInTableView(table) : 0;
    for (unsigned row = 0; row < rows; ++row) {
      auto* cell = dynamic_cast<TKTrainNextOrdersCell*>(popUp->tableCellAtIndex(table, row));
      for (int i = 0; cell && i < 3; ++i) {
        // The cell keeps its three pictures in separate members, so the index is mapped to them by
        // hand.
        engine::Sprite* picture = i == 0 ? cell->item1_image.get() : i == 1 ? cell->item2_image.get()
                                                                            : cell->item3_image.get();
        // A hidden picture still takes its place as "", so the position in the list shows in which
        // slot a good stands.
        keys.push_back(picture && picture->isVisible() ? cell->getItemKey(i) : "");
      }
    }
    return keys;
  }

  TKPopUpManager* popUps = nullptr;
};

TEST_F(TrainNextOrdersPopUpTest, GoodsShowInCarOrderThreeToARowAndASingleOneInTheMiddle) {
  // The orders are sorted by id and a good shows once. In the first case the ids 0, 1, 3, 6 have
  // the goods 2, 2, 1, 0, which shows 2, 1, 0. In the second both orders want good 1, so a single
  // picture stands in the middle with empty places on both sides.
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> orders;  // (id, good)
    std::vector<std::string> pictures;
  } cases[] = {
      {"three", {{6, 0}, {0, 2}, {3, 1}, {1, 2}}, {kGoods[2], kGoods[1], kGoods[0]}},
      {"one", {{0, 1}, {1, 1}}, {"", kGoods[1], ""}},
      {"two", {{3, 0}, {0, 2}}, {kGoods[2], kGoods[0], ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the popup of the case before, so each case reads a preview built from its own orders.
    popUps->removeAllPopUps();
    TKTrainNextOrdersPopUp* popUp = open(manager(), 1800, c.orders);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(shown(popUp), c.pictures);
  }
}

TEST_F(TrainNextOrdersPopUpTest, ShortcutPriceFollowsTheTimeLeftOfTheInterval) {
  const struct {
    int64_t ahead;
    const char* price;
  } cases[] = {{1800, "5"}, {1799, "5"}, {3600, "10"}, {1, "1"}};
  // The price is 10 times the time left over 3600. 1800 s give 5, 1799 s give 4.997 and show 5,
  // and the last second gives 0.003 but shows 1, so the shortcut is not free just before the
  // arrival.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ahead);
    popUps->removeAllPopUps();
    TKTrainNextOrdersPopUp* popUp = open(manager(), c.ahead, {{0, 0}});
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(text(popUp->priceLabel.get()), c.price);
    EXPECT_TRUE(popUp->purchaseMenuItem_->isVisible());
    EXPECT_TRUE(popUp->purchaseMenuItem_->isEnabled());
    EXPECT_EQ(text(popUp->trainTimeTitleLbl_.get()), TKUtil::localisedText("TRAIN_ORDERS_ARRIVE_MESG"));
  }
  // The countdown: one second later the price of 1799 s ahead.
  popUps->removeAllPopUps();
  TKTrainNextOrdersPopUp* popUp = open(manager(), 1800, {{0, 0}});
  // The price stays 5 from 1800 s to 1799 s, so the time label is what proves that the second was
  // counted.
  app.advanceSeconds(1.0);
  EXPECT_EQ(text(popUp->priceLabel.get()), "5");
  EXPECT_EQ(text(popUp->trainTimeLbl_.get()), TKUtil::getDigitalFormattedTime(1799));
}

TEST_F(TrainNextOrdersPopUpTest, AtTheArrivalThePreviewGivesWayToTheOrdersPopUp) {
  TKTrainNextOrdersPopUp* popUp = open(manager(), 2, {{0, 0}});
  ASSERT_NE(popUp, nullptr);
  EXPECT_TRUE(manager()->isNextOrdersPopUpOpened());
  // The arrival is 2 s ahead; the extra tenth lets the tick that notices it run.
  app.advanceSeconds(2.1);
  EXPECT_FALSE(manager()->isNextOrdersPopUpOpened());
  EXPECT_TRUE(manager()->isOrdersPopUpOpened());
  EXPECT_NE(dynamic_cast<TKTrainOrdersPopUp*>(popUps->getCurrentPopUp()), nullptr);
  // A single popup on the stack means the preview was closed and not left underneath the orders.
  EXPECT_EQ(popUps->getStackedPopUpCount(), 1u);
}

TEST_F(TrainNextOrdersPopUpTest, ShortcutIsHiddenOnANeighboursFarm) {
  // The mode is set before the load, so that the manager handed to the preview is the neighbour's.
  state()->setGameMode(kGameModeVisitingNeighbour);
  KWRef<KWMap> reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
      R"({"data": {"user": {"cid": "n5", "coins": 50, "bucks": 5, "level": 9, "obj_max_id": 12,)"
      R"( "tutorial_step": 27, "tutorial_substep": 0, "updated": 1700000000, "vouchers_ts": 1700000100,)"
      R"( "language": "en"}, "following": 0}})"));
  ASSERT_TRUE(state()->loadGameStateFromServer(reply.get())) << os::testing::logText();
  TKTrainNextOrdersPopUp* popUp = open(state()->getTrainOrdersManager(), 1800, {{0, 0}});
  ASSERT_NE(popUp, nullptr);
  // The members point to different node types, and a braced list needs one common type, hence the
  // casts.
  for (engine::Node* node : {static_cast<engine::Node*>(popUp->purchaseMenuItem_.get()),
                             static_cast<engine::Node*>(popUp->priceIcon.get()),
                             static_cast<engine::Node*>(popUp->priceLabel.get()),
                             static_cast<engine::Node*>(popUp->buttonTextLbl_.get())})
    EXPECT_FALSE(node->isVisible());
  // The button is also disabled, so it does not rely on being invisible alone to stay unused.
  EXPECT_FALSE(popUp->purchaseMenuItem_->isEnabled());
}

TEST_F(TrainNextOrdersPopUpTest, WithoutOrdersItShowsLoading) {
  KWRef<KWMap> section = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(trainSection(kNow + 1800)));
  // Only the train is loaded. The preview opens even so, with no table and no button instead of an
  // empty list with a price.
  ASSERT_TRUE(manager()->populateTrainModel(section.get()));
  TKTrainNextOrdersPopUp* popUp = TKTrainNextOrdersPopUp::getInstance();
  ASSERT_NE(popUp, nullptr);
  popUps->addAndShowPopUp(popUp);
  EXPECT_TRUE(popUp->trainLoadingLbl_->isVisible());
  EXPECT_FALSE(popUp->purchaseMenuItem_->isVisible());
  EXPECT_EQ(popUp->getTableView(), nullptr);
}

// The station time ended with the preview opened before the next run was made: the run's
// orders, once made, show in the open preview with its countdown.
TEST_F(TrainNextOrdersPopUpTest, APreviewOpenedBeforeTheRunIsMadeShowsItsGoodsOnceMade) {
  // The rotation draws the fixture's goods (group "A") this hour.
  useConstants(R"({"train_unlockLevel": 2, "train_base_points": 30, "train_arrival_interval": 3600,)"
               R"( "train_shortcut_cost": 10, "train_order_start_time": )" + std::to_string(kNow - 5) + "}");
  // The arrival is two hours back and no orders are loaded, so the popup opens on a run with
  // nothing to show.
  KWRef<KWMap> section = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(trainSection(kNow - 7200)));
  ASSERT_TRUE(manager()->populateTrainModel(section.get()));
  ASSERT_EQ(manager()->getOrdersMap(), nullptr);
  TKTrainNextOrdersPopUp* popUp = TKTrainNextOrdersPopUp::getInstance();
  ASSERT_NE(popUp, nullptr);
  popUps->addAndShowPopUp(popUp);
  ASSERT_TRUE(popUp->trainLoadingLbl_->isVisible());

  // Posting is held while the new run is made, so its changes are not sent in the middle of it.
  state()->stopPosting();
  manager()->generateNewTrainOrders(0, false, false);
  state()->resumePosting();
  ASSERT_NE(manager()->getOrdersMap(), nullptr);
  ASSERT_GT(manager()->getOrdersMap()->count(), 0);
  // The popup is neither closed nor opened again: making the orders has to reach the open preview
  // and replace its loading text with the table.
  EXPECT_FALSE(popUp->trainLoadingLbl_->isVisible());
  ASSERT_NE(popUp->getTableView(), nullptr);
  std::vector<std::string> goods = shown(popUp);
  // Empty slots are dropped before counting. The goods come from a draw, so the test compares how
  // many show and not which. The numbers agree only if each order has its own good, as repeated
  // ones share a picture.
  goods.erase(std::remove(goods.begin(), goods.end(), ""), goods.end());
  EXPECT_EQ(goods.size(), static_cast<size_t>(manager()->getOrdersMap()->count()));
  EXPECT_NE(popUp->getParent(), nullptr) << "still the preview: the new run is ahead";
  // Only a change of the text is checked, since the arrival of the new run is not fixed by the
  // test.
  const std::string before = text(popUp->trainTimeLbl_.get());
  app.advanceSeconds(1.0);
  EXPECT_NE(text(popUp->trainTimeLbl_.get()), before) << "the countdown runs";
}

TEST_F(TrainNextOrdersPopUpTest, ARebuiltSingleRowStaysWhereTheFirstBuildPutIt) {
  TKTrainNextOrdersPopUp* popUp = open(manager(), 1800, {{0, 1}});
  ASSERT_NE(popUp, nullptr);
  const float rowY = popUp->tableNode->getPositionY();
  // A single row is built twice more. If each build shifted the node from where it stands and not
  // from a fixed place, the row would drift further every time, so its height must come out
  // exactly equal.
  popUp->initView();
  popUp->initView();
  EXPECT_EQ(popUp->tableNode->getPositionY(), rowY);
  EXPECT_EQ(shown(popUp), (std::vector<std::string>{"", kGoods[1], ""}));
}

}  // namespace
}  // namespace traintest
