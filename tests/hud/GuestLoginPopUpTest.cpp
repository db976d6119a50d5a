// The guest account popup over the scripted Java side: its document and edit boxes, the e-mail
// and password rules as the player meets them, the "me/email" request and its body, the success
// and refusal a frame later, a request dropped with the popup, and the address rule that keeps
// the password off plain-text servers and out of the log.
#include <functional>
#include <string>

#include "HudFixture.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/UI/Common/TKAlertLayer.h"
#include "Classes/UI/Common/TKLabelStyle.h"
#include "Classes/UI/GuestLoginUI/TKGuestLoginUI.h"
#include "Classes/UI/SettingLayer/TKSettingLayer.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/Keyboard.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/java/UtilHelper.h"
#include "services/social/SLCSocialWrapper.h"
#include "services/social/SLCUser.h"
#include "tests/support/GameConfigFixture.h"
#include "virtual_goods/VGUtil.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

using hudtests::HudTest;

constexpr const char* kSocialKey = "social-key-0123456789-0123456789-0123456789";
// Letters and digits only and longer than three characters, so it passes the password rule tested
// below.
constexpr const char* kPassword = "Secret7";
constexpr const char* kEmail = "ann@example.org";

// Builds the config as JSON text without escaping, so the arguments must not contain bare quotes.
// The extra text lands just before the closing brace and must therefore begin with a comma. The
// request salt is the one reply() hashes with.
std::string configWith(const std::string& socialServer, const char* extra = "") {
  return std::string(R"({"game_id": 7, "app_key": "ak", "game_code": "farm", "game_server_url": "https://game.test/",)") +
         R"( "social_server_url": ")" + socialServer + R"(", "social_server_key": ")" + kSocialKey +
         R"(", "request_salt": ")" + kTestRequestSalt + "\"" + extra + "}";
}

// Uses the game's own encoder, so a comparison with this helper alone can't show a fault in the
// encoder; the send test adds a fixed string for that.
std::string base64(const std::string& text) {
  return TKUtil::base64_encode(reinterpret_cast<const unsigned char*>(text.data()),
                               static_cast<unsigned int>(text.size()));
}

// Plays both sides of the request: the tests fill in the popup as a player would, read what was
// sent from the scripted fetch call, and answer it through reply(), accept() or refuse().
class GuestLoginPopUpTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    hearEffects();
    script().useDesktop(javaside::kUtilHelper, "calculateSHA256");
    installSharedGameConfig(configWith("https://social.test/"));
    socialUser.setUserKey("guest-7");
    socialUser.setUserName("Ann");
    // The loader receives the address of a fixture member, so TearDown has to take it back before
    // the fixture is destroyed.
    VGGameLoader::sharedInstance()->setSocialUser(&socialUser);
    user->setUserName("Ann");
  }
  // Undoes changes to shared objects: the pointer to the fixture's user, the language that one
  // test sets to Arabic, the keyboard, the social wrapper and the config. The base fixture is
  // taken down last.
  void TearDown() override {
    VGGameLoader::sharedInstance()->setSocialUser(nullptr);
    VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeEnglish);
    engine::Keyboard::destroyInstance();
    SLCSocialWrapper::purgeSharedInstance();
    VGGameConfig::purgeSharedInstance();
    HudTest::TearDown();
  }

  // The settings popup with the guest popup over it, as the register button opens them.
  TKGuestLoginUI* open() {
    TKSettingLayer* settings = TKSettingLayer::getInstance();
    if (!settings) return nullptr;
    manager->addAndShowPopUp(settings);
    settings->registerNowClicked(nullptr);
    app.step();
    // Finds the popup by its type under the HUD, so null means that none is open.
    return app.find<TKGuestLoginUI>(hud);
  }
  // Types into the box through the keyboard and presses return.
  static void enter(engine::EditBox* box, const std::string& text) {
    // The box is not emptied first, so text already there stays in front of the new text. Callers
    // that reuse a box clear it beforehand.
    box->openKeyboard();
    engine::Keyboard::getInstance()->type(text);
    // The popup checks an entry on the return key, so the hints and the send button are up to date
    // after this call.
    engine::Keyboard::getInstance()->pressReturn();
  }
  static void fill(TKGuestLoginUI* popUp, const std::string& email = kEmail, const std::string& password = kPassword) {
    enter(popUp->getEmailBox(), email);
    enter(popUp->getPasswordBox(), password);
  }
  // A missing label counts as hidden. The opening test checks the members for null separately, so
  // the two cases are not confused there.
  static bool hint(const engine::RefPtr<engine::LabelTTF>& label) { return label && label->isVisible(); }
  static bool sendEnabled(TKGuestLoginUI* popUp) { return popUp->tickButton_ && popUp->tickButton_->isEnabled(); }

  size_t fetches() { return script().count("fetch"); }
  // As the tests use the recorded arguments, 0 is the address, 1 the body, 3 the request number to
  // answer, and 4 the method.
  javaside::JavaCall lastFetch() { return script().last("fetch"); }
  // Answers the latest request only. The hash covers the salt followed by the body, with the same
  // salt as in the config. drain() hands the answer to the popup, but the visible outcome still
  // needs an app.step().
  void reply(const std::string& body) {
    const std::string hash = javaside::UtilHelper::sha256Hex(std::string(kTestRequestSalt) + body);
    script().answerFetch(lastFetch().args[3].asInt(), body, hash);
    drain();
  }
  void accept() { reply(R"({"required": {"status": true, "statusCode": 200}})"); }
  // Sends the code as a JSON number; the refusal test shows that a code sent as text is not taken
  // over.
  void refuse(int code) {
    reply(R"({"required": {"status": false, "statusCode": )" + std::to_string(code) + "}}");
  }
  TKAlertLayer* alert() const { return app.find<TKAlertLayer>(hud); }
  // The substitute text makes a missing label fail a comparison instead of crashing the test.
  static std::string text(const engine::RefPtr<engine::LabelTTF>& label) { return label ? label->getString() : "<none>"; }

  SLCUser socialUser;
};

