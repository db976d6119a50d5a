// The charity learn-more page and the thank-you popup: the page's rectangle by frame width, its
// address (a web address only), closing on Android with the donations popup usable again after
// the page has gone; the thank-you texts, sharing (at once when connected, through the partner SDK
// or the social wrapper with their own text orders), failure, and closing without a sound.
#include "tests/support/GameConfigFixture.h"
#include "HudFixture.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/UI/LearnMoreUI/TKLearnMoreLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/TKDonations.h"
#include "Classes/UI/TKThankYouDonate.h"
#include "Classes/UI/TKThankYouDonateManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/java/CentralizedSocialHelper.h"
#include "platform/java/JavaSide.h"
#include "platform/java/TesseraFacebookHelper.h"
#include "platform/java/WebViewHelper.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

using hudtests::HudTest;

// Drives the learn-more page and the thank-you popup through their button handlers and then reads
// what came of it: the page the web view helper holds, the popups still on the HUD, and the calls
// recorded for the Java side. Popups go in through the popup manager, as they must for its stack
// count and current popup to mean anything, and one app step follows so that they are in place.
// Answers from outside, such as a finished connect or the web view's removal, arrive later and are
// triggered by the tests themselves.
class CharityPagesTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    script().useDesktop(javaside::kWebViewHelper);
    script().useDesktop(javaside::kCoreHelper);  // the texts file is read through the Java side
  }
  // The locale manager and the game config are shared instances that some tests fill with their
  // own texts and languages. They are purged before the base fixture goes, so that nothing
  // configured here reaches the next test.
  void TearDown() override {
    KWLocaleManager::purgeSharedInstance();
    VGGameConfig::purgeSharedInstance();
    HudTest::TearDown();
  }
  // The address is pasted into the JSON as it stands, so it must hold no quote or backslash. The
  // reply replaces the setting from an earlier case, which lets one test walk through several
  // addresses.
  static void setLearnMoreUrl(const std::string& url) {
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(
        KWJsonUtil::createKWMapFromString(R"({"CustomConfig": {"learn_more_url": ")" + url + "\"}}"));
    TKGameConstants::sharedGameConstants()->populateCustomObj(reply.get());
  }
  TKDonations* openDonations() {
    TKDonations* popUp = TKDonations::getInstance();
    EXPECT_NE(popUp, nullptr);
    manager->addAndShowPopUp(popUp);
    app.step();
    return popUp;
  }
  // The helper returns a value, so it can't use ASSERT macros, which need a void function. It
  // records the failure, returns null before the pointer is used, and leaves it to each caller to
  // stop with its own ASSERT_NE. The texts are prepared by showThankYouPop before the manager
  // shows the popup.
  TKThankYouDonate* openThanks() {
    TKThankYouDonate* popUp = TKThankYouDonate::getInstance();
    EXPECT_NE(popUp, nullptr);
    if (!popUp) return nullptr;
    popUp->showThankYouPop();
    manager->addAndShowPopUp(popUp);
    app.step();
    return popUp;
  }
};

