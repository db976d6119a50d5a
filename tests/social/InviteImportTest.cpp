// The friend import popup over the scripted Java side: its document, field and the return-key
// rule in bytes; the chain from the referral text through the user data and the member lookup to
// "multiple_invite", with the busy indicator and the stopped post; each failed partner step's
// alert and the new attempt after it; the empty and unreadable lookups; a refused invite shown as
// an error with posting resumed; a partner answer held back until the Java side's failure; the
// popup closed with a request in flight.
#include <gtest/gtest.h>

#include <string>

#include "Classes/UI/InviteFriends/TKInviteCodeFriendsPopUp.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "InviteFixture.h"
#include "KitewingSuite/LoadingUI/KWIndicatorView.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/java/NativeMethods.h"
#include "platform/java/TesseraIdentityHelper.h"
#include "services/tessera/TesseraFriendCodeManager.h"
#include "services/tessera/TesseraX.h"

namespace invitetests {
namespace {

constexpr const char* kReferralAddress = "https://api.larkspurplay.com/dc/talepond/api.php?referral";
// GP7 is the friend code in the scripted referral replies. The user data request puts it between
// "userdata/" and "/friends", so this address proves that the first answer was carried into the
// second request.
constexpr const char* kUserDataAddress =
    "https://api.larkspurplay.com/dc/talepond/api.php?userdata/GP7/friends&type=name&output=names&http-auth=1";

class InviteImportTest : public InviteTest {
 protected:
  // As with the hub's texts, the shared JSON loses its last brace, gains the import keys and is
  // configured from a file of its own.
  void SetUp() override {
    InviteTest::SetUp();
    std::string texts = kInviteTexts;
    texts.erase(texts.rfind('}'));
    texts += R"json(, "INVITE_FRIENDS_ENTER_BUTTON_TEXT": "Enter", "INVITE_FRIENDS_CODE_BODY_TEXT": "Friends from %s",
      "INVITE_FRIENDS_ENTER_INVITE_CODE_TEXT": "Friend code", "ERROR_TEXT": "Error%s",
      "INVITE_FRIENDS_CODE_SUCCESS_TITLE_TEXT": "Done", "INVITE_FRIENDS_CODE_SUCCESS_MESSAGE_TEXT": "Friends added%s",
      "INVITE_FRIENDS_CODE_FAILED_TITLE_TEXT": "Unknown", "INVITE_FRIENDS_CODE_FAILED_MESSAGE_TEXT": "No such code",
      "INVITE_FRIENDS_CODE_DUPLICATE_TITLE_TEXT": "Again", "INVITE_FRIENDS_CODE_DUPLICATE_MESSAGE_TEXT": "Used already",
      "k_L_RESPONSE_CODE_1500": "The server failed"})json";
    KWFileUtil::writeStringToFile(texts, tempDir() + "import_texts.json");
    KWLocaleManager::sharedInstance()->configure(tempDir() + "import_texts.json");
  }

  TKInviteCodeFriendsPopUp* openImport() {
    TKInviteCodeFriendsPopUp* popUp = TKInviteCodeFriendsPopUp::getInstance();
    if (popUp) manager->addAndShowPopUp(popUp);
    return popUp;
  }
  // Types the code and presses accept.
  static void accept(TKInviteCodeFriendsPopUp* popUp, const std::string& code) {
    // Typing ends with the return key, which runs the popup's length rule. The accept handler is
    // then called directly, so short codes reach it even if the button is disabled.
    type(popUp->getCodeField(), code);
    popUp->acceptButtonPressed(nullptr);
  }

  // The partner identity service's answer to the request in flight, delivered after its delay.
  void answerPartner(const std::string& reply, int status) {
    // Both partner steps, referral and user data, are answered through this one native callback.
    // The popup's current step decides what the reply means, so the order of the calls in a test
    // matters.
    javaside::callNativeNow(javaside::kTesseraIdentityHelper, "initialAuthenticationCompleted", reply,
                            static_cast<int32_t>(status));
    drain();
    app.advanceSeconds(TesseraFriendCodeManager::kDeliveryDelay);
  }
  // The partner SDK's member lookup: the process brackets and the reply, after its delay.
  void answerMembers(const std::string& reply) {
    TesseraX::sharedInstance()->onTeserraProcessStarted();
    javaside::callNativeNow(javaside::kTesseraIdentityHelper, "membershipFriendListCompleted", reply);
    drain();
    // The reply is held for this delay; checks made before it has passed would still see the
    // lookup in flight.
    app.advanceSeconds(TesseraX::kFriendListDeliveryDelay);
  }
  // Runs the chain up to the member lookup's request.
  void toMemberLookup(TKInviteCodeFriendsPopUp* popUp) {
    // The first answer completes the referral and the second the user data. The member lookup is
    // then left waiting for answerMembers.
    accept(popUp, kFriendCode);
    answerPartner(R"({"friend_code": "GP7"})", 200);
    answerPartner(R"(["ann", "bob"])", 200);
  }

