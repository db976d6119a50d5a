// The settings popup: its document, switches and their stored state, the shared one-second button
// lock, the Facebook connect that keeps the popup on screen, logout, feedback and the popups its
// buttons open.
#include "tests/support/GameConfigFixture.h"
#include "HudFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/AboutUsUI/TKAboutusLayer.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/UI/HelpUI/TKHelpLayer.h"
#include "Classes/UI/Common/TKLabelStyle.h"
#include "Classes/UI/SettingLayer/TKSelectLanguagePopUp.h"
#include "Classes/UI/SettingLayer/TKSettingLayer.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"

namespace {

using hudtests::HudTest;

// Opens the real popup on the HUD and presses its buttons by calling their handlers, mostly with a
// null sender. The results are read from the popup's members, the stored defaults and the shared
// managers, so the state a popup shows on opening must be set before open().
class SettingLayerTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    hearEffects();
    // Gives the restart counter a known start, because the tests measure how far a press and the
    // pause after it lower it.
    KWUserDefaults::sharedInstance()->setKeyValue("gameloaded", 0);
  }
  void TearDown() override {
    // These singletons carry the installed config, the connection with its delegate, and the
    // restart state. Purging them keeps one test's choices out of the next.
    VGGameConfig::purgeSharedInstance();
    TKFacebookManager::purgeSharedInstance();
    TKGameRestartManager::purgeSharedInstance();
    HudTest::TearDown();
  }
  // Returns the popup on the stage after one frame, or null with the failure already recorded, so
  // callers check the pointer before using it.
  TKSettingLayer* open() {
    TKSettingLayer* settings = TKSettingLayer::getInstance();
    EXPECT_NE(settings, nullptr);
    if (!settings) return nullptr;
    settings->setTag(10032);
    manager->addAndShowPopUp(settings);
    app.step();
    return settings;
  }
  template <class T>
  size_t shown() const {
    return app.findAll<T>(hud).size();
  }
  // A missing label gives a text that matches no expectation, so the test fails with a message
  // instead of crashing.
  static std::string text(engine::LabelTTF* label) { return label ? label->getString() : "<none>"; }
  // The default of 99 lies far from the values used here, so a key that was never written cannot
  // pass for a counter.
  int storedCounter() const { return KWUserDefaults::sharedInstance()->getIntForKey("gameloaded", 99); }
};

TEST_F(SettingLayerTest, TheDocumentGivesEveryMemberAndTheTexts) {
  TKSettingLayer* s = open();
  ASSERT_NE(s, nullptr);
  engine::Node* members[] = {s->buttonsMenu.get(),
                             s->backgroundSp_.get(),
                             s->aboutUsButton.get(),
                             s->changeFarmName.get(),
                             s->facebookButton.get(),
                             s->helpButtonLabel.get(),
                             s->changeFormButton.get(),
                             s->registerNowLabel.get(),
                             s->titleTextLabel.get(),
                             s->buildNumberLabel_.get(),
                             s->musicToggleButton.get(),
                             s->registerNowButton.get(),
                             s->registerInfoButton.get(),
                             s->facebookNotificationButton.get(),
                             s->facebookShareLabel.get(),
                             s->versionNumberLabel_.get(),
                             s->facebookButtonLabel.get(),
                             s->feedBackButtonLabel.get(),
                             s->infoButtonMenu.get(),
                             s->soundEffectsToggleButton.get(),
                             s->changeFarmNameButtonLabel.get(),
                             s->languageSelectButton.get()};
  for (engine::Node* member : members) EXPECT_NE(member, nullptr);
  EXPECT_EQ(readerComplaints(), "");
  EXPECT_EQ(s->buttonsMenu->getTouchPriority(), -132);
  EXPECT_EQ(s->infoButtonMenu->getTouchPriority(), -132);
  EXPECT_FALSE(s->infoButtonMenu->getShouldAnimate());
  EXPECT_EQ(std::string(s->titleTextLabel->getLabel()->getString()), "SETTINGS_TITLE");
  EXPECT_EQ(text(s->facebookButtonLabel.get()), "FACEBOOK_CONNECT");
  // rfind with position 0 matches only at the start, so this tests a prefix and leaves room for
  // the build number behind the key.
  EXPECT_EQ(text(s->buildNumberLabel_.get()).rfind("SETTING_BUILD_NUMBER", 0), 0u);
  // A single-language build: the about button stands where the language button was.
  EXPECT_FALSE(s->languageSelectButton->isVisible());
  EXPECT_EQ(s->aboutUsButton->getPosition(), s->languageSelectButton->getPosition());
  EXPECT_FLOAT_EQ(s->aboutUsButton->getScale(), 1.0f);
}

