// The spinner dialog: the ladder of counts under a maximum, the enabled state of minus and plus,
// the closing buttons' report and the modal touch priorities.
#include <functional>
#include <string>
#include <vector>

#include "KitewingSuite/DialogUI/KWSpinnerDialogDelegate.h"
#include "KitewingSuite/DialogUI/KWSpinnerDialogView.h"
#include "ViewsFixture.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/TouchDispatcher.h"

namespace viewtests {
namespace {

// One report from the dialog: the tag of the button pressed, 0 for left and 1 for right, with the
// count chosen at that moment.
struct Choice {
  int index;
  int count;
};

// Records each report first and then runs onPress, if one is set. That lets a test act on the
// dialog from inside the callback, while the dialog is still handling the press.
class RecordingSpinnerDelegate : public KWSpinnerDialogDelegate {
 public:
  void clickButtonAtIndex(int index, int count, KWSpinnerDialogView* dialog) override {
    choices.push_back({index, count});
    if (onPress) onPress(dialog);
  }
  std::vector<Choice> choices;
  std::function<void(KWSpinnerDialogView*)> onPress;
};

class SpinnerDialogViewTest : public ViewsTest {
 protected:
  // Opens a dialog ready for tapping. The 0.3 seconds outlast the pop-up animation of 0.2, so the
  // buttons are at full size and in place when their centres are taken. It also sets held, which
  // the helpers below need.
  KWSpinnerDialogView* makeSpinner(int maximum) {
    KWSpinnerDialogView* view = KWSpinnerDialogView::getInstance();
    EXPECT_NE(view, nullptr);
    if (view == nullptr) return nullptr;
    held = engine::RefPtr<KWSpinnerDialogView>::retain(view);
    view->updateDialog(text("Sell"), text("How many?"), text("Cancel"), text("Sell"), maximum);
    scene->addChild(view, 10000);
    view->showDialog();
    app.advanceSeconds(0.3);
    return view;
  }

  engine::MenuItem* item(const char* name) { return member<engine::MenuItem>(held.get(), name); }
  std::string countShown() { return member<engine::LabelTTF>(held.get(), "countLable_")->text(); }
  // Goes through a real touch at the button's centre and doesn't call the handler, so a disabled
  // button ignores it.
  void tapPlus() { app.tap(app.centreOf(item("plusButton_"))); }
  void tapMinus() { app.tap(app.centreOf(item("minusButton_"))); }

  // Taps plus n times and answers the counts shown after each tap.
  std::vector<int> plusTaps(int n) {
    // Reads the label and not the view's count, so a display that fell behind would be noticed.
    std::vector<int> counts;
    for (int i = 0; i < n; ++i) {
      tapPlus();
      counts.push_back(std::stoi(countShown()));
    }
    return counts;
  }

