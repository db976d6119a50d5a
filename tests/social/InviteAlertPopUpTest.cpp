// The invite alert: its document and texts shown as given, OK telling the delegate while the
// alert is still on top, then the cancel sound and the alert gone; a delegate that went first.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "InviteFixture.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

namespace invitetests {
namespace {

// Records what it found when the OK button reached it.
class Listener : public engine::Ref, public TKInviteFriendsAlertPopupDelegate {
 public:
  // The callback runs inside the OK call, so it sees the popup stack and the sounds as they are at
  // that moment and not as they are after the close.
  explicit Listener(std::function<void()> onOk) : onOk_(std::move(onOk)) {}
  void onAlertOkButtonPressed() override {
    ++okPresses;
    onOk_();
  }
  // Counted so that a test can show the OK button does not reach the tick method as well.
  void onAlertTickButtonPressed() override { ++tickPresses; }
  int okPresses = 0;
  int tickPresses = 0;

 private:
  std::function<void()> onOk_;
};

class InviteAlertPopUpTest : public InviteTest {
 protected:
  // The delegate may be null. A null result means that no alert was made and nothing was put on
  // the stack.
  TKInviteFriendsAlertPopup* show(const char* title, const char* message, TKInviteFriendsAlertPopupDelegate* delegate) {
    TKInviteFriendsAlertPopup* shown = TKInviteFriendsAlertPopup::getInstance(title, message, delegate);
    if (shown) manager->addAndShowPopUp(shown);
    return shown;
  }
};

TEST_F(InviteAlertPopUpTest, ShowsItsTextsAsGiven) {
  // The format marks in both texts would be altered if a text were used as a format string, so
  // finding them unchanged shows that they are taken literally.
  TKInviteFriendsAlertPopup* shown = show("50%s off", "Code %s%d is taken", nullptr);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(app.readerComplaints(), "");
  engine::Node* members[] = {shown->buttonsMenu_.get(), shown->titleLabel.get(), shown->BackgroundSp_.get(),
                             shown->closeButton_.get(), shown->okButtonLabel.get(), shown->messageLabel_.get()};
  for (engine::Node* member : members) EXPECT_NE(member, nullptr);
  EXPECT_EQ(text(shown->titleLabel), "50%s off");
  EXPECT_EQ(text(shown->messageLabel_), "Code %s%d is taken");
  EXPECT_EQ(text(shown->okButtonLabel), "OK");
  EXPECT_EQ(shown->buttonsMenu_->getTouchPriority(), TKInviteFriendsAlertPopup::kTouchPriority);
}

TEST_F(InviteAlertPopUpTest, OkTellsTheDelegateWhileOnTopThenCloses) {
  struct Case {
    const char* name;
    bool delegate;
  };
  for (const Case& c : {Case{"with a delegate", true}, Case{"without one", false}}) {
    SCOPED_TRACE(c.name);
    // The loop shares one sound count, so each case measures from here.
    const int cancels = cancelSounds();
    bool onTop = false;
    engine::RefPtr<Listener> listener = engine::RefPtr<Listener>::adopt(new Listener([&] {
      // True when the alert is still found, is the one popup on the stack, and the cancel sound
      // has not been played yet. Closing or sounding before the delegate call would turn it false.
      onTop = inviteAlert() != nullptr && manager->getStackedPopUpCount() == 1 && cancelSounds() == cancels;
    }));
    TKInviteFriendsAlertPopup* shown = show("Information", "Done", c.delegate ? listener.get() : nullptr);
    ASSERT_NE(shown, nullptr);
    shown->closeButtonPressed(nullptr);
    EXPECT_EQ(listener->okPresses, c.delegate ? 1 : 0);
    // Without a delegate the callback does not run, so the flag keeps its initial false and equals
    // the case's value.
    EXPECT_EQ(onTop, c.delegate) << "the delegate runs before the sound and the removal";
    EXPECT_EQ(listener->tickPresses, 0);
    EXPECT_EQ(cancelSounds(), cancels + 1);
    // The stack is empty as soon as the handler returns, while the alert's absence from the scene
    // is checked a frame later.
    EXPECT_EQ(manager->getStackedPopUpCount(), 0u);
    app.step();
    EXPECT_EQ(inviteAlert(), nullptr);
  }
}

// The delegate is a plain interface: one that is no engine object is told as well.
TEST_F(InviteAlertPopUpTest, APlainDelegateIsToldToo) {
  // Derives from the interface alone, with no engine base, so the alert cannot count on every
  // delegate being a reference-counted object.
  struct Plain : TKInviteFriendsAlertPopupDelegate {
    void onAlertOkButtonPressed() override { ++okPresses; }
    void onAlertTickButtonPressed() override {}
    int okPresses = 0;
  } plain;
  TKInviteFriendsAlertPopup* shown = nullptr;
  ASSERT_NO_THROW(shown = show("Information", "Done", &plain));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getAlertDelegate(), &plain);
  shown->closeButtonPressed(nullptr);
  EXPECT_EQ(plain.okPresses, 1);
  app.step();
}

TEST_F(InviteAlertPopUpTest, ADelegateThatWentIsNotCalled) {
  engine::RefPtr<Listener> listener = engine::RefPtr<Listener>::adopt(new Listener([] {}));
  TKInviteFriendsAlertPopup* shown = show("Information", "Done", listener.get());
  ASSERT_NE(shown, nullptr);
  // The test gives up its reference while the alert is still open, so the alert has to notice that
  // its delegate is gone. The press must still play the sound and take the alert off the stack.
  listener.reset();
  shown->closeButtonPressed(nullptr);
  EXPECT_EQ(cancelSounds(), 1);
  EXPECT_EQ(manager->getStackedPopUpCount(), 0u);
}

}  // namespace
}  // namespace invitetests