TEST_F(CharityPagesTest, ThePageRectangleFollowsTheFrameWidth) {
  // The expected numbers follow two layouts. Frame widths 568, 1136 and 1137 give a page 0.7 of
  // the frame wide, starting at 0.09 of it plus 63: for 1136 that is 795.2 and 102.24 + 63 =
  // 165.24. The neighbours 1135 and 1138 give about 0.8177 of the width and no extra 63, so 1135
  // starts at 102.15. In both layouts y is 0.24 and the height 0.625 of the frame height: 153.6
  // and 400 for 640.
  struct Case {
    float width, height;
    float x, y, w, h;
  } cases[] = {
      {568, 320, 114.12f, 76.8f, 397.6f, 200.0f},
      {1136, 640, 165.24f, 153.6f, 795.2f, 400.0f},
      {1137, 640, 165.33f, 153.6f, 795.9f, 400.0f},
      {1135, 640, 102.15f, 153.6f, 928.10f, 400.0f},
      {1138, 640, 102.42f, 153.6f, 930.55f, 400.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    engine::Director::getInstance()->getOpenGLView()->setFrameSize(c.width, c.height);
    // The frame size has to be set before this call, because getting the page already opens the
    // web view with its rectangle. No popup is shown and no step is run before the rectangle is
    // read.
    TKLearnMoreLayer* page = TKLearnMoreLayer::getInstance();
    ASSERT_NE(page, nullptr);
    auto shown = javaside::WebViewHelper::page();
    ASSERT_TRUE(shown.has_value());
    EXPECT_NEAR(shown->x, c.x, 0.01);
    EXPECT_NEAR(shown->y, c.y, 0.01);
    EXPECT_NEAR(shown->width, c.w, 0.01);
    EXPECT_NEAR(shown->height, c.h, 0.01);
  }
}

TEST_F(CharityPagesTest, ThePageOpensAWebAddressOrThePartnersHomePage) {
  // An address with another scheme and an empty one end the same way, on the fixed home page; the
  // web view is never left without a page.
  struct Case {
    const char* configured;
    const char* opened;
  } cases[] = {
      {"http://l.test/give", "http://l.test/give"},
      {"javascript:alert(1)", "https://www.charitywater.org"},
      {"", "https://www.charitywater.org"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configured);
    setLearnMoreUrl(c.configured);
    TKLearnMoreLayer* page = TKLearnMoreLayer::getInstance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(readerComplaints(), "");
    // No texts are configured in this test, so the label holds the key of its text.
    EXPECT_EQ(page->learnMoreTitleLbl_->getString(), std::string("CHARITY_WATER_LEARN_BUTTON_LABEL"));
    EXPECT_EQ(page->crossMenu->getTouchPriority(), TKLearnMoreLayer::kTouchPriority);
    ASSERT_TRUE(javaside::WebViewHelper::page().has_value());
    EXPECT_EQ(javaside::WebViewHelper::page()->url, c.opened);
  }
}

TEST_F(CharityPagesTest, AClosedPageStaysUntilItHasGoneThenTheDonationsAnswerAgain) {
  hearEffects();
  TKDonations* donations = openDonations();
  ASSERT_NE(donations, nullptr);
  donations->learnBtnPressed(nullptr);
  TKLearnMoreLayer* page = app.find<TKLearnMoreLayer>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getTag(), kPopUpTagHelp);
  EXPECT_EQ(manager->getStackedPopUpCount(), 2u) << "the page lies over the donations popup";
  app.step();

  // Closing has two stages. The manager's stack drops from 2 to 1 and the web page goes at once,
  // but the layer stays a child of the HUD until the removal is reported back, which takes the
  // next step.
  page->closePopUpClicked(nullptr);
  EXPECT_EQ(page->getParent(), hud) << "the page waits for the web view to go";
  EXPECT_EQ(manager->getStackedPopUpCount(), 1u);
  EXPECT_FALSE(javaside::WebViewHelper::page().has_value());
  app.step();  // the removal's report reaches the engine thread
  EXPECT_EQ(app.find<TKLearnMoreLayer>(), nullptr);
  EXPECT_EQ(donations->getParent(), hud);

  // The count is taken after the page has closed, so the one extra sound below belongs to the
  // donations popup alone. A real tap is used instead of calling the handler, because only a tap
  // shows that touches reach the popup's menu again.
  const int cancels = cancelSounds();
  app.tap(testsupport::HeadlessApp::centreOf(donations->crossButton_.get()));
  app.step();
  EXPECT_EQ(app.find<TKDonations>(), nullptr) << "the donations popup takes touches again";
  EXPECT_EQ(cancelSounds(), cancels + 1);
}