TEST_F(SettingLayerTest, SwitchesShowTheStateAndStoreWhatIsPressed) {
  SoundManager* sound = SoundManager::sharedSoundManager();
  // Set before open(), because the popup takes the look of its switches from the sound state when
  // it opens.
  sound->setEffectsVolume(0.0f);
  TKSettingLayer* s = open();
  ASSERT_NE(s, nullptr);
  // Selected means off for both switches, hence the negated state in the music checks.
  EXPECT_TRUE(s->soundEffectsToggleButton->isSelected()) << "effects off show the selected image";
  EXPECT_EQ(s->musicToggleButton->isSelected(), !sound->isBackgroundMusicOn());

  s->gameSoundsBtnPressed(nullptr);
  EXPECT_FLOAT_EQ(sound->getEffectsVolume(), 1.0f);
  EXPECT_FALSE(s->soundEffectsToggleButton->isSelected());
  KWUserDefaults::sharedInstance()->flush();
  // The default of -1 is no possible volume, so reading 1.0 shows that the press really stored it.
  EXPECT_FLOAT_EQ(KWUserDefaults::sharedInstance()->getFloatForKey("EffectsVolume", -1), 1.0f);
  s->gameSoundsBtnPressed(nullptr);
  EXPECT_FLOAT_EQ(sound->getEffectsVolume(), 0.0f);
  EXPECT_TRUE(s->soundEffectsToggleButton->isSelected());

  // The starting state of the music is not fixed here, so the test only asks that a press turns it
  // over.
  const bool musicBefore = sound->isBackgroundMusicOn();
  s->bgMusicBtnPressed(nullptr);
  EXPECT_NE(sound->isBackgroundMusicOn(), musicBefore);
  EXPECT_EQ(s->musicToggleButton->isSelected(), !sound->isBackgroundMusicOn());
}

TEST_F(SettingLayerTest, TheShareSwitchWorksOnlyInAPublisherBuild) {
  for (bool publisher : {false, true}) {
    SCOPED_TRACE(publisher);
    installSharedGameConfig(publisher ? R"({"is_publisher_build": true})" : "{}");
    // Puts the stored switch back to off, so both rounds start alike and only the config differs.
    KWUserDefaults::sharedInstance()->setKeyValue("facebookShareOn", 0);
    TKSettingLayer* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->facebookNotificationButton->isSelected());
    // activate() goes through the menu item itself, not straight to the handler. Without the
    // publisher flag the item must end unselected and the stored value stay 0.
    s->facebookNotificationButton->activate();
    EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey("facebookShareOn", 0), publisher ? 1 : 0);
    EXPECT_EQ(s->facebookNotificationButton->isSelected(), publisher);
    if (publisher) {
      s->facebookNotificationButton->activate();
      // The default of 9 tells a stored 0 from a missing key.
      EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey("facebookShareOn", 9), 0);
    }
    // The next round needs a popup opened under its own config, so this one has to go first.
    manager->removeAllPopUps();
  }
}

