// The invite hub over the scripted Java side: its document and texts; the SMS and e-mail texts
// (argument order, the Amazon link), their events and the one-second lock while the code buttons
// and close still work; Facebook at once for a connected player through the partner SDK or the
// social wrapper, a pending connect forgotten when the hub goes; the social wrapper's process
// holding the channels; closing the hub reopening the social panel.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Social/TKFacebookManager.h"
#include "Classes/UI/InviteFriends/TKInviteCodeFriendsPopUp.h"
#include "Classes/UI/InviteFriends/TKInviteFriendsFarmPopUp.h"
#include "Classes/UI/InviteFriends/TKInviteFriendsPopUp.h"
#include "InviteFixture.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"
#include "platform/os/os.h"
#include "services/social/SLCSocialWrapper.h"
#include "services/tessera/TesseraX.h"

namespace invitetests {
namespace {

// The scripted getAppStoreHttpLink returns this, so the expected SMS and e-mail bodies can spell
// the address out.
constexpr const char* kStoreLink = "https://store.test/farm";

class InviteHubTest : public InviteTest {
 protected:
  // The base set-up configures the shared invite texts first; this one then configures a second
  // file that holds those same keys plus the hub's own.
  void SetUp() override {
    InviteTest::SetUp();
    useConfig(false, false);
    std::string texts = kInviteTexts;
    // rfind finds the last closing brace, so the erase leaves an open object. The appended text
    // starts with a comma and brings its own brace, which keeps the joined string valid JSON.
    texts.erase(texts.rfind('}'));
    texts += R"json(, "INVITE_FRIENDS_FACEBOOK_BUTTON_TEXT": "Facebook", "INVITE_FRIENDS_SMS_BUTTON_TEXT": "SMS",
      "INVITE_FRIENDS_SEND_INVITE_TEXT": "Send an invite", "INVITE_FRIENDS_EMAIL_BUTTON_TEXT": "E-mail",
      "INVITE_FRIENDS_INVITE_CODE_BUTTON_TEXT": "Enter code%s", "INVITE_FRIENDS_IMPORT_FRIEND_BUTTON_TEXT": "Import",
      "INVITE_FRIENDS_MY_CODE_TEXT": "My code: %s", "INVITE_FRIENDS_MESSAGE_BODY_TEXT": "Play %s from %s, code %s",
      "INVITE_FRIENDS_MESSAGE_SUBJECT_TEXT": "Come to %s", "FACEBOOK_INVITE_DESCRIPTION": "Farm in %s",
      "TREE_REVIVE_FACEBOOK_POST_FOOTER": "Sent from %s"})json";
    KWFileUtil::writeStringToFile(texts, tempDir() + "hub_texts.json");
    KWLocaleManager::sharedInstance()->configure(tempDir() + "hub_texts.json");
    script().setReturn(javaside::kUtilHelper, "getAppStoreHttpLink", std::string(kStoreLink));
  }

  // Each call builds the whole configuration from the posting config again, so a flag set for one
  // row of a test table does not carry over into the next. Call it before openHub, so that the hub
  // is created under the wanted settings.
  static void useConfig(bool amazon, bool partnerSdk) {
    std::string config = withKey(postingtests::postingConfig(), "game_name", "\"Dewfield\"");
    if (amazon) config = withKey(config, "amazon_settings", R"({"is_amazon_build": true})");
    if (partnerSdk) config = withKey(config, "tessera", R"({"enabled": true, "app_id": "t"})");
    installSharedGameConfig(config);
  }