TEST_F(CharityPagesTest, TheThankYouPopUpShowsItsTexts) {
  TKThankYouDonate* thanks = openThanks();
  ASSERT_NE(thanks, nullptr);
  EXPECT_EQ(readerComplaints(), "");
  EXPECT_EQ(thanks->getTag(), kPopUpTagThankYouDonate);
  EXPECT_EQ(thanks->buttonsMenu_->getTouchPriority(), TKThankYouDonate::kTouchPriority);
  EXPECT_EQ(thanks->shareBtnTxt_->getString(), std::string("CHARITY_WATER_THANK_YOU_SHARE_BUTTON_LABEL"));
  EXPECT_EQ(thanks->ThankYouTitle_->getString(), std::string("CHARITY_WATER_THANK_YOU_LABEL"));
  EXPECT_TRUE(thanks->ThankYouTitle_->isStrokeEnabled());
  EXPECT_EQ(thanks->ThankYouTitle_->getStrokeSize(), 3.0f);
  // Adding the three channels checks black in one go: the sum is 0 only when each of them is 0.
  EXPECT_EQ(thanks->ThankYouTitle_->getStrokeColor().r + thanks->ThankYouTitle_->getStrokeColor().g +
                thanks->ThankYouTitle_->getStrokeColor().b,
            0);
  EXPECT_EQ(thanks->ThankYouLabel_->getString(), std::string("CHARITY_WATER_THANK_YOU_DESP"));
  EXPECT_EQ(thanks->itemavailableLabel_->getString(), std::string("CHARITY_WATER_ITEM_AVAILABLE_AT"));
}

TEST_F(CharityPagesTest, SharingWhenConnectedPostsAtOnceAndCloses) {
  // The placeholders show which texts get filled in. The signature's %s takes the game's name, so
  // "From %s %d" becomes "From La Ferme %d", while its %d and the %s of the message are passed on
  // unfilled.
  const std::string texts = app.writeFile(
      "charity.json", R"({"CHARITY_WATER_DONATION_FACEBOOK_POST_MESSAGE": "I gave %s",
                         "CHARITY_WATER_DONATION_UI_TITLE": "Clean water",
                         "CHARITY_WATER_DONATION_FACEBOOK_SIGNATURE": "From %s %d"})");
  // French has a game name of its own, different from the general "Farm", so the expected
  // signature also proves that the name follows the chosen language.
  const std::string french = R"({"available": true, "name": "Francais", "langOrder": 2, "langCode": "fr",
                                 "flagImage": "fr.png", "game_name": "La Ferme"})";
  // Both ways send four strings that begin with the message, but the rest differs. The partner SDK
  // takes signature, title and picture address; the social wrapper takes title, signature and the
  // learn-more address. Swapping two of them would still compile, so the order is checked argument
  // by argument.
  struct Case {
    bool partner;
    const char* helper;
    std::vector<std::string> args;
  } cases[] = {
      {true, javaside::kTesseraFacebookHelper,
       {"I gave %s", "From La Ferme %d", "Clean water", TKThankYouDonateManager::kPictureAddress}},
      {false, javaside::kCentralizedSocialHelper,
       {"I gave %s", "Clean water", "From La Ferme %d", "http://l.test/give"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.partner ? "partner SDK" : "social wrapper");
    std::string config = std::string(R"({"game_name": "Farm", "supported_languages": {"1": {"available": true,)") +
                         R"( "name": "English", "langOrder": 1, "langCode": "en", "flagImage": "en.png"}, "4": )" +
                         french + "}";
    config += c.partner ? R"(, "tessera": {"enabled": true, "app_id": "t"}})" : "}";
    // The config must be installed before the language changes, since it is what lists French as a
    // supported language.
    installSharedGameConfig(config);
    VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeFrench);
    setLearnMoreUrl("http://l.test/give");
    TKFacebookManager::getSharedInstance()->setIsFacebookConnected(true);
    KWLocaleManager::sharedInstance()->configure(texts);
    // Calls left from the case before are dropped, so that the count of one post below belongs to
    // this case.
    script().clearCalls();
    TKThankYouDonate* thanks = openThanks();
    ASSERT_NE(thanks, nullptr);
    thanks->bundleBtnPressed(nullptr);
    EXPECT_EQ(app.find<TKThankYouDonate>(), nullptr) << "closed at once";
    EXPECT_EQ(manager->getStackedPopUpCount(), 0u);
    ASSERT_EQ(script().count("postMsgToFacebookWall"), 1u);
    const javaside::JavaCall post = script().last("postMsgToFacebookWall");
    EXPECT_EQ(post.classPath, c.helper);
    ASSERT_EQ(post.args.size(), c.args.size());
    for (size_t i = 0; i < c.args.size(); ++i) EXPECT_EQ(post.args[i].asString(), c.args[i]) << i;
    // The language goes back to English here because this class's TearDown purges the config and
    // the locale manager but not the loader that was told to change it.
    VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeEnglish);
    app.step();
  }
}

