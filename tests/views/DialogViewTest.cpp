// The dialog view: button choice and tags, the delegate call and the view's exit, the modal
// touch handling, the pop-up and the layout members.
#include <functional>
#include <string>
#include <vector>

#include "KitewingSuite/DialogUI/KWDialogDelegate.h"
#include "KitewingSuite/DialogUI/KWDialogView.h"
#include "tests/support/LayoutBuilder.h"
#include "ViewsFixture.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TouchDispatcher.h"

namespace viewtests {
namespace {

// Covers the dialog from its layout document to its exit: setTitle picks the buttons and captions,
// showDialog starts the pop-up, and a tap reports the button's tag to the delegate before the view
// leaves the scene. The tests read the view's members by their layout names and drive it with
// simulated taps and frames. A recording delegate copies what it sees during the call, because the
// view drops its delegate and its parent right after. A test has to add the view to the scene and
// let the pop-up finish before it taps a button.
struct Press {
  int index;
  int dialogType;
  bool inSceneDuringCall;
};

class RecordingDelegate : public KWDialogDelegate {
 public:
  // The values are copied before onPress runs, because onPress may release the dialog's last
  // reference. Nothing here may use the dialog after that call.
  void clickButtonAtIndex(int index, KWDialogView* dialog) override {
    presses.push_back({index, dialog->dialogType, dialog->getParent() != nullptr});
    if (onPress) onPress(dialog);
  }
  std::vector<Press> presses;
  std::function<void(KWDialogView*)> onPress;
};

class DialogViewTest : public ViewsTest {
 protected:
  // A new dialog with the texts, retained by the test, not yet in the scene.
  KWDialogView* makeDialog(const char* left, const char* right) {
    KWDialogView* view = KWDialogView::getInstance();
    EXPECT_NE(view, nullptr);
    if (view == nullptr) return nullptr;
    // This reference keeps the view alive while it has no parent, both before it is shown and
    // after a press has removed it, so its members can still be read.
    held = engine::RefPtr<KWDialogView>::retain(view);
    // A null caption is passed on as no string at all, distinct from an empty one, so the cases
    // can cover both.
    view->setTitle(text("Connection lost"), text("Please try again."), left ? text(left) : nullptr,
                   right ? text(right) : nullptr);
    return view;
  }

  // The 0.2 seconds outlast the pop-up of a tenth of a second, so the buttons stand at full scale
  // and in their final places when a test asks for their centres.
  void showInScene(KWDialogView* view) {
    scene->addChild(view, 10000);
    view->showDialog();
    app.advanceSeconds(0.2);
  }

  engine::MenuItem* button(KWDialogView* view, const char* name) { return member<engine::MenuItem>(view, name); }
  engine::LabelTTF* label(KWDialogView* view, const char* name) { return member<engine::LabelTTF>(view, name); }

