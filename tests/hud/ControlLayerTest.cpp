// The HUD read from its document: its members and selectors, the counters and the experience
// bar, level-up, the bulk operations, the panels and popups its buttons open, and what it
// withdraws when it goes.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/UI/TKCharityWaterIcon.h"
#include "Classes/UI/AboutUsUI/TKAboutusLayer.h"
#include "Classes/UI/FarmStatsUI/TKFarmStatsPopup.h"
#include "Classes/UI/HelpUI/TKHelpLayer.h"
#include "Classes/UI/InAppPopUp/TKInAppPopUp.h"
#include "Classes/UI/InformationBox/TKInformationBox.h"
#include "Classes/UI/TKLevelUpPopUp/TKLevelUpPopUp.h"
#include "Classes/UI/SettingLayer/TKSettingLayer.h"
#include "Classes/UI/ShopUI/TKShopScene.h"
#include "Classes/UI/TKSkipTutorialConfirmPopUp/TKSkipTutorialConfirmPopUp.h"
#include "Classes/UI/SocialUI/TKSocialScene.h"
#include "Classes/UI/StoragePopUp/TKStoragePopUp.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace {

using hudtests::HudTest;

// Takes the HUD built by the base fixture, calls its handlers or taps its buttons, and compares
// labels, visibility and child nodes with expected values. Many popups and panels are found by
// their tag among the HUD's children, while the open flags and scene getters tell what the HUD
// itself believes; the two can differ while a panel slides out. Game time moves only when a test
// advances the app. The player, the popup manager and the server settings are shared with the HUD,
// so a test changes them first and then asks the HUD to update.
class ControlLayerTest : public HudTest {
 protected:
  std::string text(engine::LabelTTF* label) const { return label ? label->getString() : "<none>"; }
  size_t levelUpPopUps() const { return app.findAll<TKLevelUpPopUp>(hud).size(); }
};

TEST_F(ControlLayerTest, TheDocumentGivesEveryMemberAndNoComplaint) {
  engine::Node* members[] = {hud->gemImage.get(),
                             hud->coinImage.get(),
                             hud->siloSprite.get(),
                             hud->barnSprite.get(),
                             hud->starImage_.get(),
                             hud->levelLabel.get(),
                             hud->skipButtonLabel.get(),
                             hud->homeButton_.get(),
                             hud->shopButton_.get(),
                             hud->offerButton.get(),
                             hud->xpEndFiller_.get(),
                             hud->gemStatSprite.get(),
                             hud->neighborHudBG.get(),
                             hud->neighborDPIcon.get(),
                             hud->socialButton_.get(),
                             hud->coinStatSprite.get(),
                             hud->xpStartFiller_.get(),
                             hud->gemsAddButton.get(),
                             hud->coinsAddButton.get(),
                             hud->countBubbleIcon.get(),
                             hud->settingsButton.get(),
                             hud->skipTutorialButton.get(),
                             hud->gemsCountLabel.get(),
                             hud->xpMiddleFiller_.get(),
                             hud->bannerTimeLabel.get(),
                             hud->healthBackground.get(),
                             hud->experienceLabel.get(),
                             hud->coinsCountLabel.get(),
                             hud->controlButtonsMenu.get(),
                             hud->neighborFollowMenu.get(),
                             hud->countBubbleLabel.get(),
                             hud->gemsAddBtnSprite.get(),
                             hud->coinsAddBtnSprite.get(),
                             hud->neighborNameLabel.get(),
                             hud->trainTrophieSprite_.get(),
                             hud->likeNotificationSp_.get(),
                             hud->neighborLevelLabel_.get(),
                             hud->unreadMsgCountLabel.get(),
                             hud->neighborLikeButton_.get(),
                             hud->neighborFollowButton.get(),
                             hud->socialCountBubbleIcon.get(),
                             hud->charityButtonNotice_.get(),
                             hud->charityButton_.get()};
  // EXPECT rather than ASSERT lets one run report each missing member. The number in the message
  // is the position in the list above, counted from 0, so 0 is gemImage and 2 is siloSprite.
  for (size_t i = 0; i < sizeof(members) / sizeof(members[0]); ++i) EXPECT_NE(members[i], nullptr) << "member " << i;
  EXPECT_EQ(readerComplaints(), "");
  EXPECT_EQ(hud->controlButtonsMenu->getTouchPriority(), -130);
  EXPECT_EQ(hud->neighborFollowMenu->getTouchPriority(), -130);
  EXPECT_FLOAT_EQ(hud->levelLabel->getStrokeSize(), 1.1f);
  EXPECT_NE(hud->getContainerNode(), nullptr);
  EXPECT_EQ(hud->getContainerNode()->getZOrder(), 100);
}

