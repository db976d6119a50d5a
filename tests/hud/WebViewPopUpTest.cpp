// The help and about popups over the web view: the page's rectangle by frame size, its address,
// closing on Android (the layer waits for the page to go and lets touches through meanwhile) and
// the about popup's more-apps button.
#include "tests/support/GameConfigFixture.h"
#include "HudFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/webview/LayerWebView.h"
#include "Classes/UI/AboutUsUI/TKAboutusLayer.h"
#include "Classes/UI/HelpUI/TKHelpLayer.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/java/WebViewHelper.h"

namespace {

using hudtests::HudTest;

// Puts the help and about popups on the HUD with a scripted Java side whose open page can be read
// back through WebViewHelper::page(). Each test builds a popup with its getInstance, checks the
// page or its buttons, and then closes it through the popup's own handler or the manager. Frame
// size, language and game configuration have to be in place before getInstance, because the page
// and the more-apps button are already settled when it returns.
class WebViewPopUpTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    script().useDesktop(javaside::kWebViewHelper);
  }
  void TearDown() override {
    // The more-apps tests install their own shared configuration; left in place, its partner
    // settings would decide the button in later tests.
    VGGameConfig::purgeSharedInstance();
    HudTest::TearDown();
  }
  void setFrame(float width, float height) {
    engine::Director::getInstance()->getOpenGLView()->setFrameSize(width, height);
  }
};