  engine::RefPtr<KWDialogView> held;
};

TEST_F(DialogViewTest, BuildsHiddenOutsideAnySceneWithEveryMember) {
  KWDialogView* view = makeDialog("OK", nullptr);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->isVisible());
  EXPECT_EQ(view->getParent(), nullptr);
  EXPECT_EQ(view->delegate, nullptr);
  EXPECT_NE(member<engine::Sprite>(view, "alertBox_"), nullptr);
  EXPECT_NE(member<engine::Menu>(view, "bottomMenu_"), nullptr);
  for (const char* name : {"title_", "message_", "leftButtonLabel_", "centerButtonLabel_", "rightButtonLabel_"}) {
    EXPECT_NE(label(view, name), nullptr) << name;
  }
  for (const char* name : {"leftButtonImage_", "centerButtonImage_", "rightButtonImage_"}) {
    // The helper only casts to MenuItem, so this second cast checks that the layout really gave an
    // image item.
    EXPECT_NE(dynamic_cast<engine::MenuItemImage*>(button(view, name)), nullptr) << name;
  }
}

// One pair of captions and the buttons it should lead to. The centre caption is compared only when
// a single button is expected, so it may be null in a two-button case.
struct ButtonCase {
  const char* left;
  const char* right;
  bool twoButtons;
  const char* centerCaption;
};

class DialogButtonChoiceTest : public DialogViewTest, public ::testing::WithParamInterface<ButtonCase> {};

// Two non-empty texts give the left and right buttons with tags 0 and 1. Otherwise the centre
// button stands alone with tag 0 and takes whichever text is not empty: "" with "Exit" gives
// "Exit". With no text at all it still shows, with an empty caption.
TEST_P(DialogButtonChoiceTest, ChoosesButtonsCaptionsAndTags) {
  const ButtonCase& c = GetParam();
  KWDialogView* view = makeDialog(c.left, c.right);
  ASSERT_NE(view, nullptr);
  engine::MenuItem* left = button(view, "leftButtonImage_");
  engine::MenuItem* center = button(view, "centerButtonImage_");
  engine::MenuItem* right = button(view, "rightButtonImage_");
  EXPECT_EQ(left->isVisible(), c.twoButtons);
  EXPECT_EQ(right->isVisible(), c.twoButtons);
  EXPECT_EQ(label(view, "leftButtonLabel_")->isVisible(), c.twoButtons);
  EXPECT_EQ(label(view, "rightButtonLabel_")->isVisible(), c.twoButtons);
  EXPECT_EQ(center->isVisible(), !c.twoButtons);
  EXPECT_EQ(label(view, "centerButtonLabel_")->isVisible(), !c.twoButtons);
  if (c.twoButtons) {
    EXPECT_EQ(left->getTag(), 0);
    EXPECT_EQ(right->getTag(), 1);
    EXPECT_EQ(label(view, "leftButtonLabel_")->text(), c.left);
    EXPECT_EQ(label(view, "rightButtonLabel_")->text(), c.right);
  } else {
    EXPECT_EQ(center->getTag(), 0);
    EXPECT_EQ(label(view, "centerButtonLabel_")->text(), c.centerCaption);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, DialogButtonChoiceTest,
                         ::testing::Values(ButtonCase{"Retry", "Quit", true, nullptr},
                                           ButtonCase{"OK", nullptr, false, "OK"},
                                           ButtonCase{nullptr, "Exit", false, "Exit"},
                                           ButtonCase{"", "Exit", false, "Exit"},
                                           ButtonCase{"OK", "", false, "OK"},
                                           ButtonCase{nullptr, nullptr, false, ""}));

TEST_F(DialogViewTest, EmptyTitleAndMessageHideTheirLabels) {
  KWDialogView* view = KWDialogView::getInstance();
  ASSERT_NE(view, nullptr);
  held = engine::RefPtr<KWDialogView>::retain(view);
  // Both labels are first shown with text, so the second call proves that a used label is hidden
  // again.
  view->setTitle(text("Title"), text("Message"), text("OK"), nullptr);
  EXPECT_TRUE(label(view, "title_")->isVisible());
  EXPECT_EQ(label(view, "message_")->text(), "Message");
  view->setTitle(text(""), nullptr, text("OK"), nullptr);
  EXPECT_FALSE(label(view, "title_")->isVisible());
  EXPECT_FALSE(label(view, "message_")->isVisible());
}

TEST_F(DialogViewTest, TitleFontIsFittedBetween30And42) {
  KWDialogView* view = KWDialogView::getInstance();
  ASSERT_NE(view, nullptr);
  held = engine::RefPtr<KWDialogView>::retain(view);
  engine::LabelTTF* title = label(view, "title_");
  // The layout's title is 540 wide: 25 characters fit from size 36 down, 40 fit at none above 30.
  view->setTitle(text(std::string(25, 'x')), nullptr, text("OK"), nullptr);
  // At 0.6 x size a character, 25 characters at 36 are exactly 540 wide, while at 37 they would
  // need 555.
  EXPECT_FLOAT_EQ(title->getFontSize(), 36);
  view->setTitle(text("Short"), nullptr, text("OK"), nullptr);
  // The size climbs back from 36 to 42, so each fit starts from the maximum and not from the size
  // the last title left.
  EXPECT_FLOAT_EQ(title->getFontSize(), 42);
  view->setTitle(text(std::string(40, 'x')), nullptr, text("OK"), nullptr);
  // Even at 31 the 40 characters need 744, so no size is taken and the 42 of the short title
  // stands.
  EXPECT_FLOAT_EQ(title->getFontSize(), 42);
}

TEST_F(DialogViewTest, ShowDialogPopsUpFromTheWindowCentre) {
  KWDialogView* view = makeDialog("OK", nullptr);
  scene->addChild(view, 10000);
  view->showDialog();
  EXPECT_TRUE(view->isVisible());
  // No frame has passed yet, so the view is already visible but still at scale zero.
  EXPECT_FLOAT_EQ(view->getScale(), 0);
  engine::Size window = app.director()->getWinSize();
  EXPECT_EQ(view->getPosition(), engine::Point(window.width / 2, window.height / 2));
  EXPECT_EQ(view->getAnchorPoint(), engine::Point(0.5f, 0.5f));
  // The pop-up lasts a tenth of a second from the next frame.
  app.advanceSeconds(0.05);
  // Half of the pop-up's time has passed. The bounds are wide because the action starts a frame
  // late and moves in whole frames.
  EXPECT_GT(view->getScale(), 0.2f);
  EXPECT_LT(view->getScale(), 0.8f);
  app.advanceSeconds(0.07);
  EXPECT_FLOAT_EQ(view->getScale(), 1);
}

// The captions decide which buttons exist, so the member named in pressed has to be one that they
// make visible.
struct PressCase {
  const char* left;
  const char* right;
  const char* pressed;
  int index;
};

class DialogPressTest : public DialogViewTest, public ::testing::WithParamInterface<PressCase> {};

// The view is still in the scene during the delegate call. Afterwards it has no parent, is hidden
// and has dropped its delegate, while dialogType keeps its value. The fixture's reference makes
// these later reads possible.
TEST_P(DialogPressTest, CallsTheDelegateWithTheTagThenLeavesTheScene) {
  const PressCase& c = GetParam();
  RecordingDelegate delegate;
  KWDialogView* view = makeDialog(c.left, c.right);
  view->delegate = &delegate;
  view->dialogType = 3;
  showInScene(view);

  app.tap(app.centreOf(button(view, c.pressed)));

  ASSERT_EQ(delegate.presses.size(), 1u);
  EXPECT_EQ(delegate.presses[0].index, c.index);
  EXPECT_EQ(delegate.presses[0].dialogType, 3);
  EXPECT_TRUE(delegate.presses[0].inSceneDuringCall);
  EXPECT_EQ(view->getParent(), nullptr);
  EXPECT_FALSE(view->isVisible());
  EXPECT_EQ(view->delegate, nullptr);
  EXPECT_EQ(view->dialogType, 3);
}

INSTANTIATE_TEST_SUITE_P(Buttons, DialogPressTest,
                         ::testing::Values(PressCase{"Retry", "Quit", "leftButtonImage_", 0},
                                           PressCase{"Retry", "Quit", "rightButtonImage_", 1},
                                           PressCase{"OK", nullptr, "centerButtonImage_", 0},
                                           PressCase{nullptr, "Exit", "centerButtonImage_", 0}));

TEST_F(DialogViewTest, DelegateThatRemovesAndReleasesTheViewDoesNoHarm) {
  RecordingDelegate delegate;
  KWDialogView* view = makeDialog("Retry", "Quit");
  // The delegate holds the only reference besides the scene, as a caller that keeps its dialog.
  view->retain();
  held.reset();
  // This removes the view and drops its last outside reference while the view is still handling
  // the press. The view therefore has to stay alive until its handler ends and must accept that it
  // has already left its parent.
  delegate.onPress = [](KWDialogView* dialog) {
    dialog->removeFromParentAndCleanup(true);
    dialog->release();
  };
  view->delegate = &delegate;
  showInScene(view);
  // The centre is taken before the tap, since the button may no longer exist afterwards.
  engine::Point right = app.centreOf(button(view, "rightButtonImage_"));

  app.tap(right);
  // The extra frames give anything still scheduled for the destroyed view a chance to run within
  // the test.
  app.step(3);

  ASSERT_EQ(delegate.presses.size(), 1u);
  EXPECT_EQ(delegate.presses[0].index, 1);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(DialogViewTest, PressWithoutDelegateOnlyRemovesTheView) {
  KWDialogView* view = makeDialog("OK", nullptr);
  showInScene(view);
  app.tap(app.centreOf(button(view, "centerButtonImage_")));
  EXPECT_EQ(view->getParent(), nullptr);
}

TEST_F(DialogViewTest, TouchesBelowAShownDialogReachNothing) {
  TouchProbe* probe = addProbe();
  RecordingDelegate delegate;
  KWDialogView* view = makeDialog("Retry", "Quit");
  view->delegate = &delegate;
  showInScene(view);

  // Two points near opposite corners and one in the middle, none on a button: the dialog takes
  // touches over the whole window, not just over its box, and they press nothing.
  for (engine::Point at : {engine::Point(20, 20), engine::Point(480, 320), engine::Point(940, 620)}) app.tap(at);
  EXPECT_FALSE(probe->reached());
  EXPECT_TRUE(delegate.presses.empty());
  EXPECT_EQ(view->getParent(), scene);

  // Once the dialog has gone the same taps arrive.
  app.tap(app.centreOf(button(view, "leftButtonImage_")));
  app.tap(engine::Point(20, 20));
  EXPECT_TRUE(probe->reached());
}

TEST_F(DialogViewTest, ButtonsAreAskedBeforeTheDialog) {
  KWDialogView* view = makeDialog("OK", nullptr);
  showInScene(view);
  engine::TouchDispatcher* touches = app.director()->getTouchDispatcher();
  // The lower number is asked first. If the menu did not come before the dialog, which claims
  // every touch, the dialog would swallow taps on its own buttons.
  EXPECT_EQ(touches->getPriority(view), -145);
  EXPECT_EQ(touches->getPriority(member<engine::Menu>(view, "bottomMenu_")), -146);
}

TEST_F(DialogViewTest, MemberOfTheWrongKindIsReportedAndLeftEmpty) {
  // The document is written under the dialog's own file name before getInstance reads it. Its
  // title_ is a sprite where the view expects a label, and the side buttons and all button
  // captions are left out.
  testsupport::LayoutBuilder("KWDialogView")
      .member("title_", "Sprite")
      .member("message_", "LabelTTF")
      .menu("bottomMenu_")
      .menuItem("centerButtonImage_", "centerButtonPressed")
      .write(app.folder(), "KWDialogView.ccbi");
  KWDialogView* view = KWDialogView::getInstance();
  ASSERT_NE(view, nullptr);
  held = engine::RefPtr<KWDialogView>::retain(view);
  EXPECT_TRUE(app.logContains("KWDialogView.h"));
  EXPECT_TRUE(app.logContains("title_"));
  // The title stays empty: setting one touches no sprite, the message still shows.
  view->setTitle(text("Title"), text("Message"), text("OK"), nullptr);
  // One rejected member does not stop the others from being assigned, and setTitle has to pass
  // over every member that stayed null.
  EXPECT_EQ(member<engine::LabelTTF>(view, "message_")->text(), "Message");
  EXPECT_EQ(button(view, "centerButtonImage_")->getTag(), 0);
}

}  // namespace
}  // namespace viewtests