TEST_F(ControlLayerTest, CountersShowThePlayer) {
  EXPECT_EQ(text(hud->coinsCountLabel.get()), "120");
  EXPECT_EQ(text(hud->gemsCountLabel.get()), "7");
  EXPECT_EQ(text(hud->levelLabel.get()), "1");
  EXPECT_EQ(text(hud->experienceLabel.get()), "5/10");
  // A full bar has a middle part scaled to 105. With 5 of 10 points that is 105 * 5 / 10 = 52.5.
  EXPECT_FLOAT_EQ(hud->xpMiddleFiller_->getScaleX(), 52.5f);

  // With no next level there is no span to measure against, so the label shows the experience
  // alone, without a slash, and the bar is drawn full whatever the number.
  user->setLevel(4);  // the top level: no level 5 in the table
  user->setExperience(7);
  hud->updatePlayerHud();
  EXPECT_EQ(text(hud->experienceLabel.get()), "7");
  EXPECT_TRUE(hud->xpEndFiller_->isVisible());
  EXPECT_FLOAT_EQ(hud->xpMiddleFiller_->getScaleX(), 105);
}

TEST_F(ControlLayerTest, ExperienceBarByExperienceAndSpan) {
  struct Case {
    // The middle part is 105 * xp / span, so 7 of 20 gives 36.75. The start cap shows as soon as
    // there is any progress, the end cap only on a full bar. A negative experience counts as
    // empty. A span of 0 counts as full, although 1 is beyond 0, so it has to be handled before
    // the check that ignores experience beyond the span.
    int64_t xp, span;
    bool start, end;
    float middle;
  } cases[] = {
      {0, 10, false, false, 0},   {5, 10, true, false, 52.5f}, {10, 10, true, true, 105},
      {-3, 10, false, false, 0},  {1, 0, true, true, 105},     {7, 20, true, false, 36.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.xp) + "/" + std::to_string(c.span));
    hud->updateXpProgressBar(c.xp, c.span);
    EXPECT_EQ(hud->xpStartFiller_->isVisible(), c.start);
    EXPECT_EQ(hud->xpEndFiller_->isVisible(), c.end);
    EXPECT_FLOAT_EQ(hud->xpMiddleFiller_->getScaleX(), c.middle);
  }
  // The bar is first drawn half full, so that the ignored call after it would show up as a changed
  // scale or a visible end cap.
  hud->updateXpProgressBar(5, 10);
  hud->updateXpProgressBar(11, 10);  // beyond the span: the bar stays
  EXPECT_FLOAT_EQ(hud->xpMiddleFiller_->getScaleX(), 52.5f);
  EXPECT_FALSE(hud->xpEndFiller_->isVisible());
}

TEST_F(ControlLayerTest, LevelUpOpensOnePopUpAndWaitsForTheNextPost) {
  // The arguments are experience 5, span 30, the new level 3, the level-up flag and the previous
  // level 1. Two levels are passed at once, yet only one popup opens, and it carries both ends of
  // the jump.
  hud->updateXpProgressBarWithEffect(5, 30, 3, true, 1);
  ASSERT_EQ(levelUpPopUps(), 1u);
  auto* popUp = app.find<TKLevelUpPopUp>(hud);
  EXPECT_EQ(popUp->getTag(), 10003);
  EXPECT_EQ(popUp->getLevel(), 3);
  EXPECT_EQ(popUp->getPreviousLevel(), 1);
  EXPECT_EQ(text(hud->levelLabel.get()), "3");
  EXPECT_EQ(text(hud->experienceLabel.get()), "5/30");

  // An update without a level-up must leave the open popup alone and add no second one.
  hud->updateXpProgressBarWithEffect(6, 30, 3, false, 3);
  EXPECT_EQ(levelUpPopUps(), 1u);
  engine::NotificationCenter::getInstance()->postNotification("levelCompleteNotification");
}

TEST_F(ControlLayerTest, TheLevelCompleteObserverGoesWithTheHud) {
  hud->updateXpProgressBarWithEffect(5, 30, 3, true, 1);
  // The level-up leaves the HUD observing the notification. Flushing the controller drops the
  // scene, and the step after it lets the HUD go completely before the test posts again.
  controller->flushMainController();  // the scene and its HUD go
  app.step();
  EXPECT_EQ(TKControlLayer::existingControlLayer(), nullptr);
  // A post after the HUD went must reach no one (the sanitizer catches a dangling observer).
  engine::NotificationCenter::getInstance()->postNotification("levelCompleteNotification");
}