// With a frame height of 640 the layout changes between widths 1137 and 1138. Up to 1137 the page
// starts at 0.09 of the width plus 63 and is 0.7 of it wide: 1136 gives 102.24 + 63 = 165.24 and
// 795.2. From 1138 the 63 is gone and the page is about 0.8177 of the width: 102.42 and 930.55.
// Top and height are 0.24 and 0.625 of the frame height in each row.
TEST_F(WebViewPopUpTest, ThePageRectangleFollowsTheFrame) {
  struct Case {
    float width, height;
    float x, y, w, h;
  } cases[] = {
      {1136, 640, 165.24f, 153.6f, 795.2f, 400.0f},
      {1137, 640, 165.33f, 153.6f, 795.9f, 400.0f},
      {568, 320, 114.12f, 76.8f, 397.6f, 200.0f},
      {1280, 720, 115.2f, 172.8f, 1046.67f, 450.0f},
      {1280, 654, 115.2f, 156.96f, 1046.67f, 408.75f},
      {1138, 640, 102.42f, 153.6f, 930.55f, 400.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    engine::Rect r = TKHelpLayer::webViewRectForFrame(c.width, c.height);
    EXPECT_NEAR(r.origin.x, c.x, 0.01);
    EXPECT_NEAR(r.origin.y, c.y, 0.01);
    EXPECT_NEAR(r.size.width, c.w, 0.01);
    EXPECT_NEAR(r.size.height, c.h, 0.01);
  }
}

// At 1280 x 720 the help page takes 0.24 and 0.625 of the full height, 172.8 and 450. The about
// page gets the numbers of a frame 66 lower: 0.24 * 654 = 156.96 and 0.625 * 654 = 408.75.
TEST_F(WebViewPopUpTest, EachPopUpOpensItsPageOverItsRectangle) {
  setFrame(1280, 720);
  user->setLanguageCode("en");
  struct Case {
    const char* name;
    std::function<TKBasePopUp*()> make;
    float y, height;
    const char* title;
  } cases[] = {
      {"help", [] { return TKHelpLayer::getInstance(); }, 172.8f, 450.0f, "SETTING_HELP_LABEL"},
      {"about", [] { return TKAboutusLayer::getInstance(); }, 156.96f, 408.75f, "SETTING_ABOUT_US"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TKBasePopUp* popUp = c.make();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(readerComplaints(), "");
    // The page is read before the popup is shown, so building the popup must already have opened
    // it.
    auto page = javaside::WebViewHelper::page();
    ASSERT_TRUE(page.has_value());
    EXPECT_NEAR(page->x, 115.2, 0.01);
    EXPECT_NEAR(page->y, c.y, 0.01);
    EXPECT_NEAR(page->height, c.height, 0.01);
    // English is the plain page: its address carries no language suffix.
    EXPECT_EQ(page->url.find("_en"), std::string::npos) << page->url;
    // The length test keeps size() - 5 from wrapping round on a short address; such an address is
    // compared whole and fails readably.
    EXPECT_EQ(page->url.size() > 5 ? page->url.substr(page->url.size() - 5) : page->url, ".html");
    bool titled = false;
    for (auto* label : app.findAll<engine::LabelTTF>(popUp)) titled = titled || std::string(label->getString()) == c.title;
    EXPECT_TRUE(titled);
    // Shown and removed at once, so the next popup is not built while this one is on the manager's
    // stack.
    manager->addAndShowPopUp(popUp);
    manager->removeCurrentPopUp();
    app.step();
  }
}

TEST_F(WebViewPopUpTest, OnAndroidTheLayerWaitsForThePageAndLetsTouchesThrough) {
  for (bool about : {false, true}) {
    SCOPED_TRACE(about);
    TKBasePopUp* popUp = about ? static_cast<TKBasePopUp*>(TKAboutusLayer::getInstance()) : TKHelpLayer::getInstance();
    ASSERT_NE(popUp, nullptr);
    manager->addAndShowPopUp(popUp);
    app.step();
    // The extra reference keeps the popup alive after the HUD lets it go, so its parent can still
    // be asked for below.
    engine::RefPtr<TKBasePopUp> held = engine::RefPtr<TKBasePopUp>::retain(popUp);
    if (about) {
      static_cast<TKAboutusLayer*>(popUp)->closePopUpClicked(nullptr);
    } else {
      static_cast<TKHelpLayer*>(popUp)->closePopUpClicked(nullptr);
    }
    EXPECT_EQ(popUp->getParent(), hud) << "the layer stays until the page has gone";
    EXPECT_FALSE(popUp->isTouchEnabled()) << "a closing layer no longer swallows the screen's touches";
    EXPECT_FALSE(javaside::WebViewHelper::page().has_value());
    // The manager forgets the popup at once, one step before the layer leaves the HUD.
    EXPECT_EQ(manager->getStackedPopUpCount(), 0u);
    app.step();  // the page's removal report reaches the engine thread
    EXPECT_EQ(popUp->getParent(), nullptr);
    EXPECT_EQ(manager->getStackedPopUpCount(), 0u) << "the report only cleans up";
  }
}

// The Amazon flag alone does not bring the button up, while an enabled partner does. Button and
// caption must agree in each case.
TEST_F(WebViewPopUpTest, TheMoreAppsButtonShowsWhereAStoreOrThePartnerIs) {
  struct Case {
    const char* config;
    bool shown;
  } cases[] = {
      {"{}", false},
      {R"({"amazon_settings": {"is_amazon_build": true, "app_store_url": ""}})", false},
      {R"({"tessera": {"enabled": true, "app_id": "t"}})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    installSharedGameConfig(c.config);
    TKAboutusLayer* about = TKAboutusLayer::getInstance();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->moreAppBtn->isVisible(), c.shown);
    EXPECT_EQ(about->moreAppBtnLbl_->isVisible(), c.shown);
    if (c.shown) {
      EXPECT_EQ(std::string(about->moreAppBtnLbl_->getString()), "MORE_APPS");
    }
  }
}

TEST_F(WebViewPopUpTest, MoreAppsThroughThePartnerLocksTheButtonsUntilItsProcessEnds) {
  installSharedGameConfig(R"({"tessera": {"enabled": true, "app_id": "t"}})");
  // A known start value, so the -1 read below can only come from the pause in this test.
  KWUserDefaults::sharedInstance()->setKeyValue("gameloaded", 0);
  TKAboutusLayer* about = TKAboutusLayer::getInstance();
  ASSERT_NE(about, nullptr);
  manager->addAndShowPopUp(about);
  app.step();
  const size_t events = script().count("reportEvent");
  about->moreAppsBtnPressed(nullptr);
  EXPECT_EQ(script().count("reportEvent"), events + 1);
  EXPECT_EQ(TesseraX::sharedInstance()->getDelegate(), about);
  EXPECT_FALSE(about->getButtonsEnabled());
  // While the buttons are locked both handlers must do nothing: no second event goes out and the
  // popup stays on the HUD.
  about->moreAppsBtnPressed(nullptr);
  about->closePopUpClicked(nullptr);
  EXPECT_EQ(script().count("reportEvent"), events + 1);
  EXPECT_EQ(about->getParent(), hud);

  about->tesseraProcessStarted();
  TKGameRestartManager::getSharedInstance()->gamePaused();  // the pause the partner screen causes
  // The fallback 9 differs from both 0 and -1, so a missing key cannot pass.
  EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey("gameloaded", 9), -1);
  about->tesseraProcessEnded();
  // The end of the partner's process does not unlock the buttons at once: they are still locked
  // after 0.5 seconds and free by 1.1.
  app.advanceSeconds(0.5);
  EXPECT_FALSE(about->getButtonsEnabled());
  app.advanceSeconds(0.6);
  EXPECT_TRUE(about->getButtonsEnabled());
  manager->removeAllPopUps();
  app.step();
  // A removed popup must not stay the partner's delegate, or a later callback would reach a dead
  // object.
  EXPECT_NE(TesseraX::sharedInstance()->getDelegate(), about);
}

}  // namespace