  std::string lastArg(const char* method, size_t index) {
    const javaside::JavaCall call = script().last(method);
    // If the method was never called, the placeholder makes the comparison fail with a readable
    // value instead of indexing an empty call.
    return call.empty() ? "(none)" : call.args[index].asString();
  }
  KWIndicatorView* shownIndicator() const {
    // The indicator hangs on the HUD, not on the popup, and is found by its tag. A null result
    // means that none is shown.
    return dynamic_cast<KWIndicatorView*>(hud->getChildByTag(kPopUpTagBusyIndicator));
  }
  // Looks only at what the popup itself holds: flag, menu, manager, request and indicator pointer.
  // Whether the HUD still shows an indicator is checked separately with shownIndicator.
  static void expectIdle(TKInviteCodeFriendsPopUp* popUp) {
    EXPECT_FALSE(popUp->isBusy());
    EXPECT_TRUE(popUp->buttonsMenu_->isEnabled());
    EXPECT_EQ(popUp->getFriendCodeManager(), nullptr);
    EXPECT_EQ(popUp->getRequest(), nullptr);
    EXPECT_EQ(popUp->getIndicator(), nullptr);
  }
  void expectAlert(const char* title, const std::string& message) {
    TKInviteFriendsAlertPopup* shown = inviteAlert();
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(text(shown->titleLabel), title);
    EXPECT_EQ(text(shown->messageLabel_), message);
  }
  std::vector<javaside::JavaCall> multipleInvites() { return fetchesTo("/social/multiple_invite"); }
};

TEST_F(InviteImportTest, OpensWithItsMembersTextsAndField) {
  TKInviteCodeFriendsPopUp* popUp = openImport();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(app.readerComplaints(), "");
  EXPECT_EQ(text(popUp->titleLabel_), "Invite friends");
  EXPECT_EQ(text(popUp->acceptButtonLabel_), "Enter");
  EXPECT_EQ(text(popUp->inviteCodeBodyTextLabel_), "Friends from Dewfield");
  EXPECT_EQ(popUp->buttonsMenu_->getTouchPriority(), TKInviteCodeFriendsPopUp::kTouchPriority);
  EXPECT_FALSE(popUp->acceptButton->isEnabled()) << "the document starts it disabled";
  engine::EditBox* field = popUp->getCodeField();
  ASSERT_NE(field, nullptr);
  // The field is a child of the background sprite, so the position below is relative to that
  // sprite and not to the screen.
  EXPECT_EQ(field->getParent(), popUp->backgroundSprite_.get());
  EXPECT_EQ(field->getContentSize().width, 330);
  EXPECT_EQ(field->getPosition().x, 385);
  EXPECT_EQ(field->getPosition().y, 220);
  EXPECT_EQ(field->getMaxLength(), 6);
  EXPECT_STREQ(field->getPlaceHolder(), "Friend code");
  EXPECT_EQ(field->getDelegate(), popUp);

  // The return key counts bytes: three two-byte letters are six.
  const struct {
    const char* text;
    bool enabled;
  } cases[] = {{"FRND4", false}, {"FRND42", true}, {"\xC3\xA9\xC3\xA9" "a", false}, {"\xC3\xA9\xC3\xA9\xC3\xA9", true}};
  // The rows have 5, 6, 2+2+1=5 and 3*2=6 bytes. Enabled and disabled alternate, so each row also
  // has to change the state left by the one before. The literal with the "a" is split because a
  // hex escape would otherwise take the letter in as another digit.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    field->setText(c.text);
    popUp->editBoxReturn(field);
    EXPECT_EQ(popUp->acceptButton->isEnabled(), c.enabled);
  }
}