// The connect may answer after another popup came over the thank-you popup: its answer closes
// the thank-you popup only.
TEST_F(CharityPagesTest, AConnectAnsweringUnderAnotherPopUpClosesOnlyTheThankYouPopUp) {
  TKFacebookManager* facebook = TKFacebookManager::getSharedInstance();
  for (bool connected : {true, false}) {
    SCOPED_TRACE(connected ? "connected" : "refused");
    facebook->setIsFacebookConnected(false);
    TKThankYouDonate* thanks = openThanks();
    ASSERT_NE(thanks, nullptr);
    // Without a connection the button posts nothing yet: the popup makes itself the manager's
    // delegate and waits, which leaves time for another popup to open above it.
    thanks->bundleBtnPressed(nullptr);
    ASSERT_EQ(facebook->getDelegate(), thanks);
    TKDonations* over = openDonations();
    ASSERT_NE(over, nullptr);
    facebook->facebookConnectFinished(connected);
    EXPECT_EQ(app.find<TKThankYouDonate>(), nullptr);
    EXPECT_EQ(app.find<TKDonations>(), over) << "the popup on top stays";
    EXPECT_EQ(manager->getCurrentPopUp(), over);
    // The donations popup is still up at this point. It is cleared so that the second round again
    // starts with an empty stack.
    manager->removeAllPopUps();
    app.step();
  }
}

TEST_F(CharityPagesTest, AFailedConnectOrAClosedPopUpPostsNothing) {
  TKFacebookManager* facebook = TKFacebookManager::getSharedInstance();
  facebook->setIsFacebookConnected(false);
  TKThankYouDonate* thanks = openThanks();
  ASSERT_NE(thanks, nullptr);
  thanks->bundleBtnPressed(nullptr);
  EXPECT_EQ(facebook->getDelegate(), thanks);
  EXPECT_EQ(thanks->getParent(), hud) << "waiting for the connect";
  facebook->facebookConnectFinished(false);
  EXPECT_EQ(app.find<TKThankYouDonate>(), nullptr);
  app.step();

  // The second half closes the popup while the connect is still pending. Closing must clear the
  // delegate, or the late answer below would reach a popup that no longer exists.
  hearEffects();
  const int cancels = cancelSounds();
  thanks = openThanks();
  ASSERT_NE(thanks, nullptr);
  thanks->bundleBtnPressed(nullptr);
  thanks->closeBtnPressed(nullptr);
  EXPECT_EQ(app.find<TKThankYouDonate>(), nullptr);
  EXPECT_EQ(cancelSounds(), cancels) << "the thank-you popup closes silently";
  EXPECT_EQ(facebook->getDelegate(), nullptr) << "a gone popup hears no connect";
  app.step();
  facebook->setIsFacebookConnected(false);
  facebook->facebookConnectFinished(true);
  // The calls are not cleared anywhere in this test, so the zero covers both the refused connect
  // and the successful one that came too late.
  EXPECT_EQ(script().count("postMsgToFacebookWall"), 0u);
}

}  // namespace