TEST_F(ControlLayerTest, TheProfilePictureRequestGoesWithTheHud) {
  hud->setFacebookIcon("1234");
  TKProfileImageManager* images = TKProfileImageManager::sharedInstance();
  // Registrations are numbered from 1 in the order they are made. The first request gets 1 and the
  // second 2, so these numbers tell which request is still alive. The HUD holds one at a time and
  // must cancel it when it goes, or a picture arriving later would be delivered to a deleted HUD.
  EXPECT_TRUE(images->hasRegistration(1));
  hud->setFacebookIcon("5678");  // a new request replaces the one before
  EXPECT_FALSE(images->hasRegistration(1));
  EXPECT_TRUE(images->hasRegistration(2));
  controller->flushMainController();
  app.step();
  EXPECT_FALSE(images->hasRegistration(2));
}

TEST_F(ControlLayerTest, TheHudGoingAfterThePictureManagerMakesNoNewOne) {
  hud->setFacebookIcon("1234");
  ASSERT_TRUE(TKProfileImageManager::sharedInstance()->hasRegistration(1));
  // The picture manager goes first here. When the HUD then withdraws its request it has to look
  // for an existing manager, because asking for the shared one would create it again during
  // shutdown. The last check uses existingInstance for the same reason.
  TKProfileImageManager::purgeSharedInstance();
  controller->flushMainController();
  app.step();
  EXPECT_EQ(TKProfileImageManager::existingInstance(), nullptr);
}

TEST_F(ControlLayerTest, APictureArrivingWithoutTextureShowsTheDefault) {
  hud->updateImageTextureForId("1234", "1234", nullptr);
  // Comparing pointers works because the texture cache returns the same texture object for a file
  // it has already loaded.
  EXPECT_EQ(hud->neighborDPIcon->getTexture(), engine::TextureCache::getInstance()->addImage("userDefaultDP.png"));
}

TEST_F(ControlLayerTest, InformationBubbleSlidesInAndOut) {
  // This text id stands for no message: neither a box nor a sound may come of it.
  hud->showInformationBox("0_0_0", kInformationViewMessage);
  EXPECT_EQ(hud->getInformationBox(), nullptr);
  EXPECT_TRUE(app.audioCalls().empty());

  hud->showInformationBox("REGISTRATION_INFO_MSG", kInformationViewMessage);
  // The test keeps its own reference because the box is later taken off the HUD, and its position
  // and parent are still read after that.
  engine::RefPtr<TKInformationBox> box = engine::RefPtr<TKInformationBox>::retain(hud->getInformationBox());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->getZOrder(), 9);
  app.advanceSeconds(0.2);
  // The box rests at y 0 when it is out of view and slides by its own height, so minus the height
  // means fully shown.
  EXPECT_FLOAT_EQ(box->getPosition().y, -box->getBoundingBox().size.height);
  hud->showInformationBox("OTHER", kInformationViewMessage);
  EXPECT_EQ(hud->getInformationBox(), box.get());  // refreshed in place
  EXPECT_EQ(std::string(box->msgLabel->getString()), "OTHER");

  // With false the box slides back to y 0 over time. With true it is taken off the HUD and
  // forgotten at once, with no time advanced.
  hud->hideInformationBox(false);
  app.advanceSeconds(0.2);
  EXPECT_FLOAT_EQ(box->getPosition().y, 0);
  hud->hideInformationBox(true);
  EXPECT_EQ(hud->getInformationBox(), nullptr);
  EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(ControlLayerTest, RemoveAllPopupsKeepsTheSettingsAndLanguagePopUps) {
  // Plain nodes under the popup tags are enough, since these popups are found by tag. The shop
  // opened below adds the fourth tag that has to disappear, 10021.
  for (int tag : {10003, 10016, 10020, 10031, 10032}) {
    engine::Node* child = engine::Node::create();
    hud->addChild(child, 4, tag);
  }
  hud->shopClicked(nullptr);
  hud->showInformationBox("TEXT", kInformationViewMessage);
  hud->removeAllPopups();
  for (int tag : {10003, 10016, 10020, 10021}) EXPECT_EQ(hud->getChildByTag(tag), nullptr) << tag;
  for (int tag : {10031, 10032}) EXPECT_NE(hud->getChildByTag(tag), nullptr) << tag;
  EXPECT_FALSE(hud->getIsShopOpen());
  EXPECT_EQ(hud->getShopScene(), nullptr);
  EXPECT_EQ(hud->getInformationBox(), nullptr);
}

