// The invitation acceptance popup: its document, the step 48 call-out and the field's touches,
// the first of concurrent touches marking the step, accept following the typed length, the
// request under tag 8, and what acknowledging an answer or leaving closes and starts (step 30).
#include <gtest/gtest.h>

#include <string>

#include "Classes/UI/InviteFriends/TKInvitationAcceptPopUp.h"
#include "Classes/UI/InviteFriends/TKInviteFriendsFarmPopUp.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "InviteFixture.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "virtual_goods/network/VGRequestHandler.h"

namespace invitetests {
namespace {

// Drives the acceptance popup through touches, typed text and direct calls of its button handlers,
// and feeds answers to the requests it sends. A test opens the popup on the fixture's manager,
// acts on it, and then reads the tutorial flags, the app's log, the sounds and the popups left
// under the HUD. Step 48 lies in the second flag word at bit 16 (48 - 32), while step 30 lies in
// the first word at bit 30. Results and removals are looked at after a step of the app, because
// they may need a frame to show.
constexpr int32_t kStep48Bit = 1 << (48 - 32);
constexpr int32_t kStep30Bit = 1 << 30;

class InvitationAcceptPopUpTest : public InviteTest {
 protected:
  TKInvitationAcceptPopUp* open() {
    TKInvitationAcceptPopUp* popUp = TKInvitationAcceptPopUp::getInstance();
    // Without an instance nothing is shown and null goes back, so the caller's assertion reports
    // it.
    if (popUp) manager->addAndShowPopUp(popUp);
    return popUp;
  }
  static TKUser* user() { return state()->getUser(); }
  static bool step48Done() { return (user()->getTutorialFlag2() & kStep48Bit) != 0; }
  // Counts over the whole log, so a test that opens the popup several times must compare with a
  // count taken beforehand.
  int step30Plays() const {
    int count = 0;
    for (const std::string& line : app.logLines())
      if (line.find("playTutorial 30") != std::string::npos) ++count;
    return count;
  }
  static bool acceptEnabled(TKInvitationAcceptPopUp* popUp) { return popUp->acceptButton_->isEnabled(); }
  // Types a code, accepts and answers; the alert is up afterwards.
  void acceptAnswered(TKInvitationAcceptPopUp* popUp, bool status, int code, const char* response) {
    type(popUp->getCodeField(), kFriendCode);
    popUp->acceptButtonPressed(nullptr);
    ASSERT_NE(popUp->getRequest(), nullptr);
    EXPECT_EQ(popUp->getRequest()->getTag(), TKInvitationAcceptPopUp::kRequestTag);
    ASSERT_FALSE(invites().empty());
    // The newest recorded call is the one the accept press has just sent.
    replyTo(invites().back(), status, code, response);
    app.step();
    ASSERT_NE(alert(), nullptr);
  }
};

TEST_F(InvitationAcceptPopUpTest, OpensWithTheCallOutUntilStep48IsDone) {
  struct Case {
    const char* name;
    bool done;
  };
  for (const Case& c : {Case{"step 48 not done", false}, Case{"step 48 done", true}}) {
    SCOPED_TRACE(c.name);
    // The flag word is replaced before the popup opens, because the call-out and the field's touch
    // state are checked right after opening. Writing 0 or the bit in each case also keeps the
    // previous case from leaking in.
    user()->updateTutorialFlag2(c.done ? kStep48Bit : 0);
    TKInvitationAcceptPopUp* popUp = open();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(app.readerComplaints(), "");
    engine::Node* members[] = {popUp->buttonsMenu_.get(),      popUp->calOutSp_.get(),       popUp->descLabel_.get(),
                               popUp->skipButton_.get(),       popUp->titleLabel_.get(),     popUp->inviteLabel_.get(),
                               popUp->acceptButton_.get(),     popUp->backgroundSprite_.get(),
                               popUp->acceptInviteBg_.get(),   popUp->inputFieldIcon_.get(),
                               popUp->skipButtonLabel_.get(),  popUp->acceptButtonLabel_.get()};
    for (engine::Node* member : members) EXPECT_NE(member, nullptr);
    EXPECT_EQ(text(popUp->titleLabel_), "Invite code");
    EXPECT_EQ(text(popUp->descLabel_), "Got a code?");
    EXPECT_EQ(text(popUp->inviteLabel_), "Type a friend's code");
    EXPECT_EQ(text(popUp->skipButtonLabel_), "Skip");
    EXPECT_EQ(text(popUp->acceptButtonLabel_), "Accept");
    EXPECT_FALSE(acceptEnabled(popUp));
    EXPECT_EQ(popUp->buttonsMenu_->getTouchPriority(), TKInvitationAcceptPopUp::kTouchPriority);
    EXPECT_EQ(popUp->calOutSp_->isVisible(), !c.done);

    engine::EditBox* field = popUp->getCodeField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getParent(), popUp->acceptInviteBg_.get());
    // The field is placed 10 units to the right of the icon at the same height, so moving the icon
    // in the document moves the field with it.
    EXPECT_EQ(field->getPosition().x, popUp->inputFieldIcon_->getPosition().x + 10);
    EXPECT_EQ(field->getPosition().y, popUp->inputFieldIcon_->getPosition().y);
    EXPECT_EQ(field->getFontSize(), 30);
    EXPECT_EQ(field->getMaxLength(), 6);
    EXPECT_EQ(field->getInputFlag(), engine::EditBoxInputFlag::kInitialCapsAllCharacters);
    EXPECT_EQ(field->isTouchEnabled(), c.done) << "the field waits for the first touch on the popup";
    // Leaving through skip and stepping a frame clears this popup away before the next case opens
    // its own.
    popUp->skipButtonPressed(nullptr);
    app.step();
  }
}

TEST_F(InvitationAcceptPopUpTest, OnlyTheFirstOfConcurrentTouchesMarksStep48) {
  user()->updateTutorialFlag2(0);
  TKInvitationAcceptPopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  // One point serves for every touch here, so the number passed with it is what tells the fingers
  // apart.
  const engine::Point away(200, 600);
  app.press(away, 1);
  EXPECT_EQ(popUp->getActiveTouches(), 1);
  EXPECT_TRUE(step48Done());
  EXPECT_FALSE(popUp->calOutSp_->isVisible());
  EXPECT_TRUE(popUp->getCodeField()->isTouchEnabled());

  // With the step cleared again, a second finger does not mark it.
  user()->updateTutorialFlag2(0);
  // Finger 1 is still down, so this press raises the count from 1 to 2 and is not a first touch.
  app.press(away, 2);
  EXPECT_EQ(popUp->getActiveTouches(), 2);
  EXPECT_FALSE(step48Done());
  // A release and a cancel both have to lower the count: 2 goes to 1 and then to 0. If a cancel
  // were not counted, the next press would not be a first touch and step 48 would stay unmarked.
  app.release(away, 2);
  app.cancel(away, 1);
  EXPECT_EQ(popUp->getActiveTouches(), 0);
  app.press(away, 3);
  EXPECT_TRUE(step48Done()) << "a first touch again";
  app.release(away, 3);
}

TEST_F(InvitationAcceptPopUpTest, AcceptFollowsTheTypedLength) {
  TKInvitationAcceptPopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  engine::EditBox* field = popUp->getCodeField();
  field->openKeyboard();
  // Accept is checked around the limit of six: five characters leave it off, the sixth turns it
  // on, and deleting one turns it off again. The letters go in small and come out as capitals.
  engine::Keyboard::getInstance()->typeEachCharacter("frnd4");
  EXPECT_FALSE(acceptEnabled(popUp));
  engine::Keyboard::getInstance()->typeEachCharacter("2");
  EXPECT_TRUE(acceptEnabled(popUp));
  EXPECT_STREQ(field->getText(), "FRND42");
  engine::Keyboard::getInstance()->deleteBackward();
  EXPECT_FALSE(acceptEnabled(popUp));

  // Five characters: the tap sound only.
  popUp->acceptButtonPressed(nullptr);
  // The handler was called directly although the button is disabled, so its own length check is
  // what stops the request. The sound comes before that check.
  EXPECT_EQ(tapSounds(), 1);
  EXPECT_TRUE(invites().empty());
  // The own code: the invalid message at once, nothing sent.
  field->setText(kOwnCode);
  // The own code is refused locally, so the alert is there without a step of the app or a reply.
  popUp->acceptButtonPressed(nullptr);
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(text(alert()->messageLabel_), "Not a valid code");
  EXPECT_TRUE(invites().empty());
}

TEST_F(InvitationAcceptPopUpTest, AcknowledgingASuccessClosesBothAndStartsStep30Once) {
  // Another popup beneath stays: the acceptance popup goes by identity, not by position.
  TKInviteFriendsFarmPopUp* beneath = TKInviteFriendsFarmPopUp::getInstance();
  ASSERT_NE(beneath, nullptr);
  // This popup goes on the stack first, so the acceptance popup and later the alert lie above it.
  manager->addAndShowPopUp(beneath);
  TKInvitationAcceptPopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  // Taken before the request, so the later check sees just the refresh that the success causes.
  const size_t refreshes = socialRefreshes();
  acceptAnswered(popUp, true, 0, R"({"user_name": "Bob"})");
  EXPECT_EQ(text(alert()->messageLabel_), "Bob is your friend now");
  EXPECT_EQ(events("INVITEACCEPT").size(), 1u);
  EXPECT_EQ(socialRefreshes(), refreshes + 1);

  alert()->closeButtonPressed(nullptr);
  // The handler runs first and the frame after it lets the closed popups leave the HUD before they
  // are searched for.
  app.step();
  EXPECT_EQ(alert(), nullptr);
  EXPECT_EQ(app.find<TKInvitationAcceptPopUp>(hud), nullptr);
  EXPECT_EQ(app.find<TKInviteFriendsFarmPopUp>(hud), beneath);
  // Of the three popups, the one beneath is left; the alert and the acceptance popup are both off
  // the stack.
  EXPECT_EQ(manager->getStackedPopUpCount(), 1u);
  EXPECT_EQ(step30Plays(), 1);
}

TEST_F(InvitationAcceptPopUpTest, AcknowledgingAFailureLeavesThePopUpOpen) {
  TKInvitationAcceptPopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  // The reply gives action_data as a string where a map with user_name is needed, so the name
  // stays empty and the message starts with the space that would follow it.
  acceptAnswered(popUp, false, 1026, R"({"action_data": "Dee"})");
  EXPECT_EQ(text(alert()->messageLabel_), " blocked you") << "action_data no map: no name";
  alert()->closeButtonPressed(nullptr);
  app.step();
  // A failure keeps the same popup instance, with its field emptied and accept off again, so the
  // player can type another code. Step 30 does not start, since the popup has not been left.
  EXPECT_EQ(app.find<TKInvitationAcceptPopUp>(hud), popUp);
  EXPECT_STREQ(popUp->getCodeField()->getText(), "");
  EXPECT_FALSE(acceptEnabled(popUp));
  EXPECT_EQ(step30Plays(), 0);
}

TEST_F(InvitationAcceptPopUpTest, LeavingStartsStep30UnlessPlayed) {
  struct Case {
    const char* name;
    // A pointer to the handler lets skip and close run through the same body, which holds both to
    // the same results.
    void (TKInvitationAcceptPopUp::*leave)(engine::Ref*);
    bool played;
    int plays;
  };
  const Case cases[] = {
      {"skip", &TKInvitationAcceptPopUp::skipButtonPressed, false, 1},
      {"close", &TKInvitationAcceptPopUp::closeButtonPressed, false, 1},
      {"skip, step 30 played", &TKInvitationAcceptPopUp::skipButtonPressed, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag is written anew for each case, because leaving the popup in an earlier case may
    // have changed it.
    user()->updateTutorialFlag(c.played ? kStep30Bit : 0);
    TKInvitationAcceptPopUp* popUp = open();
    ASSERT_NE(popUp, nullptr);
    // Sounds and plays add up over the cases, so each case compares with its own starting counts.
    const int taps = tapSounds();
    const int plays = step30Plays();
    type(popUp->getCodeField(), kFriendCode);
    popUp->acceptButtonPressed(nullptr);
    ASSERT_FALSE(invites().empty());
    (popUp->*c.leave)(nullptr);
    // One tap sound comes from accept and one from the handler that leaves.
    EXPECT_EQ(tapSounds(), taps + 2);
    app.step();
    EXPECT_EQ(app.find<TKInvitationAcceptPopUp>(hud), nullptr);
    EXPECT_EQ(step30Plays(), plays + c.plays);
    // The reply of the request in flight reaches nobody.
    replyTo(invites().back(), true, 0, R"({"user_name": "Bob"})");
    // The frame gives a wrongly delivered reply the time to raise its alert before the check that
    // there is none.
    app.step();
    EXPECT_EQ(alert(), nullptr);
  }
}

}  // namespace
}  // namespace invitetests