TEST_F(SettingLayerTest, HelpAboutFeedbackAndFacebookShareOneSecondLock) {
  TKSettingLayer* s = open();
  ASSERT_NE(s, nullptr);
  s->infoButtonPressed(nullptr);
  // The about button has just taken the lock, and the lock belongs to the popup and not to one
  // button, so this press is dropped.
  s->helpBtnPressed(nullptr);
  EXPECT_EQ(shown<TKAboutusLayer>(), 1u);
  EXPECT_EQ(shown<TKHelpLayer>(), 0u) << "about then help within a second opens only about";
  EXPECT_TRUE(s->getButtonsLocked());
  const int counter = storedCounter();
  s->feedbackBtnPressed(nullptr);
  s->facebookButtonPressed(nullptr);
  EXPECT_EQ(storedCounter(), counter) << "locked buttons do nothing";
  // An accepted Facebook press makes the popup the manager's delegate at once, so a null delegate
  // shows that the press was dropped.
  EXPECT_EQ(TKFacebookManager::getSharedInstance()->getDelegate(), nullptr);

  // Just over one second, so the lock has run out whatever the rounding of the frame times.
  app.advanceSeconds(1.05);
  EXPECT_FALSE(s->getButtonsLocked());
  s->helpBtnPressed(nullptr);
  EXPECT_EQ(shown<TKHelpLayer>(), 1u);
  // The press before this one took the lock again, so a quick second press does not stack another
  // help layer.
  s->helpBtnPressed(nullptr);
  EXPECT_EQ(shown<TKHelpLayer>(), 1u);
}

// Both results must release the popup in the same way: removable again, menu enabled, lock open
// and delegate cleared. Only the label tells them apart, offering a logout after success and the
// connect again after failure.
TEST_F(SettingLayerTest, APendingConnectKeepsThePopUpAndItsButtonsUntilTheResult) {
  for (bool success : {true, false}) {
    SCOPED_TRACE(success);
    // The same button logs out when connected, so the state is cleared to make the press start a
    // connect.
    TKFacebookManager::getSharedInstance()->setIsFacebookConnected(false);
    TKSettingLayer* s = open();
    ASSERT_NE(s, nullptr);
    const int counter = storedCounter();
    s->facebookButtonPressed(nullptr);
    EXPECT_EQ(TKFacebookManager::getSharedInstance()->getDelegate(), s);
    EXPECT_FALSE(s->getIsRemovable());
    EXPECT_FALSE(s->buttonsMenu->isEnabled());
    TKGameRestartManager::getSharedInstance()->gamePaused();  // the pause the other screen causes
    EXPECT_EQ(storedCounter(), counter - 1);
    app.back();
    EXPECT_EQ(s->getParent(), hud) << "the back key leaves it while the connect runs";

    // The wait outlasts the one-second lock. Two things hold the buttons back, the lock and the
    // pending connect, and the end of the first must not lift the second.
    app.advanceSeconds(1.5);
    EXPECT_FALSE(s->buttonsMenu->isEnabled()) << "the unlock does not enable the buttons before the result";

    TKFacebookManager::getSharedInstance()->facebookConnectFinished(success);
    EXPECT_TRUE(s->getIsRemovable());
    EXPECT_TRUE(s->buttonsMenu->isEnabled());
    EXPECT_FALSE(s->getButtonsLocked());
    EXPECT_EQ(TKFacebookManager::getSharedInstance()->getDelegate(), nullptr);
    app.advanceSeconds(1.05);
    EXPECT_EQ(text(s->facebookButtonLabel.get()), success ? "FACEBOOK_LOGOUT" : "FACEBOOK_CONNECT");
    manager->removeAllPopUps();
    app.step();
  }
}

TEST_F(SettingLayerTest, EveryLogoutClearsTheStoredConnection) {
  for (bool tessera : {false, true}) {
    SCOPED_TRACE(tessera);
    installSharedGameConfig(tessera ? R"({"tessera": {"enabled": true, "app_id": "t"}})" : "{}");
    // The connection is held twice, as a stored key and as the manager's flag. Both are set here
    // and both must be cleared by the logout, with the partner service on or off.
    KWUserDefaults::sharedInstance()->setKeyValue("facebookConnected", 1);
    TKFacebookManager::getSharedInstance()->setIsFacebookConnected(true);
    TKSettingLayer* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(text(s->facebookButtonLabel.get()), "FACEBOOK_LOGOUT");
    // A logout has no result to wait for, so the popup is removable and its label changed as soon
    // as the press returns.
    s->facebookButtonPressed(nullptr);
    EXPECT_FALSE(TKFacebookManager::getSharedInstance()->getIsFacebookConnected());
    EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey("facebookConnected", 9), 0);
    // The label after a logout uses another text key than the FACEBOOK_CONNECT of a popup opened
    // while disconnected.
    EXPECT_EQ(text(s->facebookButtonLabel.get()), "SETTING_FACEBOOK_CONNECT");
    EXPECT_TRUE(s->getIsRemovable());
    manager->removeAllPopUps();
    app.step();
  }
}

