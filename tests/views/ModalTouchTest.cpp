// Every view of the library blocks the touches below it while it is in the scene, each through a
// swallowing targeted handler at its own priority.
#include <functional>
#include <string>

#include "KitewingSuite/DialogUI/KWDialogView.h"
#include "KitewingSuite/LoadingUI/KWIndicatorView.h"
#include "KitewingSuite/LoadingUI/KWLoadingView.h"
#include "KitewingSuite/DialogUI/KWSpinnerDialogView.h"
#include "ViewsFixture.h"
#include "platform/engine/TouchDispatcher.h"

namespace viewtests {
namespace {

// One view and the priority it must register. The view is given as a function because the cases
// are built when the tests are registered, before a fixture exists; the test body calls it once
// the app is running.
struct ModalCase {
  const char* name;
  std::function<engine::Layer*()> make;  // the view, shown or not as the case says
  int priority;
};

class ModalTouchTest : public ViewsTest, public ::testing::WithParamInterface<ModalCase> {};

// The probe lies below the view. Taps are sent while the view is in the scene and again after it
// has left, so a probe that could never be reached would fail the last check.
TEST_P(ModalTouchTest, TouchesBelowTheViewReachNothing) {
  TouchProbe* probe = addProbe();
  // Retained at once, since the view is used again after it has been removed from the scene.
  engine::RefPtr<engine::Layer> view = engine::RefPtr<engine::Layer>::retain(GetParam().make());
  ASSERT_TRUE(view);
  scene->addChild(view.get(), 10000);
  // Leaves time for a dialog's opening animation to finish before the taps.
  app.advanceSeconds(0.3);
  EXPECT_EQ(app.director()->getTouchDispatcher()->getPriority(view.get()), GetParam().priority);

  // Corners and the middle of the window, off every button of the layouts.
  for (engine::Point at : {engine::Point(10, 10), engine::Point(950, 630), engine::Point(480, 420)}) app.tap(at);
  EXPECT_FALSE(probe->reached());

  // The view's handler must go with it: a tap at a point blocked just before now gets through.
  view->removeFromParentAndCleanup(true);
  app.tap(engine::Point(10, 10));
  EXPECT_TRUE(probe->reached());
}

// The loading and indicator views each appear shown and hidden with the same priority, because
// blocking depends on being in the scene and not on being visible. The casts to Layer give the
// factories one common return type.
INSTANTIATE_TEST_SUITE_P(
    Views, ModalTouchTest,
    ::testing::Values(ModalCase{"Dialog",
                                [] {
                                  KWDialogView* v = KWDialogView::getInstance();
                                  v->setTitle(nullptr, nullptr, engine::String::create("OK"), nullptr);
                                  v->showDialog();
                                  return static_cast<engine::Layer*>(v);
                                },
                                -145},
                      ModalCase{"Spinner",
                                [] {
                                  KWSpinnerDialogView* v = KWSpinnerDialogView::getInstance();
                                  v->showDialog();
                                  return static_cast<engine::Layer*>(v);
                                },
                                -142},
                      ModalCase{"LoadingShown",
                                [] {
                                  KWLoadingView* v = KWLoadingView::getInstance();
                                  v->show();
                                  return static_cast<engine::Layer*>(v);
                                },
                                -142},
                      ModalCase{"LoadingHidden", [] { return static_cast<engine::Layer*>(KWLoadingView::getInstance()); },
                                -142},
                      ModalCase{"IndicatorShown",
                                [] {
                                  KWIndicatorView* v = KWIndicatorView::getInstance();
                                  v->show(false);
                                  return static_cast<engine::Layer*>(v);
                                },
                                -150},
                      ModalCase{"IndicatorHidden",
                                [] { return static_cast<engine::Layer*>(KWIndicatorView::getInstance()); }, -150}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace viewtests