// Covers the state before any entry: both boxes are empty, so both of their hints show and sending
// is off, while the user name is already filled in and its hint is hidden.
TEST_F(GuestLoginPopUpTest, OpensWithItsMembersTextsAndBoxes) {
  TKGuestLoginUI* popUp = open();
  ASSERT_NE(popUp, nullptr);
  // A null in this list is reported without ending the test, but the checks that follow
  // dereference several of these members.
  engine::Node* members[] = {popUp->loginMenu.get(),         popUp->titleLabel.get(),
                             popUp->msgLabel.get(),          popUp->userNameLabel.get(),
                             popUp->userNameText.get(),      popUp->emailLabel.get(),
                             popUp->passwordLabel.get(),     popUp->invalidEmailLabel.get(),
                             popUp->invalidPassLabel.get(),  popUp->invalidUserNameLabel.get(),
                             popUp->tickButton_.get(),       popUp->bgSprite_.get()};
  for (engine::Node* member : members) EXPECT_NE(member, nullptr);
  EXPECT_EQ(readerComplaints(), "");
  EXPECT_EQ(manager->getStackedPopUpCount(), 2u);
  EXPECT_EQ(popUp->loginMenu->getTouchPriority(), -132);
  EXPECT_EQ(std::string(popUp->titleLabel->getLabel()->getString()), "GUEST_LOGING");
  EXPECT_EQ(text(popUp->msgLabel), "CREATE_ACCOUNT_MSG");
  EXPECT_EQ(text(popUp->userNameLabel), "USER_NAME");
  EXPECT_EQ(text(popUp->emailLabel), "EMAIL_ID");
  EXPECT_EQ(text(popUp->passwordLabel), "PASSWORD");
  EXPECT_EQ(text(popUp->userNameText), "Ann");
  EXPECT_TRUE(hint(popUp->invalidEmailLabel));
  EXPECT_TRUE(hint(popUp->invalidPassLabel));
  EXPECT_FALSE(hint(popUp->invalidUserNameLabel));
  EXPECT_FALSE(sendEnabled(popUp));

  // Holds only what differs between the two boxes; what they share is checked with fixed values in
  // the loop.
  struct Box {
    engine::EditBox* box;
    float y;
    const char* placeholder;
    int maxLength;
    engine::EditBoxInputFlag flag;
  };
  const Box boxes[] = {
      {popUp->getEmailBox(), 310, "EMAIL_MESSAGE_PLACEHOLDER", 75, engine::EditBoxInputFlag::kSensitive},
      {popUp->getPasswordBox(), 208, "PASS_MESSAGE_PLACEHOLDER", 20, engine::EditBoxInputFlag::kPassword},
  };
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.placeholder);
    ASSERT_NE(b.box, nullptr);
    EXPECT_EQ(b.box->getParent(), popUp->bgSprite_.get());
    EXPECT_EQ(b.box->getContentSize(), engine::Size(732, 52));
    EXPECT_EQ(b.box->getPosition(), engine::Point(55, b.y));
    EXPECT_EQ(b.box->getAnchorPoint(), engine::Point(0, 0.5f));
    EXPECT_EQ(b.box->getFontName(), "Arial Rounded MT Bold.ttf");
    EXPECT_FLOAT_EQ(b.box->getFontSize(), 30);
    EXPECT_EQ(b.box->getFontColor(), engine::Color3B(80, 43, 0));
    EXPECT_STREQ(b.box->getPlaceHolder(), b.placeholder);
    EXPECT_FLOAT_EQ(b.box->getPlaceholderFontSize(), 10);
    EXPECT_EQ(b.box->getPlaceholderFontColor(), engine::Color3B(166, 166, 166));
    EXPECT_EQ(b.box->getMaxLength(), b.maxLength);
    EXPECT_EQ(b.box->getInputFlag(), b.flag);
    EXPECT_EQ(b.box->getReturnType(), engine::KeyboardReturnType::kDone);
    EXPECT_EQ(b.box->getTouchPriority(), -132);
    EXPECT_EQ(b.box->getDelegate(), popUp);
  }
  EXPECT_EQ(popUp->getEmailBox()->getInputMode(), engine::EditBoxInputMode::kEmailAddress);
}

