// The invite-code popup over the scripted network: its document, field and texts; the result of
// each reply of the invite request in the general alert (message, name, event, social refresh);
// the accept step's guards (five characters, the own code, the one-second lock), a request sent
// anew after the lock and one dropped with the popup; the alert's button emptying the field; the
// screen with the alert over the popup.
#include <gtest/gtest.h>

#include <string>

#include "Classes/UI/InviteFriends/TKInviteFriendsFarmPopUp.h"
#include "InviteFixture.h"
#include "platform/engine/Menu.h"
#include "platform/engine/FrameCapture.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Sprite.h"
#include "virtual_goods/network/VGRequestHandler.h"

namespace invitetests {
namespace {

// Sends invite codes from the farm popup and checks what each reply, or the lack of one, does to
// the popup, its alert and the rest of the game. A test types a code and calls the accept handler,
// takes the recorded call and answers or fails it, then steps a frame so that the result alert can
// appear. The alert has the popup as its delegate, and pressing its button empties the field.
// Counts of calls, events and refreshes run on through a test, so loops compare with values taken
// at their start.
class InviteCodePopUpTest : public InviteTest {
 protected:
  TKInviteFriendsFarmPopUp* open() {
    TKInviteFriendsFarmPopUp* popUp = TKInviteFriendsFarmPopUp::getInstance();
    if (popUp) manager->addAndShowPopUp(popUp);
    return popUp;
  }
  static bool acceptEnabled(TKInviteFriendsFarmPopUp* popUp) { return popUp->acceptButton->isEnabled(); }
};

TEST_F(InviteCodePopUpTest, OpensWithItsMembersTextsAndField) {
  TKInviteFriendsFarmPopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(app.readerComplaints(), "");
  engine::Node* members[] = {popUp->buttonsMenu_.get(), popUp->titleLabel_.get(), popUp->acceptButton.get(),
                             popUp->backgroundSprite_.get(), popUp->acceptButtonLabel_.get(),
                             popUp->inviteCodeBodyTextLabel_.get(), popUp->inviteCodeDewfieldLabel_.get()};
  for (engine::Node* member : members) EXPECT_NE(member, nullptr);
  EXPECT_EQ(text(popUp->titleLabel_), "Invite friends");
  EXPECT_EQ(text(popUp->acceptButtonLabel_), "Accept");
  EXPECT_EQ(text(popUp->inviteCodeBodyTextLabel_), "Type a friend's code");
  EXPECT_EQ(text(popUp->inviteCodeDewfieldLabel_), "Farm together in Dewfield");
  EXPECT_EQ(popUp->buttonsMenu_->getTouchPriority(), TKInviteFriendsFarmPopUp::kTouchPriority);
  EXPECT_FALSE(acceptEnabled(popUp)) << "the document starts it disabled";

  engine::EditBox* field = popUp->getCodeField();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->getParent(), popUp->backgroundSprite_.get());
  EXPECT_EQ(field->getContentSize().width, 330);
  EXPECT_EQ(field->getContentSize().height, 65);
  EXPECT_EQ(field->getPosition().x, 385);
  EXPECT_EQ(field->getPosition().y, 220);
  EXPECT_EQ(field->getMaxLength(), 6);
  EXPECT_EQ(field->getInputFlag(), engine::EditBoxInputFlag::kInitialCapsAllCharacters);
  EXPECT_EQ(field->getReturnType(), engine::KeyboardReturnType::kDone);
  EXPECT_EQ(field->getTouchPriority(), -132);
  EXPECT_STREQ(field->getPlaceHolder(), "Code");
  EXPECT_EQ(field->getDelegate(), popUp);