TEST_F(InviteImportTest, AcceptSendsTheReferralTextOfAnyNonEmptyCodeOnce) {
  TKInviteCodeFriendsPopUp* popUp = openImport();
  ASSERT_NE(popUp, nullptr);
  popUp->acceptButtonPressed(nullptr);
  EXPECT_EQ(script().count("sendInitialAuthentication"), 0u) << "an empty field does nothing";

  accept(popUp, "ab");
  ASSERT_EQ(script().count("sendInitialAuthentication"), 1u) << "no length check";
  EXPECT_EQ(lastArg("sendInitialAuthentication", 0), kReferralAddress);
  // The typed "ab" goes out in upper case, and getEnteredCode returns that same form.
  EXPECT_EQ(lastArg("sendInitialAuthentication", 1), "referral_code=AB&app_id=dewfield");
  EXPECT_EQ(popUp->getEnteredCode(), "AB");
  EXPECT_TRUE(popUp->isBusy());
  EXPECT_FALSE(popUp->buttonsMenu_->isEnabled());
  KWIndicatorView* indicator = shownIndicator();
  ASSERT_NE(indicator, nullptr);
  EXPECT_EQ(indicator, popUp->getIndicator());
  EXPECT_EQ(indicator->getZOrder(), kZOrderIndicator);
  // Calling the handler goes past the disabled menu, so the busy flag has to prevent a second
  // request.
  popUp->acceptButtonPressed(nullptr);
  EXPECT_EQ(script().count("sendInitialAuthentication"), 1u) << "busy";
}

TEST_F(InviteImportTest, TheChainImportsTheFoundMembersWithPostingStoppedUntilTheAlert) {
  TKInviteCodeFriendsPopUp* popUp = openImport();
  ASSERT_NE(popUp, nullptr);
  accept(popUp, kFriendCode);
  answerPartner(R"({"friend_code": "GP7"})", 200);
  EXPECT_EQ(inviteAlert(), nullptr) << "the referral answer shows nothing";
  // The popup has moved to its second step by itself: the referral answer starts the user data
  // request without another press.
  EXPECT_TRUE(popUp->isUserDataStep());
  EXPECT_EQ(lastArg("sendFriendRequest", 0), kUserDataAddress);
  EXPECT_EQ(lastArg("initializeMemberIfExistWithCode", 0), "GP7");
  EXPECT_NE(shownIndicator(), nullptr);

  answerPartner(R"(["ann", "bob"])", 200);
  // The names are passed on as a JSON list written anew, without the space that the reply had
  // after the comma.
  EXPECT_EQ(lastArg("findMemberWithFriendCode", 0), R"(["ann","bob"])");
  // The friends' levels are due, so the refresh asks for them.
  TKGameDBManager::sharedInstance()->updateConstantInDb("lastLevelUpdateTs", 0);
  // Taken before the members arrive, so that the refresh after a successful import shows as
  // exactly one more level request.
  const size_t levels = fetchesTo("/info/level").size();
  answerMembers(R"(["C0DE01", "C0DE02"])");
  ASSERT_EQ(multipleInvites().size(), 1u);
  // Copied, because multipleInvites returns a fresh vector on each call and the answer below needs
  // this call's request id.
  const javaside::JavaCall call = multipleInvites().back();
  EXPECT_NE(call.args[0].asString().find("/user/u77/social/multiple_invite"), std::string::npos);
  EXPECT_EQ(call.args[1].asString(), R"({"invite_code":["C0DE01","C0DE02"]})");
  EXPECT_TRUE(popUp->isBusy());
  // Posting stops when the invite goes to the game server and stays stopped until the result alert
  // is up.
  EXPECT_TRUE(state()->isPostingDisabled());
  EXPECT_EQ(shownIndicator(), nullptr) << "the lookup's end hides it";

  replyTo(call, true, 0, "{}");
  EXPECT_FALSE(popUp->isBusy());
  EXPECT_EQ(inviteAlert(), nullptr) << "the alert shows a frame later";
  // For this one frame the popup is no longer busy but posting is still stopped; the alert and the
  // resumed posting come together in the next step.
  EXPECT_TRUE(state()->isPostingDisabled());
  app.step();
  expectAlert("Done", "Friends added");
  // The popup listens to its alert, so the alert's button reports back to it.
  EXPECT_EQ(inviteAlert()->getAlertDelegate(), popUp);
  expectIdle(popUp);
  EXPECT_FALSE(state()->isPostingDisabled());
  EXPECT_EQ(fetchesTo("/info/level").size(), levels + 1);
}