// The language and the config are both set before open(), so they are in place when the boxes are
// made. In Arabic the boxes stand at x 101 instead of 55.
TEST_F(GuestLoginPopUpTest, BoxesFollowTheReadingDirectionAndTheAmazonReturnKey) {
  VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeArabic);
  installSharedGameConfig(configWith("https://social.test/", R"(, "amazon_settings": {"is_amazon_build": true})"));
  TKGuestLoginUI* popUp = open();
  ASSERT_NE(popUp, nullptr);
  for (engine::EditBox* box : {popUp->getEmailBox(), popUp->getPasswordBox()}) {
    EXPECT_FLOAT_EQ(box->getPositionX(), 101);
    EXPECT_EQ(box->getReturnType(), engine::KeyboardReturnType::kGo);
  }
}

TEST_F(GuestLoginPopUpTest, TheEmailRule) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"a@b.c", true},      {"ann@example.org", true}, {"a@b@c.d", true},  // the last at sign counts
      {"a@.c", false},      {"1ab@c.d", false},        {"ab.c@d", false},  {"ab@cd.", false},
      {"a@b", false},       {"a.b", false},            {"abc", false},     {"", false},
      {"@ab.c", false},     {"a.b@c", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TKGuestLoginUI::isValidEmailAddress(c.text), c.valid) << c.text;
  // Null is answered with false, like an empty address.
  EXPECT_FALSE(TKGuestLoginUI::isValidEmailAddress(nullptr));
}

// The hints follow each entry on its return key, and the send button needs both hints gone.
TEST_F(GuestLoginPopUpTest, HintsAndTheSendButtonFollowTheEntries) {
  struct Case {
    const char* password;
    bool valid;
  };
  // The rows mark the limits of the rule: two characters are too few and three are enough, while a
  // space, an exclamation mark or a hyphen spoils an entry that is long enough. Digits alone will
  // do.
  const Case passwords[] = {{"ab", false}, {"ab c", false}, {"abc!", false}, {"a-b-c", false},
                            {"abc", true}, {"A1b", true},   {"123", true}};
  TKGuestLoginUI* popUp = open();
  ASSERT_NE(popUp, nullptr);
  enter(popUp->getEmailBox(), kEmail);
  EXPECT_FALSE(hint(popUp->invalidEmailLabel));
  EXPECT_TRUE(hint(popUp->invalidPassLabel));
  EXPECT_FALSE(sendEnabled(popUp)) << "the password was never edited";
  for (const Case& c : passwords) {
    SCOPED_TRACE(c.password);
    // Without this the entries would pile up: "ab c" typed after "ab" would be checked as "abab
    // c".
    popUp->getPasswordBox()->setText("");
    enter(popUp->getPasswordBox(), c.password);
    EXPECT_EQ(hint(popUp->invalidPassLabel), !c.valid);
    EXPECT_EQ(sendEnabled(popUp), c.valid);
  }
  // The last password, "123", is still valid, so the bad address alone must switch sending off.
  popUp->getEmailBox()->setText("");
  enter(popUp->getEmailBox(), "1ab@c.d");
  EXPECT_TRUE(hint(popUp->invalidEmailLabel));
  EXPECT_FALSE(sendEnabled(popUp));
}

