// The loading view: the count to 100 and the end of the tick, the limits and the jump to the
// previous target, hide, the caption and the tips.
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/LoadingUI/KWLoadingView.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Constants/TKGameConstants.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "ViewsFixture.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/java/JavaSide.h"
#include "platform/os/os.h"

namespace viewtests {
namespace {

// The view counts 100 units a second, so a step of 10 ms is worth one unit. That lets the tests
// reason in whole steps: ticks(40) is enough to run from 20 to 40.
constexpr int64_t kTickMillis = 10;

// Gives the game constants the configuration's tips section (none when tipsJson is empty).
void configureTips(const std::string& tipsJson) {
  // The tips text is spliced in without quotes, so it has to be a complete JSON value, such as an
  // object holding a loading list.
  std::string config = tipsJson.empty() ? "{\"CustomConfig\":{}}"
                                        : "{\"CustomConfig\":{\"loading_tips_localize\":" + tipsJson + "}}";
  KWRef<KWMap> map = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(config));
  // A failed assertion leaves just this function, not the calling test, and it compiles here
  // because the function returns void.
  ASSERT_TRUE(map);
  TKGameConstants::sharedGameConstants()->populateCustomObj(map.get());
}

class LoadingViewTest : public ViewsTest {
 protected:
  // The game constants, the language and the locale manager are shared objects that outlive a
  // test. They are put back so that tips, Arabic or texts set by one test don't reach the next.
  void TearDown() override {
    configureTips("");
    VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeEnglish);
    KWLocaleManager::purgeSharedInstance();
  }

  // Builds the view without showing it and keeps it in held, which the label and bar helpers below
  // read; a test has to call this before them. The extra reference also keeps the view valid
  // whatever the scene does with it.
  KWLoadingView* makeView() {
    KWLoadingView* view = KWLoadingView::getInstance();
    EXPECT_NE(view, nullptr);
    // A fatal assertion can't be used in a function that returns a value, so null goes back to the
    // caller, and each test asserts on it before going on.
    if (view == nullptr) return nullptr;
    held = engine::RefPtr<KWLoadingView>::retain(view);
    view->setPosition(0, 0);
    view->updateBG();
    scene->addChild(view, 10000);
    return view;
  }

  std::string percentage() { return member<engine::LabelTTF>(held.get(), "percentageLabel_")->text(); }
  std::string tip() { return member<engine::LabelTTF>(held.get(), "tipsLabel")->text(); }
  float barScale() { return member<engine::Sprite>(held.get(), "progressBar_")->getScaleX(); }
  // Counts the timers of the whole scheduler, so 0 means that the view's tick is gone too.
  size_t timers() { return app.director()->getScheduler()->timerCount(); }
  void ticks(int n) { app.step(n, kTickMillis); }

  engine::RefPtr<KWLoadingView> held;
};

TEST_F(LoadingViewTest, BuildsInvisibleWithTargetAtTheTopAndNothingShown) {
  KWLoadingView* view = makeView();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->isVisible());
  // The target starts at 100, so a view that is shown and given no target runs all the way up.
  EXPECT_FLOAT_EQ(view->getTargetValue(), 100);
  EXPECT_FLOAT_EQ(view->getProgressValue(), 0);
  for (const char* name : {"progressBar_", "loadingBg_", "gameName"}) {
    EXPECT_NE(member<engine::Sprite>(view, name), nullptr) << name;
  }
  for (const char* name : {"progressText_", "percentageLabel_", "tipsLabel"}) {
    EXPECT_NE(member<engine::LabelTTF>(view, name), nullptr) << name;
  }
}

TEST_F(LoadingViewTest, CountsOneByOneToOneHundredAndThenStopsTicking) {
  KWLoadingView* view = makeView();
  ASSERT_NE(view, nullptr);
  view->show();
  EXPECT_TRUE(view->isVisible());
  // Keeps a text only when it differs from the last one, so repeated readings collapse. Counting
  // from 0 to 100 without a gap gives 101 entries; a skipped number would give fewer.
  std::vector<std::string> shown;
  // A few steps more than the count needs, which also shows that the label stays at 100 once it is
  // there.
  for (int i = 0; i < 105; ++i) {
    ticks(1);
    if (shown.empty() || shown.back() != percentage()) shown.push_back(percentage());
  }
  // Fatal on purpose of the loop below, which indexes up to shown[100].
  ASSERT_EQ(shown.size(), 101u);
  for (int i = 0; i <= 100; ++i) EXPECT_EQ(shown[i], std::to_string(i));
  EXPECT_FLOAT_EQ(barScale(), 1.0f);
  EXPECT_EQ(timers(), 0u);
}