TEST_F(InviteImportTest, AFailedPartnerStepShowsItsTextsAndTheNextAttemptStartsAtTheReferral) {
  struct Case {
    const char* name;
    bool userDataStep;
    int status;
    const char* title;
    const char* message;
  };
  // 404 and 409 have texts of their own in either step they are tried in. The other codes share
  // the error title and the not-responding text, whose "%s" is filled with nothing: "No answer
  // (%s)" becomes "No answer ()".
  const Case cases[] = {
      {"referral 404", false, 404, "Unknown", "No such code"},
      {"referral 409", false, 409, "Again", "Used already"},
      {"referral 500", false, 500, "Error", "No answer ()"},
      {"user data 409", true, 409, "Again", "Used already"},
      {"user data 503", true, 503, "Error", "No answer ()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The request count at the end of each row is two, which holds only if the calls of earlier
    // rows are gone.
    script().clearCalls();
    TKInviteCodeFriendsPopUp* popUp = openImport();
    ASSERT_NE(popUp, nullptr);
    accept(popUp, kFriendCode);
    // Gets past the referral, so that the failure below hits the user data step instead.
    if (c.userDataStep) answerPartner(R"({"friend_code": "GP7"})", 200);
    answerPartner("refused", c.status);
    expectAlert(c.title, c.message);
    expectIdle(popUp);
    EXPECT_EQ(shownIndicator(), nullptr);
    // The typed code survives the failure, so a new attempt needs no typing.
    EXPECT_STREQ(popUp->getCodeField()->getText(), kFriendCode);
    EXPECT_EQ(script().count("findMemberWithFriendCode"), 0u);

    // The alert's button changes nothing here; the next attempt begins with the referral.
    inviteAlert()->closeButtonPressed(nullptr);
    EXPECT_STREQ(popUp->getCodeField()->getText(), kFriendCode);
    popUp->acceptButtonPressed(nullptr);
    // One request from the first attempt and one from this press. Even after a failed user data
    // step the chain starts over and does not resume where it broke off.
    EXPECT_EQ(script().count("sendInitialAuthentication"), 2u);
    EXPECT_FALSE(popUp->isUserDataStep());
    manager->removeAllPopUps();
    app.step();
  }
}

TEST_F(InviteImportTest, ReplyShapesTheChainDoesNotExpectEndItWithoutTheGameServer) {
  struct Case {
    const char* name;
    const char* referral;  // the referral step's reply
    const char* userData;  // null: stops before the lookup
    const char* members;   // null: no lookup
    const char* title;
    const char* message;
    const char* friendAddress;
  };
  // Empty lists count as success with nothing to import, while a reply that is not a list ends in
  // the error alert. A referral reply without a friend code does not stop the chain: the code is
  // empty, which leaves "userdata//friends" in the address.
  const Case cases[] = {
      {"nobody plays", R"({"friend_code": "GP7"})", "[]", "[]", "Done", "Friends added", kUserDataAddress},
      {"lookup no list", R"({"friend_code": "GP7"})", R"(["ann"])", "oops", "Error", "No answer ()",
       kUserDataAddress},
      {"user data no list", R"({"friend_code": "GP7"})", R"({"ann": 1})", nullptr, "Error", "No answer ()",
       kUserDataAddress},
      {"no friend code", "{}", "[]", "[]", "Done", "Friends added",
       "https://api.larkspurplay.com/dc/talepond/api.php?userdata//friends&type=name&output=names&http-auth=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script().clearCalls();
    TKInviteCodeFriendsPopUp* popUp = openImport();
    ASSERT_NE(popUp, nullptr);
    accept(popUp, kFriendCode);
    answerPartner(c.referral, 200);
    EXPECT_EQ(lastArg("sendFriendRequest", 0), c.friendAddress);
    answerPartner(c.userData, 200);
    // An empty list of names is still looked up; only user data that is not a list stops the chain
    // before this point.
    EXPECT_EQ(script().count("findMemberWithFriendCode"), c.members ? 1u : 0u);
    if (c.members) answerMembers(c.members);
    expectAlert(c.title, c.message);
    expectIdle(popUp);
    EXPECT_EQ(shownIndicator(), nullptr);
    // With no member codes found there is nothing to send, so the game server is not asked in any
    // of these rows.
    EXPECT_TRUE(multipleInvites().empty());
    EXPECT_FALSE(state()->isPostingDisabled());
    manager->removeAllPopUps();
    app.step();
  }
}

TEST_F(InviteImportTest, ARefusedInviteShowsTheServersTextAndResumesPosting) {
  const struct {
    const char* name;
    bool transport;
    const char* message;
  } cases[] = {{"refusal 1500", false, "The server failed"}, {"no answer", true, "No answer (%s)"}};
  // A refusal is shown through the text for its code, here k_L_RESPONSE_CODE_1500. Without an
  // answer the not-responding text appears with its "%s" untouched, unlike the partner failures,
  // which show "No answer ()".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TKInviteCodeFriendsPopUp* popUp = openImport();
    ASSERT_NE(popUp, nullptr);
    toMemberLookup(popUp);
    answerMembers(R"(["C0DE01"])");
    // Calls are not cleared between these rows, so the second row sees the first row's invite too.
    // The test therefore asks only for a non-empty list and answers the newest entry.
    ASSERT_FALSE(multipleInvites().empty());
    ASSERT_TRUE(state()->isPostingDisabled());
    // Makes the friends' levels due, so that an unchanged request count really proves that the
    // refresh was skipped and not merely unnecessary.
    TKGameDBManager::sharedInstance()->updateConstantInDb("lastLevelUpdateTs", 0);
    const size_t levels = fetchesTo("/info/level").size();
    if (c.transport) {
      failCall(multipleInvites().back());
    } else {
      replyTo(multipleInvites().back(), false, 1500, nullptr);
    }
    // As after a success, the alert comes one frame after the reply.
    app.step();
    expectAlert("Error", c.message);
    expectIdle(popUp);
    EXPECT_FALSE(state()->isPostingDisabled());
    EXPECT_EQ(fetchesTo("/info/level").size(), levels) << "no refresh after a refusal";
    manager->removeAllPopUps();
    app.step();
  }
}

TEST_F(InviteImportTest, AHeldBackPartnerAnswerKeepsThePopUpBusyUntilTheJavaSidesFailure) {
  TKInviteCodeFriendsPopUp* popUp = openImport();
  ASSERT_NE(popUp, nullptr);
  accept(popUp, kFriendCode);
  // A minute without an answer changes nothing: the popup does not give up by itself in that time
  // and waits for a result from the Java side.
  app.advanceSeconds(60);
  EXPECT_TRUE(popUp->isBusy());
  EXPECT_NE(shownIndicator(), nullptr);
  EXPECT_EQ(inviteAlert(), nullptr);
  // The unavailable status takes the same path as a server error: error title, empty placeholder
  // and a popup ready for another try.
  answerPartner("", javaside::TesseraIdentityHelper::kUnavailable);
  expectAlert("Error", "No answer ()");
  expectIdle(popUp);
}

TEST_F(InviteImportTest, ClosingWithAStepInFlightDropsItAndResumesPosting) {
  TKInviteCodeFriendsPopUp* popUp = openImport();
  ASSERT_NE(popUp, nullptr);
  toMemberLookup(popUp);
  answerMembers(R"(["C0DE01"])");
  ASSERT_TRUE(state()->isPostingDisabled());
  // Kept so that the request can still be answered once the popup that sent it has gone.
  const javaside::JavaCall call = multipleInvites().back();
  manager->removeAllPopUps();
  app.step();
  EXPECT_EQ(app.find<TKInviteCodeFriendsPopUp>(hud), nullptr);
  // The alert that normally resumes posting will not come now, so closing has to do it. Otherwise
  // posting would stay off after the popup is gone.
  EXPECT_FALSE(state()->isPostingDisabled());
  // A successful answer that arrives too late must not bring up an alert for the closed popup.
  replyTo(call, true, 0, "{}");
  app.step();
  EXPECT_EQ(inviteAlert(), nullptr);

  // A partner answer after the popup went reaches nothing either.
  script().clearCalls();
  popUp = openImport();
  ASSERT_NE(popUp, nullptr);
  accept(popUp, kFriendCode);
  // This time the popup goes during the referral step, before the game server is involved.
  manager->removeAllPopUps();
  app.step();
  // Being a child of the HUD, the indicator does not vanish with the popup by itself; closing must
  // take it down too.
  EXPECT_EQ(shownIndicator(), nullptr);
  answerPartner(R"({"friend_code": "GP7"})", 200);
  // A good referral answer would normally start the user data request; with the popup gone the
  // chain ends here.
  EXPECT_EQ(script().count("sendFriendRequest"), 0u);
  EXPECT_EQ(inviteAlert(), nullptr);
}

}  // namespace
}  // namespace invitetests
