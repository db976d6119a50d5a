// The card popup played through its screen on the manual clock: the welcome, the ready state, the
// shuffle's timing, the free pick paid at the turn, the claim that pays nothing more, the reveal
// with the try-again callout, paid picks with their price and shortage popup, the end of the day
// and what may close the popup when.
#include <gtest/gtest.h>

#include "DailyLoginFixture.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/TKDailyLogin/TKRacoon.h"
#include "Classes/UI/TKNotEnoughCurrencyPopUp.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

namespace dailylogintest {
namespace {

const engine::Point kBlank(480, 15);

class CardPopUpTest : public DailyLoginTest {
 protected:
  void open(const Row& row = Row()) {
    writeCatalogue(row);
    raccoon = engine::RefPtr<TKRacoon>::retain(TKRacoon::getInstance());
    ASSERT_TRUE(raccoon);
    raccoon->setPositionByPoint(engine::Point(400, 300));
    controller->getMainLayer()->addChild(raccoon.get(), 3134, TKMainController::kRaccoonTag);
    raccoon->menuPressed();
    game = app.find<TKDailyLoginLayer>(hud);
    ASSERT_TRUE(game) << readerComplaints();
    ASSERT_EQ(readerComplaints(), "");
  }

  void tapOn(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Rect box = node->getBoundingBox();
    app.tap(node->getParent()->convertToWorldSpace(
        engine::Point(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2)));
  }
  bool calloutShows(const std::string& text) const {
    if (!game->calOutSp_->isVisible()) return false;
    const engine::LabelTTF* shown = game->desclbl_->isVisible() ? game->desclbl_.get() : game->itemText_.get();
    return shown->getString() == text;
  }
  bool ready() const { return game->startBtn_->isVisible() && game->canBeRemoved(); }

  void toReady() {
    app.advanceSeconds(0.6);
    app.tap(kBlank);
  }
  // Start pressed, then the shuffle until picking opens.
  void startAndShuffle() {
    tapOn(game->startBtn_.get());
    app.advanceSeconds(5.3);
  }
  // A card tapped and turned, waiting for the claim.
  void pick(int card) {
    tapOn(game->items_[card].get());
    app.advanceSeconds(0.9);
  }
  void claimAndReveal() {
    tapOn(game->itemIcon_.get());
    app.advanceSeconds(1.3 + 1.6);
  }
  std::string drawn() const {
    return game->getGridObjectArray()->getStringValueAtIndex(game->getSelectedItemIndex(), "");
  }
  int prizeGems() const {
    std::string key;
    int quantity = 0;
    TKDailyLoginLayer::splitEntryKey(drawn(), &key, &quantity);
    return key == "2_1_1" ? quantity : 0;
  }

  engine::RefPtr<TKRacoon> raccoon;
  engine::WeakPtr<TKDailyLoginLayer> game;
};

TEST_F(CardPopUpTest, TheFreePickOfTheDayFromWelcomeToTryAgain) {
  open();
  app.advanceSeconds(0.6);
  EXPECT_TRUE(calloutShows("Welcome back"));
  EXPECT_FALSE(game->canBeRemoved());
  app.tap(kBlank);
  EXPECT_TRUE(ready());
  EXPECT_FALSE(game->closeBtn_->isVisible());  // no close and no price before the free pick
  EXPECT_FALSE(game->priceLbl_->isVisible());

  std::vector<engine::Point> homes;
  for (auto& card : game->items_) homes.push_back(card->getPosition());
  tapOn(game->startBtn_.get());
  EXPECT_FALSE(ready());
  app.advanceSeconds(2.9);
  EXPECT_NE(game->items_[0]->getPosition(), homes[0]);  // still on the way back
  app.advanceSeconds(0.15);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(game->items_[i]->getPosition(), homes[i]);
    EXPECT_FALSE(game->items_[i]->getChildByTag(TKDailyLoginLayer::kIconSpriteTag)->isVisible());  // face down
  }
  app.advanceSeconds(0.5);
  EXPECT_TRUE(calloutShows("Pick a card"));
  tapOn(game->items_[0].get());  // refused while the instruction shows
  app.advanceSeconds(1.6);  // two taps of a frame each: 5.18 s after the start
  EXPECT_FALSE(game->getCanPickItem());
  app.advanceSeconds(0.05);
  EXPECT_TRUE(game->getCanPickItem());
  EXPECT_FALSE(game->calOutSp_->isVisible());
  EXPECT_EQ(dailyLogins(), 0);