TEST_F(ControlLayerTest, AShopKeptClosedGoesWithTheOtherPopupsAndOpensAgainOnTheHud) {
  hud->shopClicked(nullptr);
  // Opening the social panel hides the shop without giving it up, so the HUD still points to it.
  // If removeAllPopups took the panel away but left that pointer, the next click would bring back
  // a shop that is no longer on the HUD, which is why its parent is checked at the end.
  hud->socialClicked(nullptr);  // the shop slides out but is kept
  hud->removeAllPopups();
  EXPECT_EQ(hud->getShopScene(), nullptr);
  EXPECT_FALSE(hud->getIsSocialOpen());
  hud->shopClicked(nullptr);
  ASSERT_NE(hud->getShopScene(), nullptr);
  EXPECT_EQ(hud->getShopScene()->getParent(), hud);
  EXPECT_TRUE(hud->getShopScene()->isVisible());
}

TEST_F(ControlLayerTest, ControlMenuModes) {
  // The modes form three steps: nothing enabled, the shop button alone, and everything. The shop
  // has its own column because it is the one button whose state differs from the rest in the
  // middle mode.
  struct Case {
    kControlMenuButtonsEnabled mode;
    bool shop, others;
  } cases[] = {{kControlMenuButtonsEnabledNone, false, false},
               {kControlMenuButtonsEnabledOnlyShop, true, false},
               {kControlMenuButtonsEnabledAll, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    hud->controlMenuSetEnabled(c.mode);
    EXPECT_EQ(hud->shopButton_->isEnabled(), c.shop);
    for (engine::MenuItem* item :
         {hud->starImage_.get(), hud->socialButton_.get(), hud->settingsButton.get(), hud->gemsAddBtnSprite.get(),
          hud->coinsAddButton.get(), hud->neighborFollowButton.get()})
      EXPECT_EQ(item->isEnabled(), c.others);
    // No mode brings up the skip button by itself; that takes the server's permission and a
    // running tutorial.
    EXPECT_FALSE(hud->skipTutorialButton->isVisible());
  }
}

TEST_F(ControlLayerTest, ShopButtonTapOpensAndClosesTheBuildShop) {
  app.tap(testsupport::HeadlessApp::centreOf(hud->shopButton_.get()));
  TKShopScene* shop = hud->getShopScene();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(hud->getIsShopOpen());
  EXPECT_EQ(shop->getTag(), 10021);
  EXPECT_EQ(shop->getZOrder(), -1);
  EXPECT_EQ(shop->getSelectedTab(), 2);
  EXPECT_FALSE(hud->settingsButton->isVisible());  // the top HUD makes room
  EXPECT_TRUE(hud->coinStatSprite->isVisible());

  // The HUD forgets the shop at once, while the node stays under its tag until the slide is over.
  // Code that asks whether the shop is open has to use the flag, not look for the child. The
  // settings button is checked only after the slide.
  hud->shopClicked(nullptr);
  EXPECT_FALSE(hud->getIsShopOpen());
  EXPECT_EQ(hud->getShopScene(), nullptr);
  EXPECT_NE(hud->getChildByTag(10021), nullptr);  // slides out first
  app.advanceSeconds(1);
  EXPECT_EQ(hud->getChildByTag(10021), nullptr);
  EXPECT_TRUE(hud->settingsButton->isVisible());
}

// However the shop is closed, the top bar it hid comes back and the settings button's first tap
// opens the settings. The back key closes the shop rather than offering to leave the game.
struct ShopClosing {
  const char* how;
  // A plain function pointer, so the lambdas in the table can capture nothing; they get the app
  // and the HUD passed in.
  void (*close)(testsupport::HeadlessApp&, TKControlLayer*);
};

class ShopClosingTest : public ControlLayerTest, public ::testing::WithParamInterface<ShopClosing> {};

TEST_P(ShopClosingTest, AfterTheShopClosesTheFirstTapOnSettingsOpensThem) {
  app.tap(testsupport::HeadlessApp::centreOf(hud->shopButton_.get()));
  ASSERT_TRUE(hud->getIsShopOpen());
  // The panel gets half a second to slide in, so that the closing starts from a shop that has
  // settled.
  app.advanceSeconds(0.5);
  GetParam().close(app, hud);
  EXPECT_FALSE(hud->getIsShopOpen());
  // This matters for the back key: the shop must use up the key press, or the question about
  // leaving the game would appear as well.
  EXPECT_EQ(script().count("showExitDialog"), 0u);
  app.advanceSeconds(1);
  EXPECT_EQ(hud->getChildByTag(10021), nullptr);
  // The test stops here if the button is hidden, as a tap at its place would then say nothing
  // about the settings.
  ASSERT_TRUE(hud->settingsButton->isVisible());
  app.tap(testsupport::HeadlessApp::centreOf(hud->settingsButton.get()));
  EXPECT_NE(dynamic_cast<TKSettingLayer*>(hud->getChildByTag(10032)), nullptr);
}

const ShopClosing kShopClosings[] = {
    {"BackKey", [](testsupport::HeadlessApp& app, TKControlLayer*) { app.back(); }},
    {"ShopButton",
     [](testsupport::HeadlessApp& app, TKControlLayer* hud) {
       app.tap(testsupport::HeadlessApp::centreOf(hud->shopButton_.get()));
     }},
    {"TapBesideThePanel", [](testsupport::HeadlessApp& app, TKControlLayer*) { app.tap(engine::Point(700, 300)); }},
};
// The text in "how" becomes the end of the test's name, as in
// AfterTheShopClosesTheFirstTapOnSettingsOpensThem/BackKey. Each entry therefore needs a different
// text made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(ByEachWay, ShopClosingTest, ::testing::ValuesIn(kShopClosings),
                         [](const ::testing::TestParamInfo<ShopClosing>& info) { return std::string(info.param.how); });