  engine::RefPtr<KWSpinnerDialogView> held;
};

TEST_F(SpinnerDialogViewTest, StepsThroughTheLadderAndDisablesPlusAtTheTop) {
  KWSpinnerDialogView* view = makeSpinner(1000);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(countShown(), "1");
  EXPECT_FALSE(item("minusButton_")->isEnabled());
  EXPECT_TRUE(item("plusButton_")->isEnabled());

  // The count starts at 1, so seven taps reach 500, one rung below the maximum, where both buttons
  // are enabled. The eighth reaches 1000 and disables plus.
  EXPECT_EQ(plusTaps(7), (std::vector<int>{5, 10, 25, 50, 100, 250, 500}));
  EXPECT_TRUE(item("minusButton_")->isEnabled());
  EXPECT_TRUE(item("plusButton_")->isEnabled());
  EXPECT_EQ(plusTaps(1), (std::vector<int>{1000}));
  EXPECT_FALSE(item("plusButton_")->isEnabled());
  // A disabled plus takes no touch.
  EXPECT_EQ(plusTaps(1), (std::vector<int>{1000}));
}

TEST_F(SpinnerDialogViewTest, MinusWalksDownEveryRungToOne) {
  KWSpinnerDialogView* view = makeSpinner(1000);
  ASSERT_NE(view, nullptr);
  // Eight taps climb from 1 to 1000, and the loop needs as many to come back down.
  plusTaps(8);
  std::vector<int> counts;
  for (int i = 0; i < 8; ++i) {
    tapMinus();
    counts.push_back(view->getCount());
    EXPECT_TRUE(item("plusButton_")->isEnabled());
  }
  EXPECT_EQ(counts, (std::vector<int>{500, 250, 100, 50, 25, 10, 5, 1}));
  EXPECT_FALSE(item("minusButton_")->isEnabled());
  EXPECT_EQ(countShown(), "1");
}

// The rung after 25 would be 50, which is over 30, so plus stops at the maximum itself. Minus then
// goes to the nearest rung below, 25.
TEST_F(SpinnerDialogViewTest, MaximumBetweenRungsIsReachableBothWays) {
  KWSpinnerDialogView* view = makeSpinner(30);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(plusTaps(4), (std::vector<int>{5, 10, 25, 30}));
  EXPECT_FALSE(item("plusButton_")->isEnabled());
  tapMinus();
  EXPECT_EQ(view->getCount(), 25);
  EXPECT_TRUE(item("plusButton_")->isEnabled());
}

// The count of 1 is the lowest and the highest at once, so neither button has anywhere to go.
TEST_F(SpinnerDialogViewTest, MaximumOfOneDisablesPlusFromTheStart) {
  KWSpinnerDialogView* view = makeSpinner(1);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(item("plusButton_")->isEnabled());
  EXPECT_FALSE(item("minusButton_")->isEnabled());
  EXPECT_EQ(plusTaps(1), (std::vector<int>{1}));
}

TEST_F(SpinnerDialogViewTest, MaximumBelowOneCountsAsOne) {
  KWSpinnerDialogView* view = makeSpinner(0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getMaximum(), 1);
  EXPECT_FALSE(item("plusButton_")->isEnabled());
  // Calls the handler directly, past the disabled button, to show that the handler keeps the limit
  // by itself.
  view->plusButtonPressed(nullptr);
  EXPECT_EQ(view->getCount(), 1);
}

TEST_F(SpinnerDialogViewTest, StoredMaximumOnlyFalls) {
  KWSpinnerDialogView* view = makeSpinner(30);
  ASSERT_NE(view, nullptr);
  plusTaps(2);
  // The smaller of the stored and the given maximum stays, so 500 leaves 30 in place. The count,
  // at 10 after two taps, starts again from 1.
  view->updateDialog(text("Sell"), text("How many?"), text("Cancel"), text("Sell"), 500);
  EXPECT_EQ(view->getMaximum(), 30);
  EXPECT_EQ(countShown(), "1");
  EXPECT_FALSE(item("minusButton_")->isEnabled());
  EXPECT_EQ(plusTaps(4), (std::vector<int>{5, 10, 25, 30}));
}

TEST_F(SpinnerDialogViewTest, UpdateDialogShowsTheTextsAndTagsTheButtons) {
  KWSpinnerDialogView* view = makeSpinner(1000);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(member<engine::LabelTTF>(view, "messageTitle_")->text(), "Sell");
  EXPECT_EQ(member<engine::LabelTTF>(view, "messageLable_")->text(), "How many?");
  EXPECT_EQ(member<engine::LabelTTF>(view, "leftButtonLabel_")->text(), "Cancel");
  EXPECT_EQ(member<engine::LabelTTF>(view, "rightButtonLabel_")->text(), "Sell");
  // These tags are the indexes the delegate is given when a button closes the dialog.
  EXPECT_EQ(item("leftButton_")->getTag(), 0);
  EXPECT_EQ(item("rightButton_")->getTag(), 1);
}

struct CloseCase {
  const char* button;
  int index;
};

class SpinnerCloseTest : public SpinnerDialogViewTest, public ::testing::WithParamInterface<CloseCase> {};

// The delegate is told during the tap itself, while the view stays in the scene until its shrink
// has ended. The two checks of the parent, before and after 0.15 seconds, separate these steps.
TEST_P(SpinnerCloseTest, ReportsTheButtonAndTheCountThenShrinksAway) {
  RecordingSpinnerDelegate delegate;
  KWSpinnerDialogView* view = makeSpinner(1000);
  ASSERT_NE(view, nullptr);
  view->delegate = &delegate;
  // Three taps give 5, 10 and 25, the count expected in the report.
  plusTaps(3);

  app.tap(app.centreOf(item(GetParam().button)));

  ASSERT_EQ(delegate.choices.size(), 1u);
  EXPECT_EQ(delegate.choices[0].index, GetParam().index);
  EXPECT_EQ(delegate.choices[0].count, 25);
  // The view holds a plain pointer to an object on this test's stack; it is cleared with the
  // report, so a second press has nobody to tell.
  EXPECT_EQ(view->delegate, nullptr);
  EXPECT_EQ(view->getParent(), scene);
  app.advanceSeconds(0.15);
  EXPECT_EQ(view->getParent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Buttons, SpinnerCloseTest,
                         ::testing::Values(CloseCase{"leftButton_", 0}, CloseCase{"rightButton_", 1}));

TEST_F(SpinnerDialogViewTest, DelegateThatRemovesTheViewLeavesNothingPendingOnIt) {
  RecordingSpinnerDelegate delegate;
  // Takes the view out of the scene from inside the report. The reference in held keeps it alive
  // for the checks that follow.
  delegate.onPress = [](KWSpinnerDialogView* dialog) { dialog->removeFromParentAndCleanup(true); };
  KWSpinnerDialogView* view = makeSpinner(1000);
  ASSERT_NE(view, nullptr);
  view->delegate = &delegate;

  app.tap(app.centreOf(item("rightButton_")));
  // A few frames, so that a shrink started after the callback would have had the chance to run.
  app.step(3);

  ASSERT_EQ(delegate.choices.size(), 1u);
  EXPECT_EQ(view->getParent(), nullptr);
  // No shrink waits on the removed view, holding it and removing it again once it is shown anew.
  EXPECT_EQ(app.director()->getActionManager()->numberOfRunningActionsInTarget(view), 0u);
  view->updateDialog(text("Sell"), text("How many?"), text("Cancel"), text("Sell"), 1000);
  scene->addChild(view, 10000);
  view->showDialog();
  // Longer than the shrink and the pop-up take, so a leftover shrink would by now have removed the
  // view or left its scale below 1.
  app.advanceSeconds(0.5);
  EXPECT_EQ(view->getParent(), scene);
  EXPECT_FLOAT_EQ(view->getScale(), 1);
}

// Doesn't use makeSpinner, which would advance past the animation that is measured here.
TEST_F(SpinnerDialogViewTest, ShowDialogPopsUpOverTwoTenthsOfASecond) {
  KWSpinnerDialogView* view = KWSpinnerDialogView::getInstance();
  ASSERT_NE(view, nullptr);
  held = engine::RefPtr<KWSpinnerDialogView>::retain(view);
  EXPECT_FALSE(view->isVisible());
  scene->addChild(view, 10000);
  view->showDialog();
  EXPECT_TRUE(view->isVisible());
  EXPECT_FLOAT_EQ(view->getScale(), 0);
  // Halfway through 0.2 seconds the scale should be near 0.5; the bounds of 0.3 and 0.7 leave room
  // for the frame steps.
  app.advanceSeconds(0.1);
  EXPECT_GT(view->getScale(), 0.3f);
  EXPECT_LT(view->getScale(), 0.7f);
  // Brings the total to 0.22 seconds, just past the end of the animation.
  app.advanceSeconds(0.12);
  EXPECT_FLOAT_EQ(view->getScale(), 1);
}

// A lower number is asked first. The dialog swallows touches at -142, so menus that came after it
// would never receive a tap; -143 puts them just ahead.
TEST_F(SpinnerDialogViewTest, MenusAreAskedBeforeTheDialog) {
  KWSpinnerDialogView* view = makeSpinner(1000);
  ASSERT_NE(view, nullptr);
  engine::TouchDispatcher* touches = app.director()->getTouchDispatcher();
  EXPECT_EQ(touches->getPriority(view), -142);
  EXPECT_EQ(touches->getPriority(member<engine::Menu>(view, "bottomMenu_")), -143);
  EXPECT_EQ(touches->getPriority(member<engine::Menu>(view, "spinnerMenu_")), -143);
}

}  // namespace
}  // namespace viewtests
