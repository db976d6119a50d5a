// The popup manager: the stack and the start-up queue, what "busy" means, the back key's three
// branches, the HUD's clean-up and the advertisement gate.
#include <gtest/gtest.h>

#include "PopUpFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "tests/support/GameConfigFixture.h"
#include "Classes/UI/PopUpFramework/TKPopUpContainer.h"
#include "platform/os/os.h"

namespace popuptests {
namespace {

using ContainerRef = engine::RefPtr<TKPopUpContainer>;

// Dequeues everything, as names.
std::vector<std::string> drain(TKPopUpContainer* queue) {
  std::vector<std::string> order;
  // An empty queue yields null, which ends the loop.
  while (TKBasePopUp* popUp = queue->deQueueObjectR()) {
    // The downcast holds because these tests queue nothing but TestPopUp objects. The name is
    // copied before the release, which may destroy the pop-up.
    order.push_back(static_cast<TestPopUp*>(popUp)->name);
    // The caller owns a reference to what it dequeues and has to give it back.
    popUp->release();
  }
  return order;
}

TEST(TKPopUpContainer, QueueOrdersByPriorityAndKeepsArrivalOrderAmongEquals) {
  struct Case {
    std::vector<std::pair<std::string, int>> added;
    std::vector<std::string> shown;
  };
  // A lower number comes out first, and equal numbers keep their arrival order. In the last case b
  // and d share priority 1 and a and c share 2, so a, b, c, d comes out as b, d, a, c.
  const Case cases[] = {
      {{{"message", 3}, {"rate", 2}, {"offer", 1}}, {"offer", "rate", "message"}},
      {{{"first", 1}, {"second", 1}}, {"first", "second"}},
      {{{"rate", 2}, {"message", 3}, {"offer", 1}}, {"offer", "rate", "message"}},
      {{{"a", 2}, {"b", 1}, {"c", 2}, {"d", 1}}, {"b", "d", "a", "c"}},
  };
  for (const Case& c : cases) {
    ContainerRef queue = ContainerRef::adopt(new TKPopUpContainer());
    // The temporary PopUpRef is gone at the end of the statement, so the queue must hold its own
    // reference for the pop-up to survive until it is drained.
    for (const auto& [name, priority] : c.added) queue->enQueueObject(makePopUp(name).get(), priority);
    EXPECT_EQ(queue->getCount(), c.added.size());
    EXPECT_EQ(drain(queue.get()), c.shown);
    EXPECT_EQ(queue->getCount(), 0u);
  }
}

TEST(TKPopUpContainer, StackPopsTheTopAndTheOneBelowIt) {
  ContainerRef stack = ContainerRef::adopt(new TKPopUpContainer());
  EXPECT_EQ(stack->pop(), nullptr);
  EXPECT_EQ(stack->getHead(), nullptr);
  PopUpRef bottom = makePopUp("bottom"), middle = makePopUp("middle"), top = makePopUp("top");
  for (TestPopUp* p : {bottom.get(), middle.get(), top.get()}) stack->push(p);
  // One reference belongs to the local variable and one to the stack.
  EXPECT_EQ(top->getReferenceCount(), 2u);
  EXPECT_EQ(stack->getHead(), top.get());
  // popNextNode takes out the entry just below the head and leaves the head in place: from bottom,
  // middle, top it returns middle, and top is still there for the following pop.
  EXPECT_EQ(stack->popNextNode(), middle.get());
  EXPECT_EQ(stack->pop(), top.get());
  EXPECT_EQ(stack->getCount(), 1u);
  // With bottom as the single entry there is nothing below the head, so the result is null and the
  // entry stays.
  EXPECT_EQ(stack->popNextNode(), nullptr);
  // Popped entries are not released by the caller; the stack's former reference goes away when the
  // autorelease pool is cleared, so the count is checked after that.
  engine::AutoreleasePool::getInstance()->clear();
  EXPECT_EQ(top->getReferenceCount(), 1u);
  // Destroying the stack releases what it still holds, here bottom.
  stack.reset();
  EXPECT_EQ(bottom->getReferenceCount(), 1u);
}

TEST_F(PopUpTest, APopUpGoesOnTheHudAndKeepsTheManagerBusyUntilRemoved) {
  PopUpRef popUp = makePopUp();
  // Null is ignored and must not make the manager busy.
  manager->addAndShowPopUp(nullptr);
  EXPECT_TRUE(manager->canAdd());
  manager->addAndShowPopUp(popUp.get());
  EXPECT_TRUE(onHud(popUp.get()));
  EXPECT_EQ(popUp->getZOrder(), 4);
  EXPECT_FALSE(manager->canAdd());
  EXPECT_TRUE(manager->shouldRemovePopUp());
  // The manager calls the pop-up's own removePopUp, which in the double counts the call and
  // detaches it from the HUD.
  manager->removeCurrentPopUp();
  EXPECT_EQ(popUp->removed, 1);
  EXPECT_FALSE(onHud(popUp.get()));
  EXPECT_TRUE(manager->canAdd());
  manager->removeCurrentPopUp();  // empty stack
  EXPECT_EQ(popUp->removed, 1);
}

TEST_F(PopUpTest, RemovingTheParentOfAPopUpLeavesTheTopOnScreen) {
  PopUpRef parent = makePopUp(), child = makePopUp();
  manager->addAndShowPopUp(parent.get());
  // A lone pop-up has none below it, so this must not fall back to removing the top.
  manager->removeNextPopUp();  // only one stacked
  EXPECT_EQ(parent->removed, 0);
  manager->addAndShowPopUp(child.get());
  manager->removeNextPopUp();
  EXPECT_EQ(parent->removed, 1);
  EXPECT_EQ(child->removed, 0);
  EXPECT_TRUE(onHud(child.get()));
  EXPECT_FALSE(manager->canAdd());  // the child is still up
}

TEST_F(PopUpTest, APopUpRemovedByIdentityLeavesTheOthersStacked) {
  PopUpRef bottom = makePopUp(), middle = makePopUp(), top = makePopUp(), stranger = makePopUp();
  for (const PopUpRef& popUp : {bottom, middle, top}) manager->addAndShowPopUp(popUp.get());
  // Neither a pop-up that was not stacked nor null may disturb the stack, hence the count of 3
  // afterwards.
  manager->removeShownPopUp(stranger.get());
  manager->removeShownPopUp(nullptr);
  EXPECT_EQ(stranger->removed, 0);
  EXPECT_EQ(manager->getStackedPopUpCount(), 3u);

  manager->removeShownPopUp(middle.get());
  EXPECT_EQ(middle->removed, 1);
  EXPECT_FALSE(onHud(middle.get()));
  // A repeated removal finds no entry, so removePopUp does not run a second time on the same
  // pop-up.
  manager->removeShownPopUp(middle.get());  // no longer stacked
  EXPECT_EQ(middle->removed, 1);
  manager->removeShownPopUp(top.get());
  EXPECT_EQ(top->removed, 1);
  EXPECT_EQ(manager->getStackedPopUpCount(), 1u);
  manager->removeCurrentPopUp();
  EXPECT_EQ(bottom->removed, 1);
  EXPECT_TRUE(manager->canAdd());
}

TEST_F(PopUpTest, StartUpPopUpsShowOneAtATimeLowestPriorityFirst) {
  PopUpRef message = makePopUp("message"), rate = makePopUp("rate"), offer = makePopUp("offer");
  // Added in the reverse of the order in which they are shown, so arrival order alone could not
  // pass: offer comes first, then rate, then message.
  manager->addStartUpPopUp(message.get(), kStartUpPopPriorityUserMessage);
  manager->addStartUpPopUp(rate.get(), kStartUpPopPriorityRateUs);
  manager->addStartUpPopUp(offer.get(), kStartUpPopPriorityOffer);
  manager->addStartUpPopUp(nullptr, kStartUpPopPriorityOffer);
  // Queued pop-ups count as showing before any is on screen, so the manager is busy already; the
  // null one adds nothing.
  EXPECT_EQ(manager->getshowingPopUpCount(), 3);
  EXPECT_FALSE(manager->canAdd());
  EXPECT_FALSE(onHud(offer.get()));

  manager->showStartUpPopUpIfAvailable();
  EXPECT_TRUE(onHud(offer.get()));
  manager->showStartUpPopUpIfAvailable();  // one at a time
  EXPECT_FALSE(onHud(rate.get()));
  // A start-up pop-up is tracked apart from the stack, so each kind has its own query for whether
  // it may be removed.
  EXPECT_FALSE(manager->shouldRemovePopUp());  // not on the stack
  EXPECT_TRUE(manager->shouldRemoveStartUpPopUp());

  // Removing the current start-up pop-up also brings up the next one, with no further call to
  // showStartUpPopUpIfAvailable.
  manager->removeStartUpPopUp();
  EXPECT_EQ(offer->removed, 1);
  // The double records the count inside removePopUp. Reading 3 there and 2 afterwards shows that
  // the manager lowers it after the pop-up has gone.
  EXPECT_EQ(offer->countWhileRemoved, 3);  // still counted while it takes itself off
  EXPECT_TRUE(onHud(rate.get()));
  EXPECT_EQ(manager->getshowingPopUpCount(), 2);
  // The first call removes rate and shows message, the second removes message, taking the count
  // from 2 to 0.
  manager->removeStartUpPopUp();
  manager->removeStartUpPopUp();
  EXPECT_EQ(message->removed, 1);
  EXPECT_EQ(manager->getshowingPopUpCount(), 0);
  EXPECT_TRUE(manager->canAdd());
  manager->removeStartUpPopUp();  // none showing
  EXPECT_EQ(message->removed, 1);
}

TEST_F(PopUpTest, BackKeyWithNothingOnScreenOffersTheExitDialog) {
  app.back();
  EXPECT_EQ(exitDialogs(), 1u);
}

TEST_F(PopUpTest, BackKeyClosesTheTopPopUpOnly) {
  PopUpRef under = makePopUp(), top = makePopUp();
  manager->addAndShowPopUp(under.get());
  manager->addAndShowPopUp(top.get());
  // One press closes one pop-up and goes no further, so neither the pop-up below nor the exit
  // dialog is reached.
  app.back();
  EXPECT_EQ(top->removed, 1);
  EXPECT_EQ(under->removed, 0);
  EXPECT_EQ(exitDialogs(), 0u);
}

TEST_F(PopUpTest, APopUpThatMayNotBeRemovedSwallowsTheBackKey) {
  PopUpRef waiting = makePopUp();
  waiting->setIsRemovable(false);
  manager->addAndShowPopUp(waiting.get());
  app.back();
  // A second press checks that the key stays swallowed and does not slip through to the exit
  // dialog.
  app.back();
  EXPECT_EQ(waiting->removed, 0);
  EXPECT_TRUE(onHud(waiting.get()));
  EXPECT_EQ(exitDialogs(), 0u);

  waiting->setIsRemovable(true);
  app.back();
  EXPECT_EQ(waiting->removed, 1);
}

TEST_F(PopUpTest, BackKeyClosesAPopUpOverAStartUpPopUpThenTheStartUpPopUp) {
  PopUpRef offer = makePopUp("offer"), rate = makePopUp("rate"), shop = makePopUp("shop");
  manager->addStartUpPopUp(offer.get(), kStartUpPopPriorityOffer);
  manager->addStartUpPopUp(rate.get(), kStartUpPopPriorityRateUs);
  manager->showStartUpPopUpIfAvailable();
  manager->addAndShowPopUp(shop.get());

  // The stack is served before the start-up pop-up, so shop goes first although offer was on
  // screen earlier.
  app.back();
  EXPECT_EQ(shop->removed, 1);
  EXPECT_EQ(offer->removed, 0);

  offer->setIsRemovable(false);
  // With the stack empty the key reaches offer, which may not be removed now; the press is used up
  // there too, as the exit dialog count of 0 at the end confirms.
  app.back();
  EXPECT_EQ(offer->removed, 0);

  offer->setIsRemovable(true);
  app.back();
  EXPECT_EQ(offer->removed, 1);
  // Closing offer with the back key moves the queue on just as removeStartUpPopUp does.
  EXPECT_TRUE(onHud(rate.get()));
  EXPECT_EQ(exitDialogs(), 0u);
}

TEST_F(PopUpTest, AfterTheHudsCleanUpTheBackKeyReachesTheExitDialog) {
  PopUpRef tagged = makePopUp(), untagged = makePopUp();
  manager->addAndShowPopUp(untagged.get());
  manager->addAndShowPopUp(tagged.get());
  tagged->setTag(10011);
  hud->removeAllPopups();
  EXPECT_FALSE(onHud(tagged.get()));
  EXPECT_FALSE(onHud(untagged.get()));
  EXPECT_EQ(untagged->removed, 1);
  // The clean-up must empty the manager's stack as well as the HUD. An entry left behind would
  // keep the manager busy and catch the back key before the exit dialog.
  EXPECT_TRUE(manager->canAdd());
  app.back();
  EXPECT_EQ(exitDialogs(), 1u);
}

TEST_F(PopUpTest, TheAdvertisementWaitsForTheLastStartUpPopUp) {
  PopUpRef first = makePopUp(), second = makePopUp();
  manager->addStartUpPopUp(first.get(), kStartUpPopPriorityOffer);
  manager->addStartUpPopUp(second.get(), kStartUpPopPriorityOffer);
  manager->showStartUpPopUpIfAvailable();
  // The log is cleared before each call so that a line from earlier steps cannot satisfy or spoil
  // the checks.
  os::testing::clearLog();
  manager->showAdsPopUp();
  EXPECT_TRUE(os::testing::logContains("TKPopUpManager :  showAdsPopUp 1"));
  EXPECT_FALSE(os::testing::logContains("TKPopUpManager :  showAdsPopUp 2"));

  manager->removeStartUpPopUp();
  os::testing::clearLog();
  // The second pop-up is on screen at this point and the count is 1, not 0: the gate opens during
  // the last start-up pop-up, not after it.
  manager->showAdsPopUp();
  EXPECT_TRUE(os::testing::logContains("TKPopUpManager :  showAdsPopUp 2"));
}

TEST_F(PopUpTest, TheAdvertisementGateShowsNGageThenChartBoostWithinTheirDailyAllowances) {
  // The inner withKey adds the salt to the base configuration, and the outer one adds the
  // analytics section that enables both advertisement services.
  const std::string build = withKey(
      withKey(R"({"game_id": 7, "app_key": "ak", "game_code": "farm", "game_server_url": "https://game.test/",
                  "social_server_url": "https://social.test/", "game_log_server_url": "https://log.test/",
                  "in_app_log_server_url": "https://iap.test/"})",
              "request_salt", (std::string("\"") + kTestRequestSalt + "\"").c_str()),
      "analytics",
      R"({"n_gage": {"enabled": true, "app_key": "ng-1"},
          "chart_boost": {"enabled": true, "app_id": "cb", "app_secret": "cb-secret"}})");
  installSharedGameConfig(build);
  // Both services get an allowance of 1, so two calls use up everything and a third has nothing
  // left to show.
  KWRef<KWMap> configuration = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
      R"({"CustomConfig": {"marketing_sdks": {
            "ngage": {"enabled": 1, "popup_enabled": 1, "popup_user_group": 2, "popup_min_level": 0,
                      "ngage_popup_count": 1},
            "chartBoost": {"enabled": 1, "popup_enabled": 1, "popup_user_group": 2, "popup_min_level": 0,
                           "popup_count": 1}}}})"));
  TKGameConstants::sharedGameConstants()->populateCustomObj(configuration.get());
  struct Step {
    size_t nGage;
    size_t chartBoost;
  };
  // One nGage showing a day, then one ChartBoost showing, then none.
  const Step steps[] = {{1, 0}, {1, 1}, {1, 1}};
  // The script's counts are running totals, so the expected values are too: {1, 0} after the first
  // call, {1, 1} after the second, and an unchanged {1, 1} after the third.
  for (const Step& step : steps) {
    manager->showAdsPopUp();
    EXPECT_EQ(script().count("shownGageAnalyticsDialog"), step.nGage);
    EXPECT_EQ(script().count("showChartBoostInterstitial"), step.chartBoost);
  }
  // The constants and the build configuration are shared and the fixture's TearDown does not reset
  // them, so the test puts them back itself to keep its advertisement settings out of later tests.
  TKGameConstants::purgeSharedInstance();
  installSharedGameConfig("{}");
}

}  // namespace
}  // namespace popuptests