  const int coins = user->getCoins(), bucks = user->getBucks();
  tapOn(game->items_[3].get());
  app.advanceSeconds(0.26);
  EXPECT_EQ(dailyLogins(), 1);
  EXPECT_GE(useTime(), static_cast<uint32_t>(kNow));
  EXPECT_EQ(events("LOGINBONUSUI").size(), 1u);
  app.advanceSeconds(0.6);
  ASSERT_TRUE(game->getIsClaimPending());
  EXPECT_TRUE(game->itemIcon_->isVisible());
  app.tap(kBlank);  // only the prize icon claims
  EXPECT_TRUE(game->getIsClaimPending());

  const int coinsPaid = user->getCoins(), bucksPaid = user->getBucks();
  EXPECT_TRUE(coinsPaid != coins || bucksPaid != bucks || drawn().rfind("3_", 0) == 0) << drawn();
  tapOn(game->itemIcon_.get());
  EXPECT_FALSE(game->getIsClaimPending());
  app.advanceSeconds(1.2);
  EXPECT_EQ(game->getGridObjectArray()->count(), 12);  // the rest not revealed yet
  app.advanceSeconds(1.7);
  EXPECT_EQ(game->getGridObjectArray()->count(), 11);
  EXPECT_TRUE(calloutShows("11 cards left"));
  EXPECT_FALSE(game->items_[3]->isVisible());
  app.advanceSeconds(3);  // the icons have landed: still no second credit
  EXPECT_EQ(user->getCoins(), coinsPaid);
  EXPECT_EQ(user->getBucks(), bucksPaid);
  EXPECT_EQ(dailyLogins(), 1);
}

TEST_F(CardPopUpTest, PaidPicksShowTheirPriceNeedTheGemsAndEndTheDay) {
  Row row;
  row.plays = 8;
  open(row);
  user->setBucks(1);
  toReady();
  startAndShuffle();
  pick(0);
  claimAndReveal();
  app.tap(kBlank);  // closes the try-again callout
  ASSERT_TRUE(ready());
  EXPECT_TRUE(game->closeBtn_->isVisible());
  EXPECT_EQ(std::string(game->priceLbl_->getString()), "2");
  ASSERT_EQ(events("LOGINBONUSGEMSOFFER").size(), 1u);
  EXPECT_NE(events("LOGINBONUSGEMSOFFER")[0].find("\"gems_cost\":2"), std::string::npos);

  user->setBucks(1);
  tapOn(game->startBtn_.get());
  EXPECT_NE(hud->getChildByTag(kPopUpTagNotEnoughCurrency), nullptr);
  EXPECT_TRUE(ready());
  manager->removeCurrentPopUp();

  for (int paid = 0; paid < 2; ++paid) {
    SCOPED_TRACE(paid);
    user->setBucks(20);
    startAndShuffle();
    int card = 0;
    while (!game->items_[card]->isVisible()) ++card;
    pick(card);
    EXPECT_EQ(user->getBucks(), 20 - game->getMoveCost() + prizeGems());
    claimAndReveal();
    if (paid == 0) {
      EXPECT_TRUE(calloutShows("10 cards left"));
      app.tap(kBlank);
      EXPECT_EQ(std::string(game->priceLbl_->getString()), "4");
    }
  }
  EXPECT_EQ(events("LOGINBONUSGEMSUSE").size(), 2u);
  EXPECT_TRUE(calloutShows("See you tomorrow"));
  EXPECT_FALSE(game->canBeRemoved());
  app.tap(kBlank);
  app.step();
  EXPECT_FALSE(game);
  EXPECT_EQ(raccoon->getParent(), nullptr);  // the day's free pick was taken
}

TEST_F(CardPopUpTest, TheBackKeyClosesOnlyTheReadyPopUp) {
  open();
  app.back();
  EXPECT_TRUE(game);  // the welcome shows
  toReady();
  tapOn(game->startBtn_.get());
  app.back();
  EXPECT_TRUE(game);  // shuffling
  app.advanceSeconds(5.3);
  app.back();
  EXPECT_TRUE(game);  // picking
  pick(0);
  claimAndReveal();
  app.tap(kBlank);
  ASSERT_TRUE(ready());
  app.back();
  app.step();
  EXPECT_FALSE(game);
}

TEST_F(CardPopUpTest, ADeckOfFewerCardsHidesTheRestAndPicksNothingThere) {
  Row row;
  row.upgrades = 3;  // nine entries
  open(row);
  int hidden = 0;
  for (auto& card : game->items_) hidden += card->isVisible() ? 0 : 1;
  EXPECT_EQ(hidden, 3);
  EXPECT_EQ(game->itemTouched(game->itemsNode_->convertToWorldSpace(game->items_[11]->getPosition())), 0);
  EXPECT_EQ(game->itemTouched(game->itemsNode_->convertToWorldSpace(game->items_[0]->getPosition())), 1);
  EXPECT_EQ(game->itemTouched(kBlank), 0);
}

}  // namespace
}  // namespace dailylogintest