TEST_F(ControlLayerTest, ShopAndSocialPanelsCloseEachOther) {
  hud->shopClicked(nullptr);
  // The pointer is kept to show that the very same shop is hidden and later shown again. Closing
  // by the shop button is different: there the HUD drops the panel.
  TKShopScene* shop = hud->getShopScene();
  hud->socialClicked(nullptr);  // slides the shop out but keeps it
  EXPECT_TRUE(hud->getIsSocialOpen());
  EXPECT_FALSE(hud->getIsShopOpen());
  EXPECT_EQ(hud->getShopScene(), shop);
  EXPECT_TRUE(shop->getIsHidden());
  ASSERT_NE(hud->getSocialScene(), nullptr);
  EXPECT_EQ(hud->getSocialScene()->getTag(), 10022);
  EXPECT_FALSE(hud->shopButton_->isVisible());

  hud->shopClicked(nullptr);  // closes the social panel first
  EXPECT_FALSE(hud->getIsSocialOpen());
  EXPECT_EQ(hud->getSocialScene(), nullptr);
  EXPECT_TRUE(hud->getIsShopOpen());
  EXPECT_FALSE(shop->getIsHidden());
}

TEST_F(ControlLayerTest, OpenShopOnATabScrollsToTheItem) {
  // Tab 0 means the tab already selected, which needs an open panel, so on a closed shop the call
  // does nothing.
  hud->openShop(0, "");  // the current tab of no panel: nothing
  EXPECT_EQ(hud->getShopScene(), nullptr);
  hud->openShop(3, "1_3_2");
  ASSERT_NE(hud->getShopScene(), nullptr);
  EXPECT_EQ(hud->getShopScene()->getSelectedTab(), 3);
  // The shop is already open on tab 3, so this call has to switch the tab of the open panel.
  hud->openShop(4, "");
  EXPECT_EQ(hud->getShopScene()->getSelectedTab(), 4);
}

TEST_F(ControlLayerTest, ShopCountBubble) {
  // A count above zero wins over the new mark, so 1 with isNew shows "1". "New" appears only when
  // the count is 0, and with neither the bubble is hidden. A null text means the label isn't
  // compared, as nobody sees it.
  struct Case {
    int count;
    bool isNew, shown;
    const char* text;
  } cases[] = {{3, false, true, "3"}, {0, true, true, "New"}, {0, false, false, nullptr}, {1, true, true, "1"}};
  for (const Case& c : cases) {
    hud->showCountBubbleOnShop(c.count, c.isNew);
    EXPECT_EQ(hud->countBubbleIcon->isVisible(), c.shown) << c.count;
    if (c.text) {
      EXPECT_EQ(text(hud->countBubbleLabel.get()), c.text);
    }
  }
}