TEST_F(SettingLayerTest, FeedbackLowersTheRestartCounterOncePerTrip) {
  // Without the partner service the mail composer opens and the popup closes. With it no mail is
  // sent, and the popup stays on screen as the service's delegate.
  struct Case {
    bool tessera;
    bool closes;
  } cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tessera);
    installSharedGameConfig(c.tessera ? R"({"tessera": {"enabled": true, "app_id": "t"}})" : "{}");
    TKSettingLayer* s = open();
    ASSERT_NE(s, nullptr);
    const int counter = storedCounter();
    const size_t mails = script().count("openEmailDialog");
    // In the first case the press closes the popup. The reference keeps it valid for getParent(),
    // and keeps its address from being reused before the delegate is compared with it.
    engine::RefPtr<TKSettingLayer> held = engine::RefPtr<TKSettingLayer>::retain(s);
    s->feedbackBtnPressed(nullptr);
    TKGameRestartManager::getSharedInstance()->gamePaused();  // the pause the mail screen causes
    // Exactly one off in both cases, whichever way the feedback takes.
    EXPECT_EQ(storedCounter(), counter - 1);
    EXPECT_EQ(script().count("openEmailDialog"), mails + (c.tessera ? 0 : 1));
    EXPECT_EQ(s->getParent() == nullptr, c.closes) << "on Android the mail composer closes the popup";
    if (c.tessera) {
      EXPECT_EQ(TesseraX::sharedInstance()->getDelegate(), s);
    }
    manager->removeAllPopUps();
    app.step();
    EXPECT_NE(TesseraX::sharedInstance()->getDelegate(), s) << "a popup off the stage is no delegate";
  }
}

TEST_F(SettingLayerTest, AGuestSeesTheRegisterControlsAndARegisteredPlayerMovedButtons) {
  TKSettingLayer* guest = open();
  ASSERT_NE(guest, nullptr);
  EXPECT_TRUE(guest->registerNowButton->isVisible());
  EXPECT_TRUE(guest->infoButtonMenu->isVisible());
  EXPECT_EQ(logCount("playTutorial 34"), 1);
  const float facebookY = guest->facebookButton->getPositionY();
  // The call that moves the buttons up for a registered player is made on a guest's popup, where
  // it must leave the Facebook button at its height.
  guest->hidCreateAccountButton();
  EXPECT_FLOAT_EQ(guest->facebookButton->getPositionY(), facebookY) << "a guest's buttons stay";

  // The information box lives only while the touch is held: began puts it on the HUD and ended
  // takes it away. Neither handler needs a touch or event object here.
  guest->menuTouchBegan(nullptr, nullptr, nullptr);
  ASSERT_NE(hud->getInformationBox(), nullptr);
  guest->menuTouchEnded(nullptr, nullptr, nullptr);
  EXPECT_EQ(hud->getInformationBox(), nullptr);
}

TEST_F(SettingLayerTest, TheLanguageButtonOpensTheLanguagePopUpTagged) {
  TKSettingLayer* s = open();
  ASSERT_NE(s, nullptr);
  s->languageButtonPressed(nullptr);
  // The cast gives null both when no child has the tag and when the child is of another class, so
  // one check covers the two.
  auto* popUp = dynamic_cast<TKSelectLanguagePopUp*>(hud->getChildByTag(10031));
  ASSERT_NE(popUp, nullptr);
  // The settings popup stays stacked beneath the language popup, which makes two.
  EXPECT_EQ(manager->getStackedPopUpCount(), 2u);
}

}  // namespace
