// The busy indicator: spinner places with and without a status text, the frame, the spin and
// dismiss with and without a parent.
#include <string>

#include "KitewingSuite/LoadingUI/KWIndicatorView.h"
#include "ViewsFixture.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"

namespace viewtests {
namespace {

// Tests the busy indicator's placing, frame, spin and dismissal through its layout members and the
// scheduler's timer count. The spinner has two fixed places, and the one used beside a status text
// is 63 higher. Showing the view makes it visible and starts the spin, updating the status changes
// only text and place, and dismissing stops the spin and takes the view off its parent if it has
// one. The fixture holds a reference, so the sprites can still be read after dismissal.
const engine::Point kAlone(320, 512);
const engine::Point kWithStatus(320, 575);

class IndicatorViewTest : public ViewsTest {
 protected:
  // Passing false leaves the view without a parent, which is how dismissal outside a scene is
  // tested.
  KWIndicatorView* makeView(bool inScene) {
    KWIndicatorView* view = KWIndicatorView::getInstance();
    EXPECT_NE(view, nullptr);
    if (view == nullptr) return nullptr;
    held = engine::RefPtr<KWIndicatorView>::retain(view);
    if (inScene) scene->addChild(view, 10000, 10001);
    return view;
  }

  engine::Sprite* sprite(const char* name) { return member<engine::Sprite>(held.get(), name); }
  engine::LabelTTF* status() { return member<engine::LabelTTF>(held.get(), "status_"); }
  // This counts the timers of the whole scheduler, so an expected zero also relies on nothing else
  // being scheduled in the test.
  size_t timers() { return app.director()->getScheduler()->timerCount(); }

  // The spinner and its background have to move together, so both are checked every time.
  void expectSpinnerAt(const engine::Point& at) {
    EXPECT_EQ(sprite("indicator_")->getPosition(), at);
    EXPECT_EQ(sprite("indicator_bg_")->getPosition(), at);
  }

  engine::RefPtr<KWIndicatorView> held;
};

TEST_F(IndicatorViewTest, BuildsInvisibleWithEveryMember) {
  KWIndicatorView* view = makeView(false);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->isVisible());
  EXPECT_NE(status(), nullptr);
  EXPECT_NE(member<engine::LayerColor>(view, "colorLayer_"), nullptr);
  for (const char* name : {"indicator_", "indicator_bg_", "alert_bg_"}) EXPECT_NE(sprite(name), nullptr) << name;
}

TEST_F(IndicatorViewTest, ShowPlacesTheSpinnerAloneAndFramesOnlyOnRequest) {
  KWIndicatorView* view = makeView(true);
  ASSERT_NE(view, nullptr);
  view->show(false);
  EXPECT_TRUE(view->isVisible());
  expectSpinnerAt(kAlone);
  EXPECT_FALSE(status()->isVisible());
  EXPECT_FALSE(sprite("alert_bg_")->isVisible());
  // A second show on a view that is already up can still add the frame.
  view->show(true);
  EXPECT_TRUE(sprite("alert_bg_")->isVisible());
}

struct StatusCase {
  const char* name;
  const char* status;  // null for no string
  bool shown;
};

class IndicatorStatusTest : public IndicatorViewTest, public ::testing::WithParamInterface<StatusCase> {};

// An empty status counts as none: the label is hidden and the spinner stays in its lone place,
// just as for a null string.
TEST_P(IndicatorStatusTest, StatusTextMovesTheSpinnerAboveIt) {
  const StatusCase& c = GetParam();
  KWIndicatorView* view = makeView(true);
  ASSERT_NE(view, nullptr);
  view->showWithStatus(c.status ? text(c.status) : nullptr, true);
  EXPECT_TRUE(view->isVisible());
  EXPECT_TRUE(sprite("alert_bg_")->isVisible());
  EXPECT_EQ(status()->isVisible(), c.shown);
  expectSpinnerAt(c.shown ? kWithStatus : kAlone);
  if (c.shown) {
    EXPECT_EQ(status()->text(), c.status);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, IndicatorStatusTest,
                         ::testing::Values(StatusCase{"Text", "Buying", true}, StatusCase{"Empty", "", false},
                                           StatusCase{"Missing", nullptr, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IndicatorViewTest, UpdateStatusLeavesFrameAndSpin) {
  KWIndicatorView* view = makeView(true);
  ASSERT_NE(view, nullptr);
  view->show(true);
  // The count is taken while the spin runs. If updateStatus started a second spin timer or stopped
  // the first, the later comparison would differ.
  size_t spinning = timers();
  view->updateStatus(text("Still waiting"));
  expectSpinnerAt(kWithStatus);
  EXPECT_EQ(status()->text(), "Still waiting");
  EXPECT_TRUE(sprite("alert_bg_")->isVisible());
  EXPECT_EQ(timers(), spinning);
  view->updateStatus(nullptr);
  expectSpinnerAt(kAlone);
  EXPECT_FALSE(status()->isVisible());
}

TEST_F(IndicatorViewTest, SpinsOneTurnPerSecondUntilDismissed) {
  KWIndicatorView* view = makeView(true);
  ASSERT_NE(view, nullptr);
  view->show(false);
  // A position set by the caller overrides the place that show has just chosen.
  view->setIndicatorPosition(engine::Point(480, 320));
  expectSpinnerAt(engine::Point(480, 320));
  // Each turn starts on the frame after it is asked for, so the spin trails by up to a frame
  // per turn.
  app.advanceSeconds(0.5);
  // Half a second at one turn per second is 180 degrees.
  EXPECT_NEAR(sprite("indicator_")->getRotation(), 180, 15);
  app.advanceSeconds(2.0);
  // After 2.5 seconds the angle is 900, so turns add up and do not wrap at 360. The tolerance is
  // wider because more turns have been started, each able to lose a frame.
  EXPECT_NEAR(sprite("indicator_")->getRotation(), 900, 30);

  view->dismiss();
  EXPECT_EQ(view->getParent(), nullptr);
  EXPECT_EQ(timers(), 0u);
  // The spinner stops at whatever angle it has reached, and dismissal does not turn it back to
  // zero.
  float stopped = sprite("indicator_")->getRotation();
  app.advanceSeconds(2.0);
  EXPECT_FLOAT_EQ(sprite("indicator_")->getRotation(), stopped);
}

TEST_F(IndicatorViewTest, DismissWithoutParentOnlyStopsTheSpin) {
  KWIndicatorView* view = makeView(false);
  ASSERT_NE(view, nullptr);
  view->show(true);
  // The spin timer runs even though the view is in no scene, so dismissal has to stop it without
  // relying on a removal from a parent.
  EXPECT_GT(timers(), 0u);
  view->dismiss();
  EXPECT_EQ(timers(), 0u);
  EXPECT_EQ(view->getParent(), nullptr);
  // With no parent to leave, the view stays visible and framed.
  EXPECT_TRUE(view->isVisible());
  EXPECT_TRUE(sprite("alert_bg_")->isVisible());
  // The turn begun outside any scene is dropped too: it would hold the spinner until it ran.
  EXPECT_EQ(app.director()->getActionManager()->numberOfRunningActionsInTarget(sprite("indicator_")), 0u);
  // Still usable: shown again in a scene it spins.
  scene->addChild(view, 10000);
  view->show(false);
  app.advanceSeconds(0.5);
  EXPECT_GT(sprite("indicator_")->getRotation(), 0);
}

}  // namespace
}  // namespace viewtests