TEST_F(ControlLayerTest, CurrencyButtonsGrantInADebugLibraryAndOpenTheShopTab) {
  // The cases run in this order on one player, so the sums build up. The gems button turns 7 gems
  // into 1007; the coins button then turns 120 coins into 1120 and leaves the 1007 gems as they
  // are.
  struct Case {
    int tab;  // 1 the gems button, 2 the coins button
    int32_t coins, gems;
  } cases[] = {{1, 120, 1007}, {2, 1120, 1007}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    if (c.tab == 1)
      hud->gemPurchasePressed(nullptr);
    else
      hud->coinPurchasePressed(nullptr);
#ifndef NDEBUG
    EXPECT_EQ(user->getCoins(), c.coins);
    EXPECT_EQ(user->getBucks(), c.gems);
    EXPECT_EQ(text(hud->gemsCountLabel.get()), std::to_string(c.gems));
#else
    EXPECT_EQ(user->getCoins(), 120);
    EXPECT_EQ(user->getBucks(), 7);
#endif
    auto* popUp = dynamic_cast<TKInAppPopUp*>(hud->getChildByTag(10016));
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->getTab(), c.tab);
    // The popup must go before the next case, because the buttons open nothing while another popup
    // is up.
    manager->removeCurrentPopUp();
  }
}

TEST_F(ControlLayerTest, OnANeighboursFarmTheCurrencyButtonsOnlyTellWhy) {
  TKGameState::sharedGameState()->setGameMode(kGameModeVisitingNeighbour);
  hud->gemPurchasePressed(nullptr);
  // The gems stay at 7 in a debug library too, so the game mode has to be checked before anything
  // is granted.
  EXPECT_EQ(user->getBucks(), 7);
  EXPECT_EQ(hud->getChildByTag(10016), nullptr);
  EXPECT_NE(hud->getContainerNode()->getChildByTag(102), nullptr);  // the floating message
}

TEST_F(ControlLayerTest, PopUpButtonsOpenTheirPopUpsOnlyWhenTheManagerAllows) {
  hud->settingBtnClicked(nullptr);
  ASSERT_NE(dynamic_cast<TKSettingLayer*>(hud->getChildByTag(10032)), nullptr);
  hud->starButtonPressed(nullptr);  // a popup is up: nothing more
  EXPECT_EQ(app.find<TKFarmStatsPopup>(hud), nullptr);
  manager->removeCurrentPopUp();

  // The mark is set on the HUD first; opening the statistics passes it on to the popup and clears
  // it here, so it never shows in both places.
  hud->showLikeNotificationSprite(true);
  hud->starButtonPressed(nullptr);
  auto* stats = app.find<TKFarmStatsPopup>(hud);
  ASSERT_NE(stats, nullptr);
  ASSERT_NE(stats->newNotificationSp_, nullptr);
  EXPECT_TRUE(stats->newNotificationSp_->isVisible()) << "the popup takes over the HUD's like mark";
  EXPECT_FALSE(hud->likeNotificationSp_->isVisible());
  manager->removeCurrentPopUp();

  hud->openStoragePanel(1, true);
  auto* storage = dynamic_cast<TKStoragePopUp*>(hud->getChildByTag(10014));
  ASSERT_NE(storage, nullptr);
  EXPECT_EQ(storage->getStorageType(), 1);
}

TEST_F(ControlLayerTest, BarnAndSiloTargetsCountTheirFlights) {
  // Showing counts up and hiding counts down. After two shows and one hide a flight is still under
  // way, so the barn stays until the second hide.
  hud->showBarn();
  hud->showBarn();
  hud->hideBarn();
  EXPECT_TRUE(hud->barnSprite->isVisible());
  hud->hideBarn();
  EXPECT_FALSE(hud->barnSprite->isVisible());

  hud->showSilo();
  // The count is set to 0 along with hiding the sprite. A count left at 1 would keep the silo
  // visible after the next flight had landed.
  hud->switchToHomeLayout();  // a layout switch forgets the flights
  EXPECT_EQ(hud->getSiloShowCount(), 0);
  EXPECT_FALSE(hud->siloSprite->isVisible());
}

TEST_F(ControlLayerTest, NeighbourAndHomeLayouts) {
  hud->switchToNeighborLayout();
  for (engine::Node* hidden : std::initializer_list<engine::Node*>{
           hud->starImage_.get(), hud->shopButton_.get(), hud->settingsButton.get(), hud->healthBackground.get()})
    EXPECT_FALSE(hidden->isVisible());
  EXPECT_TRUE(hud->homeButton_->isVisible());
  EXPECT_TRUE(hud->neighborHudBG->isVisible());
  // A farm that is already liked can't be liked again, so the button is disabled instead of
  // hidden.
  hud->setNeighborLiked(true);
  EXPECT_FALSE(hud->neighborLikeButton_->isEnabled());
  hud->setSelectedFollowButton(true, true);
  EXPECT_TRUE(hud->neighborFollowButton->isSelected());
  hud->hideFollowButton();
  EXPECT_FALSE(hud->neighborFollowButton->isVisible());

  hud->switchToHomeLayout();
  EXPECT_TRUE(hud->shopButton_->isVisible());
  EXPECT_FALSE(hud->homeButton_->isVisible());
  EXPECT_FALSE(hud->neighborHudBG->isVisible());
}