TEST_F(LoadingViewTest, TicksRunAtOneHundredAStepPerSecondWhateverTheFrameRate) {
  KWLoadingView* view = makeView();
  ASSERT_NE(view, nullptr);
  view->show();
  app.advanceSeconds(0.5, 50);
  // Half a second at 100 units a second is 50, give or take one step. The bar's scale is the
  // progress divided by 100, hence about 0.5.
  EXPECT_NEAR(view->getProgressValue(), 50, 1);
  EXPECT_NEAR(barScale(), 0.5f, 0.02f);
}

struct LimitCase {
  float value;
  float target;
};

class LoadingLimitTest : public LoadingViewTest, public ::testing::WithParamInterface<LimitCase> {};

// Values outside the range are clamped: 150 becomes 100 and -5 becomes 0, while 42.5 is kept with
// its fraction. The view is never shown, so the target can be set before that.
TEST_P(LoadingLimitTest, KeepsTheTargetBetweenZeroAndOneHundred) {
  KWLoadingView* view = makeView();
  ASSERT_NE(view, nullptr);
  view->setProgressValue(GetParam().value);
  EXPECT_FLOAT_EQ(view->getTargetValue(), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Values, LoadingLimitTest,
                         ::testing::Values(LimitCase{150, 100}, LimitCase{-5, 0}, LimitCase{42.5f, 42.5f},
                                           LimitCase{100, 100}, LimitCase{0, 0}));

TEST_F(LoadingViewTest, FirstTargetAfterShowDoesNotJump) {
  KWLoadingView* view = makeView();
  ASSERT_NE(view, nullptr);
  view->show();
  ticks(5);
  float before = view->getProgressValue();
  // The starting target of 100 must not count as a previous one, or this call would throw the
  // display straight to 100.
  view->setProgressValue(20);
  EXPECT_FLOAT_EQ(view->getProgressValue(), before);
}

TEST_F(LoadingViewTest, LaterTargetJumpsTheDisplayToThePreviousOneAndRunsOn) {
  KWLoadingView* view = makeView();
  ASSERT_NE(view, nullptr);
  view->show();
  view->setProgressValue(20);
  ticks(5);
  // Five steps show 4, so the count trails the steps by one. The later runs leave room for this:
  // 40 steps for 20 units, 70 steps for 60.
  EXPECT_EQ(percentage(), "4");

  // The previous target was 20, so the display leaps from 4 to 20 at once, label and bar included,
  // and counts on towards 40 from there.
  view->setProgressValue(40);
  EXPECT_FLOAT_EQ(view->getProgressValue(), 20);
  EXPECT_EQ(percentage(), "20");
  EXPECT_FLOAT_EQ(barScale(), 0.2f);

  // Twice the steps needed, to show that the count stops at its target instead of running past it.
  ticks(40);
  EXPECT_EQ(percentage(), "40");
  // Below a target of 100 the tick keeps waiting for the next one.
  EXPECT_EQ(timers(), 1u);
  // The previous target is 40 and the display is already there, so the jump changes nothing
  // visible.
  view->setProgressValue(100);
  EXPECT_EQ(percentage(), "40");
  ticks(70);
  EXPECT_EQ(percentage(), "100");
  EXPECT_EQ(timers(), 0u);
}

TEST_F(LoadingViewTest, HideStopsAndResetsTheProgress) {
  KWLoadingView* view = makeView();
  ASSERT_NE(view, nullptr);
  view->show();
  view->setProgressValue(30);
  ticks(10);
  // Target and progress return to their starting values and the tick is removed, so the next show
  // begins as on a new view.
  view->hide();
  EXPECT_FALSE(view->isVisible());
  EXPECT_FLOAT_EQ(view->getTargetValue(), 100);
  EXPECT_FLOAT_EQ(view->getProgressValue(), 0);
  EXPECT_EQ(timers(), 0u);
  // After hide the first target does not jump either.
  view->show();
  // Were the 30 from before hide still remembered as the previous target, the display would jump
  // to it here.
  view->setProgressValue(50);
  EXPECT_FLOAT_EQ(view->getProgressValue(), 0);
}

TEST_F(LoadingViewTest, CaptionIsTheLocalisedLoadingText) {
  // The texts file is found through the Java side's file helper.
  javaside::JavaSide::instance().installDesktop();
  std::string path = app.writeFile("texts.json", "{\"LOADING\":\"Loading your farm\"}");
  // The texts have to be loaded while the Java side is installed and before the view is built,
  // since the caption is checked straight after building.
  KWLocaleManager::sharedInstance()->configure(path);
  javaside::JavaSide::instance().uninstall();
  KWLoadingView* view = makeView();
  ASSERT_NE(view, nullptr);
  engine::LabelTTF* caption = member<engine::LabelTTF>(view, "progressText_");
  EXPECT_EQ(caption->text(), "Loading your farm");
  view->setProgressText(text("Downloading"));
  EXPECT_EQ(caption->text(), "Downloading");
  // A null text leaves the caption as it was.
  view->setProgressText(nullptr);
  EXPECT_EQ(caption->text(), "Downloading");
}

// No texts are configured here, and TearDown purges the locale manager after each test of this
// fixture, so the result doesn't depend on the order of the tests.
TEST_F(LoadingViewTest, CaptionFallsBackOnTheKeyWithoutTexts) {
  KWLoadingView* view = makeView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(member<engine::LabelTTF>(view, "progressText_")->text(), "LOADING");
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct TipsCase {
  const char* name;
  const char* tipsJson;
};

class LoadingNoTipTest : public LoadingViewTest, public ::testing::WithParamInterface<TipsCase> {};

TEST_P(LoadingNoTipTest, ClearsTheTipLabel) {
  configureTips(GetParam().tipsJson);
  KWLoadingView* view = makeView();
  ASSERT_NE(view, nullptr);
  // Puts a text in first, so that an empty label afterwards proves that loadTip cleared it.
  member<engine::LabelTTF>(view, "tipsLabel")->setString("old tip");
  view->loadTip();
  EXPECT_EQ(tip(), "");
}

INSTANTIATE_TEST_SUITE_P(Tips, LoadingNoTipTest,
                         ::testing::Values(TipsCase{"NoTipsSection", ""}, TipsCase{"EmptyList", "{\"loading\":[]}"},
                                           TipsCase{"OtherLanguageOnly", "{\"loading_ar\":[\"a\"]}"},
                                           TipsCase{"NotAList", "{\"loading\":\"tip\"}"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingViewTest, TipIsPickedWithTheClockSeededGenerator) {
  configureTips("{\"loading\":[\"Water your crops\",\"Feed the hens\",\"Visit a neighbour\"]}");
  KWLoadingView* view = makeView();
  ASSERT_NE(view, nullptr);
  const char* tips[] = {"Water your crops", "Feed the hens", "Visit a neighbour"};
  for (int i = 0; i < 3; ++i) {
    // Seeds with the current second and draws once to learn the index. loadTip then seeds from the
    // same second, because the clock doesn't move in between, and its first draw gives the same
    // number modulo 3.
    os::srand(static_cast<unsigned>(os::nowSeconds()));
    int expected = os::rand() % 3;
    view->loadTip();
    EXPECT_EQ(tip(), tips[expected]);
    // Moves the clock on by a second, which gives the next round another seed.
    app.advanceSeconds(1.0, 500);
  }
}

TEST_F(LoadingViewTest, TipFollowsTheCurrentLanguage) {
  // English reads the loading list and Arabic the loading_ar list; both are present, so the result
  // shows which one was chosen.
  configureTips("{\"loading\":[\"Feed the hens\"],\"loading_ar\":[\"ar tip\"]}");
  VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeArabic);
  KWLoadingView* view = makeView();
  ASSERT_NE(view, nullptr);
  view->loadTip();
  EXPECT_EQ(tip(), "ar tip");
}

TEST_F(LoadingViewTest, TipThatIsNotTextShowsEmpty) {
  // The single entry is a number, so it is sure to be picked; it must show as nothing rather than
  // as 7.
  configureTips("{\"loading\":[7]}");
  KWLoadingView* view = makeView();
  ASSERT_NE(view, nullptr);
  view->loadTip();
  EXPECT_EQ(tip(), "");
}

}  // namespace
}  // namespace viewtests
