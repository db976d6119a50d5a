// The social panel over the HUD with linked users in the game database: the tabs and their rows,
// the badge, touches (taps, sideways drags, a second finger, outside), visits from rows and the
// HUD gate while something is held, the Facebook connect's deferred reload, the latest-helpers
// fetch gate, and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GameState/TKUserState.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "SocialPanelFixture.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Touch.h"
#include "platform/os/os.h"
#include "virtual_goods/config/VGGameConfig.h"

namespace socialpanel {
namespace {

using Ids = std::vector<std::string>;

// Checks the first view of the panel: which linked users become rows and in what order, what each
// kind of row shows, and how the tab buttons look. It ends on the intros, each of which has to
// leave its line in the log when its tab is first shown.
TEST_F(SocialPanelTest, OpensOnTheStoredFriendsTabWithTheFixedRowsBotAndPlayers) {
  // SetUp marks both intros as seen. Unless the flags are cleared before the panel opens, the two
  // playTutorial lines checked at the end would not be expected.
  state()->getUser()->updateTutorialFlag2(0);  // the panel's intros not yet seen
  TKSocialScene* panel = open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(app.readerComplaints(), "");
  EXPECT_EQ(panel->getShownTab(), kGSocialTabFriends);
  // Ids 0 and 1 are the fan page and connect rows, which have no database row. Cy is left out as a
  // follower (relation 4), and Bob (relation 1) joins only after a Facebook connect.
  EXPECT_EQ(ids(panel->getShownList()), (Ids{"0", "1", "7", "f3", "u77", "g7"}));
  EXPECT_FALSE(panel->noRecordLabel->isVisible());

  TKSocialItemCell* fanPage = cell(panel, 0);
  TKSocialItemCell* connect = cell(panel, 1);
  TKSocialItemCell* bot = cell(panel, 2);
  TKSocialItemCell* player = cell(panel, 3);
  ASSERT_TRUE(fanPage && connect && bot && player);
  EXPECT_EQ(text(fanPage->userLabel_.get()), "Fan page");
  EXPECT_EQ(pictureOf(fanPage), "fan_page_btn.png");
  EXPECT_EQ(text(connect->userLabel_.get()), "Connect");
  EXPECT_TRUE(connect->fbIcon_->isVisible());
  EXPECT_EQ(text(bot->userLabel_.get()), "Robo");
  EXPECT_EQ(pictureOf(bot), "bot7.png");
  EXPECT_TRUE(bot->levelLabel->isVisible());
  EXPECT_EQ(text(bot->levelLabel.get()), "12");
  EXPECT_FALSE(bot->fbIcon_->isVisible());
  EXPECT_FALSE(bot->mainMenu_->isVisible()) << "bots get no message buttons";
  EXPECT_EQ(text(player->levelLabel.get()), "5");
  EXPECT_TRUE(player->mainMenu_->isVisible());

  // The shown tab's button is disabled and in front, its caption black; the others white.
  EXPECT_FALSE(panel->friendsMenuItem_->isEnabled());
  EXPECT_EQ(panel->friendsMenu_->getZOrder(), 0);
  EXPECT_EQ(panel->followersMenu_->getZOrder(), -10);
  EXPECT_TRUE(panel->followersMenuItem_->isEnabled());
  EXPECT_EQ(panel->friendsMenuLabel_->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(panel->followersMenuLabel_->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(text(panel->latestHelperMenuLabel_.get()), "Helpers");
  EXPECT_EQ(panel->friendsMenuLabel_->getZOrder(), 10);
  EXPECT_TRUE(os::testing::logContains("playTutorial 40")) << "the friends intro";
  panel->followersTabPressed(nullptr);
  EXPECT_TRUE(os::testing::logContains("playTutorial 41")) << "the followers intro";
}

TEST_F(SocialPanelTest, EachTabListsItsRowsOrItsEmptyText) {
  struct Case {
    const char* name;
    // A pointer to the tab's handler, called with a null sender, so the tabs are switched without
    // going through the menu or touches.
    void (TKSocialScene::*press)(engine::Ref*);
    int tab;
    Ids rows;
    const char* empty;  // null: the empty text is hidden
  };
  // The order matters. Friends comes last because the panel already opens on it, and it follows
  // the empty helpers tab so that the empty text has to be hidden again. Cy is on two tabs:
  // relation 4 makes him a follower, and his last column, 1, makes him needy.
  const Case cases[] = {
      {"followers", &TKSocialScene::followersTabPressed, kGSocialTabFollowers, {"f4"}, nullptr},
      {"needy", &TKSocialScene::needyTabPressed, kGSocialTabNeedy, {"f4"}, nullptr},
      {"latest helpers, none fetched", &TKSocialScene::latestHelpersTabPressed, kGSocialTabLatestHelpers, {},
       "No helpers yet"},
      {"friends", &TKSocialScene::friendsTabPressed, kGSocialTabFriends, {"0", "1", "7", "f3", "u77", "g7"}, nullptr},
  };
  TKSocialScene* panel = open();
  ASSERT_NE(panel, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (panel->*c.press)(nullptr);
    EXPECT_EQ(store()->getSelectedTab(), c.tab);
    EXPECT_EQ(panel->getShownTab(), c.tab);
    EXPECT_EQ(ids(panel->getShownList()), c.rows);
    // Even the longest list, six rows, is expected to have all its cells in use at once, so a cell
    // left over from the previous tab would show in this count.
    EXPECT_EQ(panel->getTableView()->cellsInUse().size(), c.rows.size());
    EXPECT_EQ(panel->noRecordLabel->isVisible(), c.empty != nullptr);
    if (c.empty) {
      EXPECT_EQ(text(panel->noRecordLabel.get()), c.empty);
    }
  }
  // The needy tab's rows carry the help line.
  panel->needyTabPressed(nullptr);
  ASSERT_NE(cell(panel, 0), nullptr);
  EXPECT_TRUE(cell(panel, 0)->helplbl_->isVisible());
  EXPECT_EQ(text(cell(panel, 0)->helplbl_.get()), "Needs help");
  // The same user heads both tabs, so the help line has to follow the shown tab and not the user's
  // needy column.
  panel->followersTabPressed(nullptr);
  EXPECT_FALSE(cell(panel, 0)->helplbl_->isVisible());

  // The store remembers the tab for the next opening.
  hud->closeSocialUiIfOpen();
  // Lets the slide-out finish, so the next opening builds on a HUD without the old panel.
  app.advanceSeconds(0.5);
  // The open helper writes a tab into the store, so it is handed the store's own value. That keeps
  // the followers tab, pressed last, as the one being tested.
  TKSocialScene* again = open(store()->getSelectedTab());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getShownTab(), kGSocialTabFollowers);
}

TEST_F(SocialPanelTest, TheBadgeShowsNewFollowersFromOneAndStaysWhileOpen) {
  struct Case {
    int count;
    bool shown;
    const char* label;
  };
  // Zero and negative counts both hide the badge and leave the label's text alone, so -2 still
  // reads 0. Only a count of one or more is written to the label.
  const Case cases[] = {{0, false, "0"}, {-2, false, "0"}, {3, true, "3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // Built directly because the open helper has no way to pass a follower count. The reference
    // keeps the panel usable for the whole case, whatever the HUD does with it.
    engine::RefPtr<TKSocialScene> panel = engine::RefPtr<TKSocialScene>::retain(TKSocialScene::getInstance(c.count));
    ASSERT_NE(panel, nullptr);
    hud->addChild(panel.get());
    EXPECT_EQ(panel->notificationSp_->isVisible(), c.shown);
    EXPECT_EQ(panel->notificationLabel_->isVisible(), c.shown);
    EXPECT_EQ(text(panel->notificationLabel_.get()), c.label) << "0: as the layout has it";
    panel->followersTabPressed(nullptr);
    EXPECT_EQ(panel->notificationSp_->isVisible(), c.shown) << "unchanged by the followers tab";
    panel->removeFromParentAndCleanup(true);
  }
}

// ---- touches ----

TEST_F(SocialPanelTest, OnlyASidewaysDragOfMoreThanFivePointsCancelsATap) {
  struct Case {
    const char* name;
    float dx, dy;
    bool tapped;
  };
  // The limit is exclusive and works both ways: 5 points still taps and 6 does not. Vertical
  // distance is not counted, so 60 points down the list remains a tap.
  const Case cases[] = {
      {"still", 0, 0, true},
      {"five points right", 5, 0, true},
      {"five points left", -5, 0, true},
      {"six points right", 6, 0, false},
      {"six points left", -6, 0, false},
      {"a long vertical drag", 0, 60, true},
  };
  TKSocialScene* panel = open();
  ASSERT_NE(panel, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel->getTableView()->reloadData();
    // Looked up after the reload, since the table may use another cell for the row than it did in
    // the previous case.
    TKSocialItemCell* fanPage = cell(panel, 0);
    ASSERT_NE(fanPage, nullptr);
    const engine::Point at = onRow(fanPage);
    const size_t before = fanPageOpenings();
    app.press(at);
    EXPECT_EQ(panel->getPressedCell(), fanPage);
    // Gives the press animation time to shrink the background to 0.9. The same wait after the
    // release lets it grow back to full size.
    app.advanceSeconds(0.2);
    EXPECT_FLOAT_EQ(fanPage->cellBGSp_->getScale(), 0.9f);
    // Moves in two halves to show that the distance is measured from where the press began. For
    // the six-point case the steps end at 3 and 6: neither step is longer than 3, yet the second
    // one cancels the tap.
    app.move(engine::Point(at.x + c.dx / 2, at.y + c.dy / 2));
    app.move(engine::Point(at.x + c.dx, at.y + c.dy));
    // Checked before the release: a drag drops the pressed row as soon as it passes the limit, not
    // when the finger lifts.
    EXPECT_EQ(panel->getPressedCell() != nullptr, c.tapped);
    app.release(engine::Point(at.x + c.dx, at.y + c.dy));
    EXPECT_EQ(fanPageOpenings(), before + (c.tapped ? 1 : 0));
    EXPECT_EQ(panel->getPressedCell(), nullptr);
    app.advanceSeconds(0.2);
    EXPECT_FLOAT_EQ(fanPage->cellBGSp_->getScale(), 1.0f);
    EXPECT_EQ(panel->getTouchCount(), 0);
  }
}

TEST_F(SocialPanelTest, ASecondFingerIsHeldAndIgnored) {
  TKSocialScene* panel = open();
  ASSERT_NE(panel, nullptr);
  const engine::Point fanPage = onRow(cell(panel, 0));
  app.press(fanPage, 1);
  // Lands on Ann's row, where a tap of its own would start a visit. The ready flag and the game
  // mode checked below show that none began.
  app.press(onRow(cell(panel, 3)), 2);
  EXPECT_EQ(panel->getTouchCount(), 2) << "claimed";
  EXPECT_EQ(panel->getPressedCell(), cell(panel, 0));
  // Ends 40 points sideways of the first finger's press, far over the five-point limit. If moves
  // were not matched to their finger, this would cancel the fan page tap.
  app.move(engine::Point(fanPage.x + 40, fanPage.y), 2);
  app.release(onRow(cell(panel, 3)), 2);
  EXPECT_EQ(fanPageOpenings(), 0u) << "the second finger taps nothing";
  EXPECT_EQ(panel->getPressedCell(), cell(panel, 0));
  EXPECT_TRUE(panel->getIsReady());
  EXPECT_EQ(state()->getGameMode(), kGameModeOwnFarm);
  app.release(fanPage, 1);
  EXPECT_EQ(fanPageOpenings(), 1u);
  EXPECT_EQ(panel->getTouchCount(), 0);
}

TEST_F(SocialPanelTest, ATouchOutsideTheBackgroundClosesThePanelUnclaimed) {
  TKSocialScene* panel = open();
  ASSERT_NE(panel, nullptr);
  // Keeps the panel alive after the HUD drops it, so that its parent can still be read at the end.
  engine::RefPtr<TKSocialScene> held = engine::RefPtr<TKSocialScene>::retain(panel);
  engine::RefPtr<engine::Touch> touch = engine::RefPtr<engine::Touch>::adopt(new engine::Touch());
  const engine::Point outside(480, 600);
  ASSERT_FALSE(panel->socialBackground->getBoundingBox().containsPoint(outside));
  // The touch takes its y measured from the opposite edge, so the height is subtracted here to
  // make the panel see the point at y 600.
  touch->setTouchInfo(1, outside.x, testsupport::HeadlessApp::kDesignHeight - outside.y);
  // Called directly because the return value is what matters: false leaves the touch unclaimed,
  // even though it closed the panel.
  EXPECT_FALSE(panel->ccTouchBegan(touch.get(), nullptr));
  EXPECT_FALSE(hud->getIsSocialOpen());
  EXPECT_TRUE(panel->getIsClosing());
  EXPECT_FALSE(panel->getIsReady());
  EXPECT_EQ(panel->getTouchCount(), 0);
  EXPECT_EQ(panel->getParent(), hud) << "until the slide-out ends";
  app.advanceSeconds(0.5);
  EXPECT_EQ(panel->getParent(), nullptr);
  EXPECT_EQ(hud->getChildByTag(10022), nullptr);
  EXPECT_TRUE(hud->shopButton_->isVisible()) << "the shop button is back";
}

// ---- visits ----

TEST_F(SocialPanelTest, AFriendRowTapVisitsSetsTheFriendIndexAndLogs) {
  TKSocialScene* panel = open();
  ASSERT_NE(panel, nullptr);
  // Set beforehand so that a visit which cleared the flag would be noticed. The followers and
  // needy tabs do clear it, as the next test shows.
  state()->getNeighborManager()->setIsFBFriend(true);
  const int ann = indexOf(panel, "f3");
  ASSERT_GE(ann, 0);
  app.tap(onRow(cell(panel, ann)));
  EXPECT_FALSE(panel->getIsReady());
  EXPECT_EQ(state()->getGameMode(), kGameModeVisitingNeighbour);
  EXPECT_EQ(state()->getNeighborVisitFrom(), 3);
  // The stored index is one less than the row's place in the shown list: Ann is at 3, so 2 is
  // stored.
  EXPECT_EQ(state()->getFriendNeighborIndex(), ann - 1);
  EXPECT_TRUE(state()->getNeighborManager()->getIsFBFriend()) << "the friends tab keeps the flag";
  const auto logged = events("VISITFRIENDFARM");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0]->getStringValueForKey("friends_id", ""), "f3");
  // Not ready: another row does nothing, and neither does the HUD's button.
  app.tap(onRow(cell(panel, 0)));
  EXPECT_EQ(fanPageOpenings(), 0u);
  EXPECT_FALSE(panel->getIsClickable());
}

// Adds a second row for the player's own id with relation 4 and the needy mark, so it turns up on
// the followers and needy tabs as well as among the friends. Each tab then gets two taps, which
// must leave the panel usable and the game on the own farm.
TEST_F(SocialPanelTest, ARefusedVisitLeavesThePanelReadyAndLogsOutsideTheFriendsTab) {
  // The player's own row: the visit manager never visits it.
  sql("INSERT INTO social_linked_users VALUES ('u77', 'Me', '', 1, 4, 44, 1, 1)");
  struct Case {
    const char* name;
    int tab;
    const char* event;
    // Null means that the tab logs nothing for a refused visit. The friends tab logs only when the
    // visit goes ahead; the other two log the tap either way.
    const char* field;
  };
  const Case cases[] = {
      {"friends", kGSocialTabFriends, "VISITFRIENDFARM", nullptr},
      {"followers", kGSocialTabFollowers, "VISITFOLLOWERFARM", "follower_id"},
      {"needy", kGSocialTabNeedy, "VISITHELPEREQUESTERFARM", "help_requester_id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TKSocialScene* panel = open(c.tab);
    ASSERT_NE(panel, nullptr);
    // A value no row could give, so finding it unchanged proves that the refused visit did not
    // write the index.
    state()->setFriendNeighborIndex(-7);
    state()->getNeighborManager()->setIsFBFriend(true);
    const int own = indexOf(panel, "u77");
    ASSERT_GE(own, 0);
    // The second tap shows that the first refusal did not lock the panel. The events helper
    // returns everything logged so far, so the expected count grows with the attempt, 1 and then
    // 2.
    for (int attempt = 1; attempt <= 2; ++attempt) {
      app.tap(onRow(cell(panel, own)));
      EXPECT_TRUE(panel->getIsReady());
      EXPECT_TRUE(panel->getIsClickable());
      EXPECT_EQ(state()->getGameMode(), kGameModeOwnFarm);
      EXPECT_EQ(state()->getFriendNeighborIndex(), -7);
      EXPECT_EQ(events(c.event).size(), c.field ? static_cast<size_t>(attempt) : 0u);
    }
    if (c.field) {
      EXPECT_EQ(events(c.event)[0]->getStringValueForKey(c.field, ""), "u77");
      // The flag was set to true before the taps, so it was the tap on this tab that cleared it,
      // although the visit itself was refused.
      EXPECT_FALSE(state()->getNeighborManager()->getIsFBFriend());
    }
    hud->closeSocialUiIfOpen();
    app.advanceSeconds(0.5);
  }
}

TEST_F(SocialPanelTest, TheHudButtonWaitsWhileARowOrAWatchedButtonIsHeld) {
  struct Case {
    const char* name;
    int tab;
    KWLayoutMember<engine::MenuItemSprite> TKSocialScene::*held;  // null: a row is pressed
    bool clickable;
  };
  // Each tab is paired with a button of another tab, and the connect button and a pressed row are
  // tried as well. Any one of them being held is enough to make the panel not clickable.
  const Case cases[] = {
      {"nothing held", kGSocialTabFriends, &TKSocialScene::needyTabMenuItem, true},
      {"friends tab, followers button", kGSocialTabFriends, &TKSocialScene::followersMenuItem_, false},
      {"followers tab, friends button", kGSocialTabFollowers, &TKSocialScene::friendsMenuItem_, false},
      {"helpers tab, needy button", kGSocialTabLatestHelpers, &TKSocialScene::needyTabMenuItem, false},
      {"needy tab, helpers button", kGSocialTabNeedy, &TKSocialScene::latestHelpersMenuItem_, false},
      {"connect button", kGSocialTabFriends, &TKSocialScene::facebookConnectMenuItem_, false},
      {"a pressed row", kGSocialTabFriends, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TKSocialScene* panel = open(c.tab);
    ASSERT_NE(panel, nullptr);
    // The first case has to name some button, because null stands for a pressed row. It is told
    // apart by its name and its button is never selected.
    const bool selects = c.held && std::string(c.name) != "nothing held";
    if (selects) (panel->*c.held)->selected();
    if (!c.held) app.press(onRow(cell(panel, 0)));
    EXPECT_EQ(panel->getIsClickable(), c.clickable);
    hud->socialClicked(nullptr);
    // The social button closes an open panel, so the open state afterwards is the opposite of
    // clickable: closed when the press went through, still open when it was gated.
    EXPECT_EQ(hud->getIsSocialOpen(), !c.clickable) << "a gated press changes nothing";
    // Lets go of whatever was held before closing, so the next case starts clean. The row's touch
    // is cancelled, not released, because a release would open the fan page.
    if (selects) (panel->*c.held)->unselected();
    if (!c.held) app.cancel(onRow(cell(panel, 0)));
    hud->closeSocialUiIfOpen();
    app.advanceSeconds(0.5);
  }
}

// ---- Facebook connect ----

TEST_F(SocialPanelTest, TheConnectRowConnectsAndTheTabReloadsOnTheNextFrame) {
  TKSocialScene* panel = open();
  ASSERT_NE(panel, nullptr);
  app.tap(onRow(cell(panel, 1)));
  TKFacebookManager* facebook = TKFacebookManager::getSharedInstance();
  EXPECT_EQ(facebook->getDelegate(), panel);
  // Stands in for the answer of the Facebook login. The panel only notes it inside this call and
  // reloads on the next frame, and it has already stopped being the delegate by then.
  facebook->facebookConnectFinished(true);
  EXPECT_EQ(ids(panel->getShownList()), (Ids{"0", "1", "7", "f3", "u77", "g7"})) << "not inside the call";
  EXPECT_EQ(facebook->getDelegate(), nullptr);
  app.step();
  // The connect row (1) is gone and Bob (fb1), a Facebook friend, now stands between the bot and
  // the other players.
  EXPECT_EQ(ids(panel->getShownList()), (Ids{"0", "7", "fb1", "f3", "u77", "g7"}));
  EXPECT_TRUE(panel->getIsReady());
  EXPECT_EQ(text(cell(panel, 1)->userLabel_.get()), "Robo");
  // Index 1 was the connect row with its Facebook icon and is now the bot, so filling a row has to
  // hide the icon as well as show it.
  EXPECT_FALSE(cell(panel, 1)->fbIcon_->isVisible()) << "a reused row";
  app.step();
  EXPECT_EQ(ids(panel->getShownList()).size(), 6u) << "one reload";
}

TEST_F(SocialPanelTest, ClosingBeforeTheNextFrameReloadsNothingAndAFailedConnectShowsNothing) {
  TKSocialScene* panel = open();
  ASSERT_NE(panel, nullptr);
  // The panel is examined after the HUD has closed it, so the test needs its own reference.
  engine::RefPtr<TKSocialScene> held = engine::RefPtr<TKSocialScene>::retain(panel);
  TKFacebookManager* facebook = TKFacebookManager::getSharedInstance();
  app.tap(onRow(cell(panel, 1)));
  // A failure also ends the wait and clears the delegate, but the connect row stays, so the tap
  // below can start a second attempt.
  facebook->facebookConnectFinished(false);
  EXPECT_EQ(facebook->getDelegate(), nullptr);
  app.step();
  EXPECT_EQ(ids(panel->getShownList()), (Ids{"0", "1", "7", "f3", "u77", "g7"}));

  app.tap(onRow(cell(panel, 1)));
  KWArray* shown = panel->getShownList();
  facebook->facebookConnectFinished(true);
  // The order is the point: the connect has succeeded and a reload is due, but the panel closes
  // before the frame that would carry it out.
  hud->closeSocialUiIfOpen();
  app.step();
  // Compares the array's address, not its contents, so a reload that built a new array with the
  // same rows would be noticed too.
  EXPECT_EQ(panel->getShownList(), shown);
  EXPECT_FALSE(panel->getIsReady());
}

TEST_F(SocialPanelTest, APanelThatGoesIsNoLongerTheWaitingDelegate) {
  TKFacebookManager* facebook = TKFacebookManager::getSharedInstance();
  {
    engine::RefPtr<TKSocialScene> panel = engine::RefPtr<TKSocialScene>::retain(TKSocialScene::getInstance(0));
    ASSERT_NE(panel, nullptr);
    hud->addChild(panel.get());
    // Makes the panel the waiting delegate without a tap. The block then ends with both the HUD's
    // and the test's references given up, so a delegate still set afterwards would point to a
    // panel that is gone.
    facebook->facebookConnectWithDelegate(panel.get());
    ASSERT_EQ(facebook->getDelegate(), panel.get());
    panel->removeFromParentAndCleanup(true);
  }
  app.step();
  EXPECT_EQ(facebook->getDelegate(), nullptr);
  facebook->facebookConnectFinished(true);  // nobody to tell
}

// ---- trips outside the app ----

TEST_F(SocialPanelTest, TheFanPageAndTheSocialLayersKeepTheGameFromRestartingOnResume) {
  // Counts matching log lines over the whole log so far. The checks therefore compare against a
  // count taken after the panel has opened, not against zero.
  auto noRestartRequests = [] {
    int count = 0;
    for (const auto& line : os::testing::logLines())
      count += line.text.find("gameShouldNotRestartOnResume") != std::string::npos;
    return count;
  };
  TKSocialScene* panel = open();
  ASSERT_NE(panel, nullptr);
  const int before = noRestartRequests();
  app.tap(onRow(cell(panel, 0)));
  ASSERT_EQ(fanPageOpenings(), 1u);
  EXPECT_EQ(script().last("openFanPage").args[0].asString(), VGGameConfig::sharedInstance()->getFacebookFanpageLinkId());
  EXPECT_EQ(noRestartRequests(), before + 1);
  EXPECT_TRUE(panel->getIsReady()) << "the panel stays as it was";

  panel->socialProcessStarted();
  panel->tesseraProcessStarted();
  panel->socialProcessEnded();
  panel->tesseraProcessEnded();
  // One request comes from the fan page tap, and the four calls above add two between them, not
  // one each.
  EXPECT_EQ(noRestartRequests(), before + 3);

  panel->onSocialInviteSuccess("sent");
  EXPECT_EQ(events("FBFRIENDREQUEST").size(), 1u);
}

// ---- latest helpers ----

TEST_F(SocialPanelTest, ALatestHelpersPressFetchesOnlyPastTheRefreshTimeAndShowsTheHeldList) {
  TKSocialScene* panel = open();
  ASSERT_NE(panel, nullptr);
  // Counted before the press, so helper fetches made earlier do not matter.
  const size_t before = fetchesTo("/helpers").size();
  panel->latestHelpersTabPressed(nullptr);
  ASSERT_EQ(fetchesTo("/helpers").size(), before + 1);
  EXPECT_EQ(ids(panel->getShownList()), Ids{}) << "what the store holds now";
  // Answers the fetch only now. The helper appears when the tab is pressed again below, which
  // reads the list the store has kept since.
  answerCall(fetchesTo("/helpers").back(), R"({"helpers": [{"cid": "h1", "user_name": "Hal", "level": 4}]})");

  panel->friendsTabPressed(nullptr);
  panel->latestHelpersTabPressed(nullptr);
  EXPECT_EQ(fetchesTo("/helpers").size(), before + 1) << "within the refresh time";
  EXPECT_EQ(ids(panel->getShownList()), Ids{"h1"});
  EXPECT_FALSE(panel->noRecordLabel->isVisible());
  EXPECT_FALSE(cell(panel, 0)->mainMenu_->isVisible()) << "no message buttons on this tab";

  // Moves the clock on by 601 seconds, past the refresh time, without waiting.
  os::testing::advanceMillis(601 * 1000);
  // The helpers tab is already the shown one, so pressing it again is enough to fetch once the
  // time is up.
  panel->latestHelpersTabPressed(nullptr);
  EXPECT_EQ(fetchesTo("/helpers").size(), before + 2);
  EXPECT_EQ(ids(panel->getShownList()), Ids{"h1"}) << "the held list until the answer";
}

// ---- bad input ----

TEST_F(SocialPanelTest, AnIndexOutsideTheShownListBuildsNoRowAndItsTapDoesNothing) {
  TKSocialScene* panel = open();
  ASSERT_NE(panel, nullptr);
  // The friends list has six rows, 0 to 5, so 6 is the first index past the end.
  EXPECT_EQ(panel->createCellForIndex(panel->getTableView(), 6), nullptr);
  // Above the largest 32-bit signed value, 2147483647. Narrowed to such an int it would become
  // -294967296 and pass a check that looks only at the upper end.
  EXPECT_EQ(panel->createCellForIndex(panel->getTableView(), 4000000000u), nullptr);
  // A cell that never came from the table, so it can carry whatever index the test gives it, first
  // one past the end and then -1.
  engine::RefPtr<TKSocialItemCell> stray = engine::RefPtr<TKSocialItemCell>::retain(TKSocialItemCell::getInstance());
  ASSERT_NE(stray, nullptr);
  stray->setIdx(6);
  panel->tableCellClicked(stray.get());
  stray->setIdx(-1);
  panel->tableCellClicked(stray.get());
  EXPECT_TRUE(panel->getIsReady());
  EXPECT_EQ(state()->getGameMode(), kGameModeOwnFarm);
  EXPECT_EQ(fanPageOpenings(), 0u);
}

TEST_F(SocialPanelTest, TheInviteButtonOpensThePopupAndClosesThePanelOnlyWhenReady) {
  TKSocialScene* panel = open();
  ASSERT_NE(panel, nullptr);
  TKPopUpManager* popUps = state()->getPopUpManager();
  // Holding a row makes the panel not ready for the invite, so the first press has to leave it
  // open.
  app.press(onRow(cell(panel, 0)));
  panel->fbPressed(nullptr);
  EXPECT_TRUE(hud->getIsSocialOpen()) << "a row is held";
  // Cancelled instead of released, because a release here would count as a tap on the fan page
  // row.
  app.cancel(onRow(cell(panel, 0)));
  panel->fbPressed(nullptr);
  EXPECT_FALSE(hud->getIsSocialOpen());
  // Exactly one popup after two presses, so the gated press opened none.
  EXPECT_EQ(popUps->getStackedPopUpCount(), 1u);
}

}  // namespace
}  // namespace socialpanel