  // The keyboard capitalises, and return enables accept for exactly six characters.
  type(field, "frnd4");
  EXPECT_STREQ(field->getText(), "FRND4");
  // The edit has ended with five characters, one short of a code, so accept stays off.
  EXPECT_FALSE(acceptEnabled(popUp));
  type(field, "frnd42");
  EXPECT_TRUE(acceptEnabled(popUp));
}

TEST_F(InviteCodePopUpTest, EachReplyShowsItsResult) {
  enum Reply { kSuccess, kFailure };
  struct Case {
    const char* name;
    Reply reply;
    int code;
    const char* response;  // null: none
    // The popup's own result code: a success answered with 0 becomes 1, while a failure keeps the
    // code of its reply, as 1026 stays 1026.
    int result;
    const char* inviter;
    const char* message;
    bool event;
  };
  // The rows pair good names with missing or wrongly typed ones. A user_name of 7 is no text and a
  // list under action_data is no map, so both give an empty name and a message that starts with a
  // space. Codes 1020 and 1025 share one message, and the message for 500 keeps its %s unfilled.
  const Case cases[] = {
      {"success with a name", kSuccess, 0, R"({"user_name": "Bob"})", 1, "Bob", "Bob is your friend now", true},
      {"success without Response", kSuccess, 0, nullptr, 1, "", " is your friend now", true},
      {"success, name no text", kSuccess, 0, R"({"user_name": 7})", 1, "", " is your friend now", true},
      {"1019 without action_data", kFailure, 1019, "{}", 1019, "", "Not a valid code", false},
      {"1020 with a name", kFailure, 1020, R"({"action_data": {"user_name": "Bob"}})", 1020, "Bob",
       "Bob is your friend already", false},
      {"1025 with a name", kFailure, 1025, R"({"action_data": {"user_name": "Cy"}})", 1025, "Cy",
       "Cy is your friend already", false},
      {"1026 with a name", kFailure, 1026, R"({"action_data": {"user_name": "Dee"}})", 1026, "Dee",
       "Dee blocked you", false},
      {"1026, action_data no map", kFailure, 1026, R"({"action_data": ["Dee"]})", 1026, "", " blocked you", false},
      {"500", kFailure, 500, nullptr, 500, "", "No answer (%s)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TKInviteFriendsFarmPopUp* popUp = open();
    ASSERT_NE(popUp, nullptr);
    const size_t sent = invites().size();
    const size_t refreshes = socialRefreshes();
    // The local count hides the fixture's method of the same name, so the method has to be reached
    // through this, here and in the later check.
    const size_t events = this->events("INVITEACCEPT").size();
    type(popUp->getCodeField(), kFriendCode);
    popUp->acceptButtonPressed(nullptr);
    ASSERT_EQ(invites().size(), sent + 1);
    // A copy, so the call being answered stays the same whatever is recorded later.
    const javaside::JavaCall call = invites().back();
    EXPECT_NE(call.args[0].asString().find("/user/u77/social/invite"), std::string::npos);
    // The body is compared as exact text, which fixes the key's name, the capitals and the absence
    // of spaces.
    EXPECT_EQ(call.args[1].asString(), R"({"invite_code":"FRND42"})");
    // Until the reply comes, the popup is busy and its whole menu is off, which also blocks the
    // close button in that menu.
    EXPECT_TRUE(popUp->isBusy());
    EXPECT_FALSE(popUp->buttonsMenu_->isEnabled());

    replyTo(call, c.reply == kSuccess, c.code, c.response);
    EXPECT_FALSE(popUp->isBusy());
    EXPECT_TRUE(popUp->buttonsMenu_->isEnabled());
    EXPECT_EQ(popUp->getRequest(), nullptr);
    EXPECT_EQ(alert(), nullptr) << "the result shows a frame later";
    // The reply frees the popup at once, but the alert needs this frame. Checking both sides of
    // the step pins down that order.
    app.step();
    TKAlertLayer* shown = alert();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(popUp->getResultCode(), c.result);
    EXPECT_EQ(popUp->getInviterName(), c.inviter);
    EXPECT_EQ(text(shown->titleLabel), "Information");
    EXPECT_EQ(text(shown->messageLabel_), c.message);
    // Being the delegate is how the popup learns of the alert's button and empties its field
    // below.
    EXPECT_EQ(shown->getAlertDelegate(), popUp);
    EXPECT_EQ(this->events("INVITEACCEPT").size(), events + (c.event ? 1 : 0));
    EXPECT_EQ(socialRefreshes(), refreshes + (c.reply == kSuccess ? 1 : 0));
    // A success empties the field; a failure keeps it until the alert's button.
    EXPECT_STREQ(popUp->getCodeField()->getText(), c.reply == kSuccess ? "" : kFriendCode);

    // After a success the field is already empty; after a failure this press is what empties it
    // and turns accept off.
    shown->closeButtonPressed(nullptr);
    EXPECT_EQ(alert(), nullptr);
    EXPECT_STREQ(popUp->getCodeField()->getText(), "");
    EXPECT_FALSE(acceptEnabled(popUp));
    // Each case ends with its popup gone, so the next one starts with an empty field and no
    // earlier name.
    popUp->closeButtonPressed(nullptr);
    app.step();
    EXPECT_EQ(app.find<TKInviteFriendsFarmPopUp>(hud), nullptr);
  }
}

TEST_F(InviteCodePopUpTest, AFailureWithoutANameKeepsTheEarlierOne) {
  TKInviteFriendsFarmPopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  type(popUp->getCodeField(), kFriendCode);
  popUp->acceptButtonPressed(nullptr);
  // This first reply sets the name to Dee, which the second failure must leave alone.
  replyTo(invites().back(), false, 1026, R"({"action_data": {"user_name": "Dee"}})");
  app.step();
  alert()->closeButtonPressed(nullptr);
  // A full second passes so that the accept lock cannot hold back the next press.
  app.advanceSeconds(1.0);
  // A transport failure carries no reply map: the name stays.
  type(popUp->getCodeField(), kFriendCode);
  popUp->acceptButtonPressed(nullptr);
  // Fails the call itself instead of answering it, so there is no action_data from which a name
  // could be read.
  failCall(invites().back());
  app.step();
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(popUp->getInviterName(), "Dee");
  EXPECT_EQ(text(alert()->messageLabel_), "No answer (%s)");
}

TEST_F(InviteCodePopUpTest, TheAcceptStepsGuards) {
  TKInviteFriendsFarmPopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  engine::EditBox* field = popUp->getCodeField();

  popUp->acceptButtonPressed(nullptr);
  // The tap sound tells the guards apart: an empty field returns before the sound, while five
  // characters and the own code return after it. The count therefore goes 0, 1, 2 through this
  // test.
  EXPECT_EQ(tapSounds(), 0) << "an empty field does nothing";

  type(field, "FRND4");
  popUp->acceptButtonPressed(nullptr);
  EXPECT_EQ(tapSounds(), 1);
  EXPECT_TRUE(invites().empty());
  // A result alert appears a frame late, so its absence means something only after a step.
  app.step();
  EXPECT_EQ(alert(), nullptr);

  // The own code: the invalid message at once, nothing sent, accept disabled.
  type(field, kOwnCode);
  // The own code has the full length and enables accept, so the button found disabled below was
  // turned off by the handler.
  ASSERT_TRUE(acceptEnabled(popUp));
  popUp->acceptButtonPressed(nullptr);
  EXPECT_EQ(tapSounds(), 2);
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(text(alert()->messageLabel_), "Not a valid code");
  EXPECT_TRUE(invites().empty());
  EXPECT_FALSE(acceptEnabled(popUp));
  alert()->closeButtonPressed(nullptr);
  // The comparison is exact: the own code in other letters is sent.
  field->setText("mine01");
  // Setting the text directly skips the keyboard's capitals, so the small letters differ from the
  // own code and pass the comparison. This is the first request of the test, hence the count of 1.
  popUp->acceptButtonPressed(nullptr);
  EXPECT_EQ(invites().size(), 1u);
}

TEST_F(InviteCodePopUpTest, AcceptAgainAfterTheLockSendsAnewAndTheFirstReplyIsDropped) {
  TKInviteFriendsFarmPopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  type(popUp->getCodeField(), kFriendCode);
  popUp->acceptButtonPressed(nullptr);
  ASSERT_EQ(invites().size(), 1u);
  // Half a second is inside the one-second lock, so the press that follows sends nothing.
  app.advanceSeconds(0.5);
  popUp->acceptButtonPressed(nullptr);
  EXPECT_EQ(invites().size(), 1u) << "busy for a second";
  // Now 1.5 seconds have passed since the first accept. The lock ends by time alone, as no reply
  // has come yet.
  app.advanceSeconds(1.0);
  EXPECT_FALSE(popUp->isBusy());
  EXPECT_TRUE(popUp->buttonsMenu_->isEnabled());
  popUp->acceptButtonPressed(nullptr);
  ASSERT_EQ(invites().size(), 2u);

  // The first call is answered last in the order of sending, after a second request has replaced
  // it. Its reply must neither show an alert nor clear the request still waiting.
  replyTo(invites().front(), true, 0, R"({"user_name": "Old"})");
  app.step();
  EXPECT_EQ(alert(), nullptr) << "the first request was cancelled";
  EXPECT_NE(popUp->getRequest(), nullptr);
  replyTo(invites().back(), true, 0, R"({"user_name": "New"})");
  app.step();
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(text(alert()->messageLabel_), "New is your friend now");
}

TEST_F(InviteCodePopUpTest, ClosingBeforeTheReplyDropsIt) {
  TKInviteFriendsFarmPopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  type(popUp->getCodeField(), kFriendCode);
  popUp->acceptButtonPressed(nullptr);
  ASSERT_EQ(invites().size(), 1u);
  const size_t refreshes = socialRefreshes();
  popUp->closeButtonPressed(nullptr);
  // One sound is from accept and one from close.
  EXPECT_EQ(tapSounds(), 2);
  app.step();
  EXPECT_EQ(app.find<TKInviteFriendsFarmPopUp>(hud), nullptr);
  replyTo(invites().back(), true, 0, R"({"user_name": "Bob"})");
  // The wait runs past the one-second lock as well, so both the late reply and the lock's end fall
  // after the popup has gone.
  app.advanceSeconds(1.5);
  EXPECT_EQ(alert(), nullptr);
  EXPECT_EQ(socialRefreshes(), refreshes);
  EXPECT_TRUE(events("INVITEACCEPT").empty());
}

// The screen with the result alert over the code popup, written as a picture: the alert's panel
// covers the popup's field, and its OK button shows.
TEST_F(InviteCodePopUpTest, ASnapshotShowsTheCodePopUpUnderItsResultAlert) {
  TKInviteFriendsFarmPopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  type(popUp->getCodeField(), kFriendCode);
  app.step();
  // Captured before accept is pressed, as the picture without an alert that the later frame is
  // compared with.
  engine::RefPtr<engine::RenderTexture> alone = engine::RefPtr<engine::RenderTexture>::adopt(engine::FrameCapture::newFrame());
  ASSERT_NE(alone, nullptr);
  popUp->acceptButtonPressed(nullptr);
  replyTo(invites().back(), false, 1020, R"({"action_data": {"user_name": "Bob"}})");
  // One frame lets the alert appear and a second gets it drawn before the capture.
  app.step(2);
  ASSERT_NE(alert(), nullptr);
  EXPECT_FALSE(app.saveFrame("invite-code-alert.png").empty());
  engine::RefPtr<engine::RenderTexture> under = engine::RefPtr<engine::RenderTexture>::adopt(engine::FrameCapture::newFrame());
  ASSERT_NE(under, nullptr);
  const auto pixel = [&](const engine::RefPtr<engine::RenderTexture>& frame, float x, float y) {
    const engine::Point at = app.screenPoint(engine::Point(x, y));
    // The screen point and the pixel rows count from opposite edges, so y is flipped. The extra 1
    // keeps the row in range: with 640 rows, a y of 0 reads row 639 and a y of 639 reads row 0.
    return frame->readPixel(static_cast<int>(at.x), frame->getPixelsHigh() - 1 - static_cast<int>(at.y));
  };
  // The code popup's field frame shows alone and is covered by the alert's panel; below the
  // popup's accept button the alert's OK button shows.
  EXPECT_EQ(pixel(alone, 635, 280), engine::Color4B(255, 250, 235, 255));
  // These compare the two frames and not fixed colours, so a change of the alert's art does not
  // break them as long as it differs from what lies beneath.
  EXPECT_NE(pixel(under, 635, 280), pixel(alone, 635, 280));
  EXPECT_NE(pixel(under, 480, 105), pixel(alone, 480, 105));
}

}  // namespace
}  // namespace invitetests