TEST_F(ControlLayerTest, CharityIconShowsInsideItsWindowAndItsMarkOncePerInstallation) {
  KWRef<KWMap> reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
      R"({"CustomConfig": {"charity_water": {"charity_water_enable": true,
          "charity_water_times": {"start_time": 1000, "end_time": 2000}}}})"));
  TKGameConstants::sharedGameConstants()->populateCustomObj(reply.get());
  // Both ends of the window are excluded: at 1000 and at 2000 the icon is hidden. The order of the
  // cases matters, because the mark is used up by its first showing at 1500 and is gone at 1600
  // although the icon is still there.
  struct Case {
    int64_t now;
    bool icon, mark;
  } cases[] = {{1000, false, false}, {1500, true, true}, {1600, true, false}, {2000, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    // The window is given in seconds and the clock in milliseconds, hence the factor of 1000.
    os::testing::setTimeMillis(c.now * 1000);
    hud->setCharityWaterEnable();
    EXPECT_EQ(hud->charityButton_->isVisible(), c.icon);
    EXPECT_EQ(hud->charityButtonNotice_->isVisible(), c.mark);
  }
  // The last case left the clock at the end of the window, where the icon is hidden, so it is
  // moved back inside.
  os::testing::setTimeMillis(1500 * 1000);
  hud->hideTopHud(false);
  hud->showTopHud();  // the mark again until the icon is tapped in this run
  EXPECT_TRUE(hud->charityButtonNotice_->isVisible());
  hud->charityButtonClicked(nullptr);
  hud->showTopHud();
  EXPECT_FALSE(hud->charityButtonNotice_->isVisible());
}

// The window's bounds are unsigned seconds: one that ends past 2038 still opens.
TEST_F(ControlLayerTest, ACharityWindowPastTheSignedRangeStillOpens) {
  KWRef<KWMap> reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
      R"({"CustomConfig": {"charity_water": {"charity_water_enable": true,
          "charity_water_times": {"start_time": 2147483000, "end_time": 3000000000}}}})"));
  TKGameConstants::sharedGameConstants()->populateCustomObj(reply.get());
  // The largest signed 32-bit number is 2147483647. Read as signed, the end 3000000000 would turn
  // into -1294967296, lie before the start, and the window would never open. The middle case,
  // 2500000000, is itself past that limit, so the current time has to be compared without the sign
  // too.
  struct Case {
    int64_t now;
    bool icon;
  } cases[] = {{2147483000, false}, {2500000000, true}, {3000000000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    os::testing::setTimeMillis(c.now * 1000);
    hud->setCharityWaterEnable();
    EXPECT_EQ(hud->charityButton_->isVisible(), c.icon);
  }
}

// The icon object the charity button keeps is a layer that is never placed: a touch handed to
// it is not claimed and its menu-touch operations change nothing.
TEST_F(ControlLayerTest, TheCharityIconClaimsNoTouch) {
  engine::RefPtr<TKCharityWaterIcon> icon = engine::RefPtr<TKCharityWaterIcon>::adopt(new TKCharityWaterIcon());
  // The calls go through the base class pointers, the way a touch dispatcher or a menu would make
  // them. The null arguments show that the icon doesn't look at the touch at all.
  engine::Layer* layer = icon.get();
  EXPECT_FALSE(layer->ccTouchBegan(nullptr, nullptr));
  BubbleAnimatedMenuTouchDelegate* delegate = icon.get();
  delegate->menuTouchBegan(nullptr, nullptr, nullptr);
  delegate->menuTouchMoved(nullptr, nullptr, nullptr);
  delegate->menuTouchEnded(nullptr, nullptr, nullptr);
  delegate->menuTouchCancelled(nullptr, nullptr, nullptr);
  EXPECT_EQ(icon->getParent(), nullptr);
  // The count is still the single reference the test adopted, so none of the calls kept the icon.
  EXPECT_EQ(icon->getReferenceCount(), 1u);
}