  // A null instance is handed back without being shown, so that the test's own ASSERT reports it.
  TKInviteFriendsPopUp* openHub() {
    TKInviteFriendsPopUp* hub = TKInviteFriendsPopUp::getInstance();
    if (hub) manager->addAndShowPopUp(hub);
    return hub;
  }
  static TKFacebookManager* facebook() { return TKFacebookManager::getSharedInstance(); }
  // How often the next resume was told not to restart the game.
  static int noRestartRequests() {
    // The count covers all the log lines there are, not one action, so tests take a number before
    // the action and expect that number plus one.
    int count = 0;
    for (const auto& line : os::testing::logLines())
      count += line.text.find("gameShouldNotRestartOnResume") != std::string::npos;
    return count;
  }
  // Gives one inner list per call, with the arguments in order. Comparing it with a one-row list
  // therefore checks the number of calls and the argument order together.
  std::vector<std::vector<std::string>> shares(const char* method) {
    std::vector<std::vector<std::string>> out;
    for (const javaside::JavaCall& call : script().calls(method)) {
      std::vector<std::string> args;
      for (const auto& arg : call.args) args.push_back(arg.asString());
      out.push_back(args);
    }
    return out;
  }
};

TEST_F(InviteHubTest, OpensWithItsMembersAndTexts) {
  TKInviteFriendsPopUp* hub = openHub();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(app.readerComplaints(), "");
  EXPECT_EQ(text(hub->titleLabel_), "Invite friends");
  EXPECT_EQ(text(hub->addFriendsLabel_), "Invite friends");
  EXPECT_EQ(text(hub->fbButtonLabel_), "Facebook");
  EXPECT_EQ(text(hub->smsButtonLabel_), "SMS");
  EXPECT_EQ(text(hub->emailButtonLabel_), "E-mail");
  EXPECT_EQ(text(hub->sendInviteLabel_), "Send an invite");
  // The configured text is "Enter code%s"; the label must show it with the placeholder gone.
  EXPECT_EQ(text(hub->inviteCodeButtonLabel_), "Enter code");
  EXPECT_EQ(text(hub->importFriendButtonLabel_), "Import");
  // The code comes from the user map that the base set-up loads, here put into "My code: %s".
  EXPECT_EQ(text(hub->myInviteCodeLabel_), "My code: MINE01");
  EXPECT_GE(hub->myInviteCodeLabel_->getFontSize(), TKInviteFriendsPopUp::kMinCodeFontSize);
  EXPECT_LE(hub->myInviteCodeLabel_->getFontSize(), TKInviteFriendsPopUp::kMaxCodeFontSize);
  ASSERT_NE(hub->backgroundSprite_, nullptr);
  EXPECT_EQ(hub->buttonsMenu_->getTouchPriority(), TKInviteFriendsPopUp::kTouchPriority);
  EXPECT_FALSE(hub->isBusy());
}

