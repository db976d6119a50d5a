// The orders board on the farm: its pages by tag, which page each order shows, the redraw after
// a storage change and the redraws it schedules for waiting slots; none while visiting or before
// the tutorial reaches the board.
#include "OrdersFixture.h"

#include "Classes/Storage/TKBarnManager.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "Classes/UI/UIAnimation/TKOrdersBoard.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"

namespace orderstest {
namespace {

// Drives a real orders board against the shared orders manager and reads back which page sprites
// are visible. The set-up puts the board in the main scene and registers it with the manager, so
// that a storage change reaches it as well as a direct request. A redraw runs after a delay, so
// the tests load orders, request or provoke a redraw, and advance the app clock past that delay
// before they look at the pages.
class OrdersBoardTest : public OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    // The redraw depends on these tutorial flags: the last test clears them and the pages stay as
    // they were.
    user->updateTutorialFlag((1 << 26) | (1 << kTutorialStepSpeedUpBread));
    board = engine::RefPtr<TKOrdersBoard>::retain(TKOrdersBoard::getInstance("", ""));
    ASSERT_TRUE(board);
    TKMainController::getMainController()->getMainScene()->addChild(board.get());
    orders()->setTKOrdersBoard(board.get());
  }
  void TearDown() override {
    // The set-up can stop at its assertion with no board, hence the null check.
    if (board) board->removeFromParentAndCleanup(true);
    board.reset();
    OrdersTest::TearDown();
  }
  void pass(double seconds) {
    app.advanceSeconds(seconds);
  }
  // "p" plain page, "c" completed page, "-" neither, per position 1 to 9.
  std::string pages() const {
    std::string out;
    for (int t = 1; t <= 9; ++t) {
      // The completed page of a position has the tag nine above the plain one: position 3 uses
      // sprites 3 and 12. If both show, "?" comes out, which no expectation accepts.
      const bool plain = board->getSpriteByTag(t)->isVisible();
      const bool done = board->getSpriteByTag(t + 9)->isVisible();
      out += plain && done ? "?" : plain ? "p" : done ? "c" : "-";
    }
    return out;
  }
  // A saved order whose publish time lies the seconds ahead.
  static std::string waitingOrder(int position, int seconds) {
    std::string saved = savedOrder(position);
    const std::string start = std::to_string(kStart);
    // The publish time is the one place where kStart appears in the saved text, so replacing the
    // first match is enough; 30 seconds ahead gives 1700000030.
    saved.replace(saved.find(start), start.size(), std::to_string(kStart + seconds));
    return saved;
  }

  engine::RefPtr<TKOrdersBoard> board;
};

TEST_F(OrdersBoardTest, TheDocumentGivesEveryPageByTagAndTheArrowPoint) {
  EXPECT_EQ(readerComplaints(), "");
  ASSERT_NE(board->mainNode_, nullptr);
  ASSERT_NE(board->orderBoardSprite_, nullptr);
  for (int tag = 1; tag <= 18; ++tag) EXPECT_NE(board->getSpriteByTag(tag), nullptr) << tag;
  for (int tag : {0, 19, -1}) EXPECT_EQ(board->getSpriteByTag(tag), nullptr) << tag;
  EXPECT_NE(board->getSpriteByTag(1), board->getSpriteByTag(10));
  EXPECT_FLOAT_EQ(board->getAnchorPoint().x, 0);
  EXPECT_FLOAT_EQ(board->getAnchorPoint().y, 0.5f);
  const engine::Point arrow = board->getOrderBoardPosition();
  EXPECT_FLOAT_EQ(arrow.x, board->mainNode_->getPosition().x);
  // The arrow point lies a quarter of the board sprite's height above the main node.
  EXPECT_FLOAT_EQ(arrow.y,
                  board->mainNode_->getPosition().y + board->orderBoardSprite_->getContentSize().height / 4);
}

TEST_F(OrdersBoardTest, AnEmptyBoardHidesEveryPage) {
  board->scheduleRefresh(0.5f);
  pass(0.6);
  EXPECT_EQ(pages(), "---------");
}

TEST_F(OrdersBoardTest, AFillableOrderShowsItsCompletedPageUntilAProductIsUsedUp) {
  ASSERT_TRUE(loadOrders("[" + savedOrder(1) + "," + savedOrder(3, "3_1_4:1") + "]"));
  // This fills order 1, which asks for one 3_1_1. Order 3 wants a 3_1_4 that is not in storage and
  // stays plain.
  ASSERT_TRUE(barnManager()->addItem("3_1_1", 1, "3"));
  pass(0.6);  // storage asked the manager for a redraw
  // Position 2 holds no order: its page keeps the layout's look, hidden.
  EXPECT_EQ(pages().substr(0, 3), "c-p");
  const int before = board->getRefreshRequests();
  ASSERT_TRUE(barnManager()->consumeItemForKey("3_1_1", 1));
  EXPECT_GT(board->getRefreshRequests(), before);
  EXPECT_FLOAT_EQ(board->getLastRefreshDelay(), 0.5f);
  EXPECT_EQ(pages().substr(0, 1), "c") << "not at once";
  pass(0.6);
  EXPECT_EQ(pages().substr(0, 3), "p-p");
}

TEST_F(OrdersBoardTest, WaitingSlotsShowNoPageAndBringTheirOwnRedraws) {
  ASSERT_TRUE(loadOrders("[" + waitingOrder(2, 30) + "," + waitingOrder(5, 90) + "]"));
  ASSERT_NE(orderAt(2), nullptr);
  ASSERT_EQ(orderAt(2)->getOrderRemainingTime(), 30);
  board->scheduleRefresh(0.5f);
  pass(0.6);
  EXPECT_EQ(pages().substr(1, 1), "-");
  EXPECT_EQ(pages().substr(4, 1), "-");
  // About 30 seconds remain at this redraw, and one more is added so that the next redraw falls
  // after the publish time.
  EXPECT_NEAR(board->getLastRefreshDelay(), 31, 1) << "a second after the first wait ends";
  pass(29.0);
  EXPECT_EQ(pages().substr(1, 1), "-");
  pass(2.5);
  EXPECT_EQ(pages().substr(1, 1), "p");
  EXPECT_EQ(pages().substr(4, 1), "-");
  // The redraw at about 31 seconds finds 59 left of the 90 and asks for 60.
  EXPECT_NEAR(board->getLastRefreshDelay(), 60, 1) << "then for the other";
  pass(60.0);
  EXPECT_EQ(pages().substr(4, 1), "p");
}

TEST_F(OrdersBoardTest, NoRedrawWhileVisitingOrBeforeTheTutorialReachesTheBoard) {
  ASSERT_TRUE(loadOrders("[" + savedOrder(1) + "]"));
  struct Case {
    const char* what;
    int32_t tutorial;
    bool visiting;
  };
  for (const Case& c : {Case{"visiting", (1 << 26) | (1 << kTutorialStepSpeedUpBread), true},
                        Case{"before step 21", 0, false}}) {
    // Hidden by hand first: a redraw would show the plain page of order 1 again, so a sprite that
    // stays hidden proves that none ran.
    board->getSpriteByTag(1)->setVisible(false);
    user->updateTutorialFlag(c.tutorial);
    TKGameState::sharedGameState()->setGameMode(c.visiting ? kGameModeVisitingNeighbour : kGameModeOwnFarm);
    board->scheduleRefresh(0.5f);
    pass(0.6);
    EXPECT_FALSE(board->getSpriteByTag(1)->isVisible()) << c.what;
  }
  TKGameState::sharedGameState()->setGameMode(kGameModeOwnFarm);
}

}  // namespace
}  // namespace orderstest