TEST_F(ControlLayerTest, RemoveAllPopupsClosesTheHelpAndAboutPopUpsThemselves) {
  // The test holds its own references, since the HUD's are dropped on removal and the parents are
  // read afterwards. Real layers are needed here, not plain nodes, because these two popups do the
  // closing themselves.
  engine::RefPtr<TKHelpLayer> help = engine::RefPtr<TKHelpLayer>::retain(TKHelpLayer::create());
  engine::RefPtr<TKAboutusLayer> about = engine::RefPtr<TKAboutusLayer>::retain(TKAboutusLayer::create());
  hud->addChild(help.get(), 4, 10028);
  hud->addChild(about.get(), 4, 10029);
  hud->removeAllPopups();
  EXPECT_EQ(help->getParent(), nullptr);
  EXPECT_EQ(about->getParent(), nullptr);
}

// The skip button and its caption show together while the tutorial runs and the server allows a
// skip: each tutorial step sets the HUD's buttons, and the top of the HUD comes back when the shop
// closes (a debug library shows it there without a tutorial too).
TEST_F(ControlLayerTest, TheSkipTutorialButtonShowsWhileTheTutorialRunsAndTheServerAllowsIt) {
#ifndef NDEBUG
  const bool debugLibrary = true;
#else
  const bool debugLibrary = false;
#endif
  struct Case {
    bool allowed, tutorial;
  } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.allowed) + " " + std::to_string(c.tutorial));
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        std::string(R"({"CustomConfig": {"skip_tutorial_enable": )") + (c.allowed ? "true" : "false") + "}}"));
    TKGameConstants::sharedGameConstants()->populateCustomObj(reply.get());
    // A flag of 0 means the tutorial is still running, kTutorialDone that it has ended.
    user->updateTutorialFlag(c.tutorial ? 0 : kTutorialDone);
    hud->controlMenuSetEnabled(kControlMenuButtonsEnabledNone);
    // The two ways of showing the button differ in one case. When a skip is allowed but no
    // tutorial runs, setting the menu hides the button, while showTopHud shows it in a debug
    // library. In a release library both follow the same rule.
    EXPECT_EQ(hud->skipTutorialButton->isVisible(), c.allowed && c.tutorial);
    EXPECT_EQ(hud->skipButtonLabel->isVisible(), c.allowed && c.tutorial);
    hud->showTopHud();
    EXPECT_EQ(hud->skipTutorialButton->isVisible(), c.allowed && (c.tutorial || debugLibrary));
    hud->hideTopHud(false);
    EXPECT_FALSE(hud->skipTutorialButton->isVisible());
    EXPECT_FALSE(hud->skipButtonLabel->isVisible());
  }
}

TEST_F(ControlLayerTest, SkippingDuringTheTutorialAsksFirstThenClosesTheTutorialPopUp) {
  KWRef<KWMap> reply =
      KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(R"({"CustomConfig": {"skip_tutorial_enable": true}})"));
  TKGameConstants::sharedGameConstants()->populateCustomObj(reply.get());
  user->updateTutorialFlag(0);
  hud->showTopHud();
  EXPECT_TRUE(hud->skipTutorialButton->isVisible());
  // The button only opens the question. The skip itself happens in skipTutorialButtonClicked,
  // called below in place of the player's confirmation.
  hud->SkipTutorialBtnClicked(nullptr);
  auto* confirm = dynamic_cast<TKSkipTutorialConfirmPopUp*>(hud->getChildByTag(10008));
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(user->getLevel(), 1);  // no debug shortcut while the tutorial runs
  TKControlLayer::existingControlLayer()->skipTutorialButtonClicked();
  EXPECT_FALSE(hud->skipTutorialButton->isVisible());
  EXPECT_EQ(hud->getChildByTag(10008), nullptr);
  // The question must leave the manager's stack as well as the HUD; an entry left behind would
  // keep other popups from opening.
  EXPECT_EQ(manager->getStackedPopUpCount(), 0u);
}

TEST_F(ControlLayerTest, SkippingWithoutATutorialRaisesTheLevelOnlyInADebugLibrary) {
  TKControlLayer::existingControlLayer()->skipTutorialButtonClicked();
#ifndef NDEBUG
  // The player moves from level 1 to level 2 with 1 point, which the label shows against level 2's
  // span of 20. Without a running tutorial no question is asked, and the usual level-up popup
  // opens.
  EXPECT_EQ(user->getLevel(), 2);
  EXPECT_EQ(user->getExperience(), 1u);
  auto* popUp = app.find<TKLevelUpPopUp>(hud);
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->getPreviousLevel(), 1);
  EXPECT_EQ(text(hud->experienceLabel.get()), "1/20");
#else
  EXPECT_EQ(user->getLevel(), 1);
  EXPECT_EQ(app.find<TKLevelUpPopUp>(hud), nullptr);
#endif
}

}  // namespace