TEST_F(InviteHubTest, SmsAndEmailCarryTheirTextsAndLockTheChannelsForASecond) {
  struct Case {
    const char* name;
    bool email;
    bool amazon;
    const char* method;
    std::vector<std::string> args;
    const char* event;
  };
  // The body format is "Play %s from %s, code %s". The SMS fills it with game name, link and code.
  // The e-mails put name and link together into the first place, as an HTML anchor or as "name (
  // link )" on Amazon, and leave the second empty, which is why "from , code" is expected.
  const Case cases[] = {
      {"sms", false, false, "smsShare", {"Play Dewfield from https://store.test/farm, code MINE01"}, "INVITESENTSMS"},
      {"e-mail", true, false, "emailShare",
       {"Come to Dewfield", "Play <a href=\"https://store.test/farm\">Dewfield</a> from , code MINE01"},
       "INVITESENTEMAIL"},
      {"e-mail on Amazon", true, true, "emailShare",
       {"Come to Dewfield", "Play Dewfield ( https://store.test/farm ) from , code MINE01"}, "INVITESENTEMAIL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useConfig(c.amazon, false);
    // Counts below are per row: the third case uses the same method and event as the second and
    // still expects two of each.
    script().clearCalls();
    TKInviteFriendsPopUp* hub = openHub();
    ASSERT_NE(hub, nullptr);
    const auto press = [&] { c.email ? hub->emailButtonPressed(nullptr) : hub->smsButtonPressed(nullptr); };
    // Sounds and log lines add up over the rows, so both are compared with a number taken just
    // before the press.
    const int taps = tapSounds();
    const int noRestarts = noRestartRequests();
    press();
    EXPECT_EQ(shares(c.method), std::vector<std::vector<std::string>>{c.args});
    EXPECT_EQ(noRestartRequests(), noRestarts + 1) << "the composer sends the game to the background";
    EXPECT_TRUE(hub->isBusy());
    EXPECT_FALSE(hub->buttonsMenu_->isEnabled());
    EXPECT_EQ(tapSounds(), taps + 1);

    // Within the second every channel is ignored; the code buttons still open their popups.
    app.advanceSeconds(0.9);
    // The handlers are called directly, past the disabled menu, so it is the busy flag that has to
    // turn these presses away.
    hub->smsButtonPressed(nullptr);
    hub->emailButtonPressed(nullptr);
    hub->facebookButtonPressed(nullptr);
    // The sum is one whichever channel this row pressed first.
    EXPECT_EQ(script().count("smsShare") + script().count("emailShare"), 1u);
    // A press that started a connect would have made the hub the manager's delegate.
    EXPECT_EQ(facebook()->getDelegate(), nullptr);
    hub->inviteCodeButtonPressed(nullptr);
    EXPECT_NE(app.find<TKInviteFriendsFarmPopUp>(hud), nullptr);
    manager->removeCurrentPopUp();
    hub->importFriendButtonPressed(nullptr);
    EXPECT_NE(app.find<TKInviteCodeFriendsPopUp>(hud), nullptr);
    manager->removeCurrentPopUp();
    app.step();

    // 0.9 and 0.2 seconds pass the one-second lock together, while the checks above ran inside it.
    app.advanceSeconds(0.2);
    EXPECT_FALSE(hub->isBusy());
    EXPECT_TRUE(hub->buttonsMenu_->isEnabled());
    press();
    // Exactly two: the presses ignored during the lock were dropped, not saved for later.
    EXPECT_EQ(script().count(c.method), 2u);
    EXPECT_EQ(events(c.event).size(), 2u);
    // Runs out the second lock, so the third press is accepted and the hub is busy again when
    // close is pressed.
    app.advanceSeconds(1.0);
    // Close works, busy or not.
    press();
    hub->closeButtonPressed(nullptr);
    app.step();
    EXPECT_EQ(app.find<TKInviteFriendsPopUp>(hud), nullptr);
    manager->removeAllPopUps();
    app.step();
  }
}

TEST_F(InviteHubTest, AConnectedPlayerIsOfferedTheFacebookInviteAtOnce) {
  struct Case {
    const char* name;
    bool partnerSdk;
    const char* used;
    const char* unused;
  };
  // The two rows mirror each other: what one setting must call, the other must leave alone.
  const Case cases[] = {
      {"partner SDK", true, "inviteFriends", "showFriendsList"},
      {"social wrapper", false, "showFriendsList", "inviteFriends"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useConfig(false, c.partnerSdk);
    script().clearCalls();
    // With the connected flag set, the press can go straight to the invite and needs no login step
    // first.
    facebook()->setIsFacebookConnected(true);
    TKInviteFriendsPopUp* hub = openHub();
    ASSERT_NE(hub, nullptr);
    hub->facebookButtonPressed(nullptr);
    EXPECT_EQ(script().count(c.used), 1u);
    EXPECT_EQ(script().count(c.unused), 0u);
    EXPECT_EQ(script().count("getInstalledFriends") + script().count("getInstalledGameFriendsList"), 0u)
        << "no login";
    EXPECT_EQ(facebook()->getDelegate(), nullptr);
    EXPECT_TRUE(hub->isBusy());
    if (c.partnerSdk) {
      // The SDK's dialog sends the game to the background too.
      const int noRestarts = noRestartRequests();
      TesseraX::sharedInstance()->onTeserraProcessStarted();
      EXPECT_EQ(noRestartRequests(), noRestarts + 1);
    }
    // The Facebook invite takes the same one-second lock as the SMS and e-mail channels.
    app.advanceSeconds(1.0);
    EXPECT_FALSE(hub->isBusy());
    manager->removeAllPopUps();
    app.step();
  }
}

TEST_F(InviteHubTest, APendingConnectIsForgottenOnFailureAndWhenTheHubGoes) {
  facebook()->setIsFacebookConnected(false);
  TKInviteFriendsPopUp* hub = openHub();
  ASSERT_NE(hub, nullptr);
  hub->facebookButtonPressed(nullptr);
  // While a connect is pending the hub is the delegate, which is how the result would reach it.
  EXPECT_EQ(facebook()->getDelegate(), hub);
  facebook()->facebookConnectFinished(false);
  EXPECT_EQ(facebook()->getDelegate(), nullptr);
  EXPECT_EQ(script().count("showFriendsList"), 0u);
  // The first press locked the channels; without this wait the second press would be ignored and
  // no new connect would start.
  app.advanceSeconds(1.0);

  hub->facebookButtonPressed(nullptr);
  ASSERT_EQ(facebook()->getDelegate(), hub);
  // Closes the hub while the second connect is still unanswered.
  hub->closeButtonPressed(nullptr);
  app.step(2);
  EXPECT_EQ(app.find<TKInviteFriendsPopUp>(hud), nullptr);
  EXPECT_EQ(facebook()->getDelegate(), nullptr);
  // A late success must find no delegate. If the hub were still registered, the result would go to
  // a popup that has already left the screen.
  facebook()->facebookConnectFinished(true);
  EXPECT_EQ(script().count("showFriendsList"), 0u);
}

TEST_F(InviteHubTest, TheSocialWrappersProcessHoldsTheChannelsUntilTheFrameAfterItEnds) {
  TKInviteFriendsPopUp* hub = openHub();
  ASSERT_NE(hub, nullptr);
  SLCSocialWrapper* wrapper = SLCSocialWrapper::sharedInstance();
  facebook()->setIsFacebookConnected(true);
  hub->facebookButtonPressed(nullptr);
  ASSERT_EQ(script().count("showFriendsList"), 1u);
  // Lets the lock from the press itself expire, so that the busy state seen below can come only
  // from the wrapper's process.
  app.advanceSeconds(1.0);
  ASSERT_FALSE(hub->isBusy());

  const int noRestarts = noRestartRequests();
  wrapper->onSocialProcessStarted();
  EXPECT_EQ(noRestartRequests(), noRestarts + 1);
  EXPECT_TRUE(hub->isBusy());
  EXPECT_TRUE(hub->buttonsMenu_->isEnabled()) << "a process holds the flag only";
  // The menu is enabled here, so this press could come from a real tap; the flag alone must stop
  // it.
  hub->smsButtonPressed(nullptr);
  EXPECT_EQ(script().count("smsShare"), 0u);
  wrapper->onSocialInviteSuccess("sent");
  wrapper->onSocialProcessEnded();
  // The end of the process does not free the channels at once; the flag falls with the next frame.
  EXPECT_TRUE(hub->isBusy());
  app.step();
  EXPECT_FALSE(hub->isBusy());
  hub->smsButtonPressed(nullptr);
  EXPECT_EQ(script().count("smsShare"), 1u);
  // One event for the whole round of press, process and reported success.
  EXPECT_EQ(events("FBFRIENDREQUEST").size(), 1u);
}

TEST_F(InviteHubTest, ThePanelsInviteButtonOpensTheHubAndClosingItReopensThePanel) {
  TKSocialScene* panel = open(kGSocialTabFriends);
  ASSERT_NE(panel, nullptr);
  // The panel's button replaces the panel with the hub, so the HUD must report the panel as closed
  // while the hub is up.
  panel->fbPressed(nullptr);
  app.step(2);
  TKInviteFriendsPopUp* hub = app.find<TKInviteFriendsPopUp>(hud);
  ASSERT_NE(hub, nullptr);
  EXPECT_FALSE(hud->getIsSocialOpen());
  hub->closeButtonPressed(nullptr);
  app.step(2);
  EXPECT_EQ(app.find<TKInviteFriendsPopUp>(hud), nullptr);
  // Checks both the HUD's open flag and its scene pointer, since the panel must really be back and
  // not just marked open.
  EXPECT_TRUE(hud->getIsSocialOpen());
  EXPECT_NE(hud->getSocialScene(), nullptr);
}

}  // namespace
}  // namespace invitetests