TEST_F(GuestLoginPopUpTest, SendsTheAccountWithTheDoubleBase64Password) {
  TKGuestLoginUI* popUp = open();
  ASSERT_NE(popUp, nullptr);
  fill(popUp);
  ASSERT_TRUE(sendEnabled(popUp));
  const int taps = tapSounds();
  popUp->tickButton_->activate();
  EXPECT_EQ(tapSounds(), taps + 1);
  // Sending switches the button off, so a second tap on it can't start another request while this
  // one is running.
  EXPECT_FALSE(sendEnabled(popUp));
  // An assertion, because the lines below read the recorded call and need it to exist.
  ASSERT_EQ(fetches(), 1u);
  EXPECT_EQ(lastFetch().args[0].asString(), "https://social.test/me/email");
  EXPECT_EQ(lastFetch().args[4].asInt(), 2) << "a POST";
  // Parses the recorded body back into a map, so the checks don't depend on the order or spacing
  // of the JSON text.
  KWRef<KWMap> body = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(lastFetch().args[1].asString()));
  ASSERT_TRUE(body);
  // Exactly three entries, so an extra field in the body fails the test.
  EXPECT_EQ(body->count(), 3);
  EXPECT_EQ(body->getStringValueForKey("username", ""), "Ann");
  EXPECT_EQ(body->getStringValueForKey("email", ""), kEmail);
  EXPECT_EQ(body->getStringValueForKey("password", ""), base64(base64(kPassword)));
  // A literal result, independent of the encoder used one line above. The 7 characters become 12
  // after the first encoding and 16 after the second.
  EXPECT_EQ(body->getStringValueForKey("password", ""), "VTQGtrTvFdPIfd85");
  EXPECT_TRUE(popUp->isRequestInFlight());
}

TEST_F(GuestLoginPopUpTest, AcceptedAccountSavesTheEmailClosesBothPopUpsAndShowsTheForm) {
  TKGuestLoginUI* popUp = open();
  ASSERT_NE(popUp, nullptr);
  // The user starts as a guest; together with the opposite check below this shows that the saved
  // e-mail is what changes the answer.
  ASSERT_TRUE(TKUtil::isGuestLogin());
  fill(popUp);
  popUp->changeButtonClicked(nullptr);
  // Delivers the reply and ends the request, but the popup leaves the e-mail, the saving and the
  // alert to the next frame, as the checks on both sides of app.step() show.
  accept();
  EXPECT_FALSE(popUp->isRequestInFlight());
  EXPECT_EQ(alert(), nullptr) << "the alert waits for the next frame";
  EXPECT_EQ(script().count("saveUser"), 0u);

  app.step();
  EXPECT_EQ(socialUser.getUserEmail(), kEmail);
  EXPECT_FALSE(TKUtil::isGuestLogin());
  ASSERT_EQ(script().count("saveUser"), 1u);
  // The saved user is compared by searching for the address, so the test doesn't fix the rest of
  // the saved text.
  EXPECT_NE(script().last("saveUser").args[0].asString().find(kEmail), std::string::npos);
  EXPECT_EQ(app.find<TKGuestLoginUI>(hud), nullptr);
  EXPECT_EQ(app.find<TKSettingLayer>(hud), nullptr);
  TKAlertLayer* shown = alert();
  ASSERT_NE(shown, nullptr);
  // The settings and the guest popup have both left the stack, and the alert is the only one on
  // it.
  EXPECT_EQ(manager->getStackedPopUpCount(), 1u);
  EXPECT_TRUE(shown->isFormVariant());
  EXPECT_EQ(text(shown->titleLabel), "ACCOUNT_CREATED");
  EXPECT_EQ(text(shown->messageLabel_), "ACCOUNT_CREATED_SUCCESS_MSG");
  EXPECT_EQ(text(shown->userNameTextLabel), "Ann");
  EXPECT_EQ(text(shown->emailTextLabel), kEmail);
}

// Runs four kinds of failure through the same checks. Each must leave the popup open and the user
// unsaved, and show its code in the alert.
TEST_F(GuestLoginPopUpTest, ARefusalEmptiesTheBoxesAndShowsTheCodeOverThePopUp) {
  struct Case {
    const char* name;
    // A function and not a ready reply, because the number of the request to answer is known only
    // after the loop has sent it.
    std::function<void()> answer;
    const char* errorText;
  };
  // A numeric status code appears in the key as it stands, as does the number of a failed
  // transport. Without a "required" part, or with the code given as text, the popup falls back to
  // 102.
  const Case cases[] = {
      {"e-mail taken", [this] { refuse(1409); }, "KG_SOCIAL_RESPONSE_CODE_1409"},
      {"no required", [this] { reply(R"({"other": 1})"); }, "KG_SOCIAL_RESPONSE_CODE_102"},
      {"code as text", [this] { reply(R"({"required": {"status": false, "statusCode": "1409"}})"); },
       "KG_SOCIAL_RESPONSE_CODE_102"},
      {"transport",
       [this] {
         script().failFetch(lastFetch().args[3].asInt(), 3);
         drain();
       },
       "KG_SOCIAL_RESPONSE_CODE_3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TKGuestLoginUI* popUp = open();
    ASSERT_NE(popUp, nullptr);
    fill(popUp);
    popUp->changeButtonClicked(nullptr);
    c.answer();
    EXPECT_FALSE(popUp->isRequestInFlight());
    // The error text is set as soon as the reply is delivered, one frame before the alert shows
    // it.
    EXPECT_EQ(popUp->getErrorText(), c.errorText);
    EXPECT_EQ(alert(), nullptr) << "the alert waits for the next frame";
    app.step();
    // Emptied boxes are invalid entries again, so the hints return and sending goes off; the
    // player has to type both anew.
    EXPECT_STREQ(popUp->getEmailBox()->getText(), "");
    EXPECT_STREQ(popUp->getPasswordBox()->getText(), "");
    EXPECT_TRUE(hint(popUp->invalidEmailLabel));
    EXPECT_TRUE(hint(popUp->invalidPassLabel));
    EXPECT_FALSE(sendEnabled(popUp));
    TKAlertLayer* shown = alert();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(text(shown->titleLabel), "NETWORK_INFORMATION");
    EXPECT_EQ(text(shown->messageLabel_), c.errorText);
    EXPECT_FALSE(shown->isFormVariant());
    EXPECT_EQ(manager->getStackedPopUpCount(), 3u) << "the alert stands over the popup and the settings";
    EXPECT_TRUE(socialUser.getUserEmail().empty());
    EXPECT_EQ(script().count("saveUser"), 0u);
    // The alert, the popup and the settings are all still open, so the stack must be cleared
    // before the next case counts it.
    manager->removeAllPopUps();
    app.step();
  }
}

// Covers both moments at which a close can cross a reply: before the reply arrives, and after it
// was delivered but before the frame that would act on it. Either way nothing is saved and no
// alert appears.
TEST_F(GuestLoginPopUpTest, ClosingDropsTheRequestAndItsLateReply) {
  for (bool replyFirst : {false, true}) {
    SCOPED_TRACE(replyFirst ? "closed between the reply and its frame" : "closed in flight");
    TKGuestLoginUI* popUp = open();
    ASSERT_NE(popUp, nullptr);
    fill(popUp);
    popUp->changeButtonClicked(nullptr);
    if (replyFirst) accept();
    const int cancels = cancelSounds();
    popUp->closeButtonClicked(nullptr);
    EXPECT_EQ(cancelSounds(), cancels + 1);
    // Answers the request although its popup has already been closed; the reply must find nobody
    // to act on it.
    if (!replyFirst) accept();
    // Runs two frames, so work left over for a later frame would have the chance to show up before
    // the checks.
    app.step(2);
    EXPECT_EQ(app.find<TKGuestLoginUI>(hud), nullptr);
    EXPECT_EQ(alert(), nullptr);
    EXPECT_TRUE(socialUser.getUserEmail().empty());
    EXPECT_EQ(script().count("saveUser"), 0u);
    // Closing removed only the guest popup, so the settings are cleared away before the second
    // round.
    manager->removeAllPopUps();
    app.step();
  }
}

TEST_F(GuestLoginPopUpTest, ASecondSendDropsTheFirstRequest) {
  TKGuestLoginUI* popUp = open();
  ASSERT_NE(popUp, nullptr);
  fill(popUp);
  popUp->changeButtonClicked(nullptr);
  // Must be read before the second send, because lastFetch() then returns the newer call.
  const int32_t first = lastFetch().args[3].asInt();
  // Calls the handler directly, since the button is off after the first send and activate() would
  // not get through.
  popUp->changeButtonClicked(nullptr);
  ASSERT_EQ(fetches(), 2u);
  const std::string body = R"({"required": {"status": true}})";
  // Written out by hand because reply() can answer only the latest request. The body reports
  // success, so if it were delivered the popup would stop waiting and the next check would fail.
  script().answerFetch(first, body, javaside::UtilHelper::sha256Hex(std::string(kTestRequestSalt) + body));
  drain();
  EXPECT_TRUE(popUp->isRequestInFlight()) << "the first reply is not delivered";
  // The second request is still alive and completes normally with its own reply.
  accept();
  app.step();
  ASSERT_NE(alert(), nullptr);
  EXPECT_TRUE(alert()->isFormVariant());
}

// First checks the address rule alone, then shows that the popup obeys it by sending nothing.
TEST_F(GuestLoginPopUpTest, ThePasswordGoesOnlyToHttpsOrLoopback) {
  struct Case {
    const char* url;
    bool safe;
  };
  const Case cases[] = {
      {"https://social.test/", true},         {"HTTPS://Social.Test/", true},
      {"http://127.0.0.1:8080/social/", true}, {"http://127.1.2.3/", true},
      {"http://localhost:9/", true},          {"http://[::1]:9/social/", true},
      {"http://social.test/", false},         {"http://127.0.0.1.evil.test/", false},
      {"http://127.0.0.1@evil.test/", false}, {"http://evil.test/?127.0.0.1", false},
      {"http://128.0.0.1/", false},           {"http://127.0.0.256/", false},
      {"ftp://127.0.0.1/", false},            {"https://", false},
      {"", false},                            {"social.test/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TKGuestLoginUI::isSafeServerURL(c.url), c.safe) << c.url;

  // Replaces the https config from SetUp before the popup opens. The entries are valid, so the
  // address is the one reason left for not sending.
  installSharedGameConfig(configWith("http://social.test/"));
  TKGuestLoginUI* popUp = open();
  ASSERT_NE(popUp, nullptr);
  fill(popUp);
  popUp->changeButtonClicked(nullptr);
  EXPECT_EQ(fetches(), 0u);
  EXPECT_EQ(logCount("neither https nor loopback"), 1);
  // The refusal made without a request is also shown a frame later, with code 5 in the same kind
  // of key as a server's code.
  app.step();
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(text(alert()->messageLabel_), "KG_SOCIAL_RESPONSE_CODE_5");
}

// Sends twice, with one refusal and one success, so the log lines of both outcomes are searched.
TEST_F(GuestLoginPopUpTest, NoLogLineHoldsThePasswordOrTheBody) {
  TKGuestLoginUI* popUp = open();
  ASSERT_NE(popUp, nullptr);
  fill(popUp);
  popUp->changeButtonClicked(nullptr);
  // Kept from the first request, before the second send makes lastFetch() return another call.
  const std::string body = lastFetch().args[1].asString();
  refuse(1409);
  app.step();
  // The refusal emptied the boxes, so both entries have to be typed again before the second send.
  fill(popUp);
  popUp->changeButtonClicked(nullptr);
  accept();
  app.step();
  ASSERT_NE(alert(), nullptr);
  // Looks for the password as typed, after one encoding and after two, and for the whole request
  // body, so logging any of these forms fails the test.
  for (const std::string& secret : {std::string(kPassword), base64(kPassword), base64(base64(kPassword)), body})
    EXPECT_EQ(logCount(secret), 0) << secret;
}

}  // namespace
