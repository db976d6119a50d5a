// The raccoon: read from its document, its tap area around the picture, what a tap opens, when it
// leaves the farm, and hiding while panned off the screen.
#include <gtest/gtest.h>

#include "DailyLoginFixture.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/UI/TKDailyLogin/TKRacoon.h"
#include "platform/engine/Director.h"
#include "tests/support/LayoutBuilder.h"

namespace dailylogintest {
namespace {

class RaccoonTest : public DailyLoginTest {
 protected:
  // A raccoon from its document on the farm layer at the point.
  TKRacoon* placeRaccoon(const engine::Point& at = engine::Point(400, 300)) {
    TKRacoon* raccoon = TKRacoon::getInstance();
    if (!raccoon) return nullptr;
    raccoon->setPositionByPoint(at);
    farm()->addChild(raccoon, 3134, TKMainController::kRaccoonTag);
    return raccoon;
  }
  HelloWorld* farm() const { return controller->getMainLayer(); }
  // A screen point at the offset from the raccoon's own origin.
  static engine::Point screenAt(TKRacoon* raccoon, float dx, float dy) {
    return raccoon->convertToWorldSpace(engine::Point(dx, dy));
  }
  TKDailyLoginLayer* shownCardGame() const {
    return manager->getStackedPopUpCount() ? app.find<TKDailyLoginLayer>(hud) : nullptr;
  }
};

TEST_F(RaccoonTest, ItIsReadFromItsDocumentAtItsStartPlace) {
  TKRacoon* raccoon = TKRacoon::getInstance();
  ASSERT_NE(raccoon, nullptr) << readerComplaints();
  ASSERT_NE(raccoon->getContentNode(), nullptr);
  EXPECT_EQ(raccoon->getPosition(), engine::Point(2400, 1500));
  EXPECT_FLOAT_EQ(raccoon->getScale(), 0.6f);
  EXPECT_EQ(readerComplaints(), "");
}

TEST_F(RaccoonTest, ADocumentWithoutThePictureIsLoggedAndTakesNoTap) {
  testsupport::LayoutBuilder("TKRacoon").member("picture", "Sprite").write(app.folder(), "TKRacoon.ccbi");
  TKRacoon* raccoon = placeRaccoon();
  ASSERT_NE(raccoon, nullptr);
  EXPECT_EQ(raccoon->getContentNode(), nullptr);
  EXPECT_EQ(logCount("binds no contentNode"), 1);
  EXPECT_FALSE(raccoon->handleSingleTouchEvent(makeGridPoint(0, 0), screenAt(raccoon, 0, 0)));
  app.step();  // drawn without a picture
}

TEST_F(RaccoonTest, ATapInsideThePicturesBoxOpensTheCardGame) {
  writeCatalogue(Row());
  // The picture is 120 x 160 with its centre 80 above the raccoon's origin.
  struct Case {
    const char* name;
    float dx, dy;
    bool taken;
  } cases[] = {
      {"centre", 0, 80, true},        {"inside a corner", -59, 1, true}, {"right of it", 61, 80, false},
      {"above it", 0, 161, false},    {"below it", 0, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    writeCatalogue(Row());
    TKRacoon* raccoon = placeRaccoon();
    ASSERT_NE(raccoon, nullptr);
    EXPECT_EQ(raccoon->handleSingleTouchEvent(makeGridPoint(0, 0), screenAt(raccoon, c.dx, c.dy)), c.taken);
    TKDailyLoginLayer* game = shownCardGame();
    EXPECT_EQ(game != nullptr, c.taken);
    if (game) {
      EXPECT_EQ(game->getOpenerRacoon(), raccoon);
      manager->removeCurrentPopUp();
    }
  }
}

TEST_F(RaccoonTest, ATapWhileAPopUpShowsOrWithoutTheRowOpensNothingButIsTaken) {
  struct Case {
    const char* name;
    bool withRow;
    bool popUpShowing;
  } cases[] = {{"a popup already shows", true, true}, {"no catalogue row", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    writeCatalogue(Row(), c.withRow);
    TKRacoon* raccoon = placeRaccoon();
    ASSERT_NE(raccoon, nullptr);
    if (c.popUpShowing) raccoon->menuPressed();
    const unsigned before = manager->getStackedPopUpCount();
    EXPECT_TRUE(raccoon->handleSingleTouchEvent(makeGridPoint(0, 0), screenAt(raccoon, 0, 80)));
    EXPECT_EQ(manager->getStackedPopUpCount(), before);
    EXPECT_EQ(logCount("no daily login row"), c.withRow ? 0 : 1);
  }
}

TEST_F(RaccoonTest, ItStaysWhenTheGameClosesBeforeTheFreePickAndLeavesAfterIt) {
  writeCatalogue(Row());
  engine::WeakPtr<TKRacoon> raccoon = placeRaccoon();
  ASSERT_TRUE(raccoon);
  raccoon->menuPressed();
  ASSERT_NE(shownCardGame(), nullptr);
  manager->removeCurrentPopUp();
  app.step();
  ASSERT_TRUE(raccoon);
  EXPECT_EQ(raccoon->getParent(), farm());

  raccoon->menuPressed();
  TKDailyLoginLayer* game = shownCardGame();
  ASSERT_NE(game, nullptr);
  game->changeTextureToActualItem(nullptr);  // the free card turns and pays; no claim yet
  manager->removeCurrentPopUp();
  app.step();
  EXPECT_FALSE(raccoon);
  EXPECT_EQ(farm()->getChildByTag(TKMainController::kRaccoonTag), nullptr);
}

TEST_F(RaccoonTest, OffTheScreenByItsMargins) {
  const engine::Size window(960, 640);
  struct Case {
    float x, y, sx;
    bool off;
  } cases[] = {
      {-29, 300, 1, false},  {-31, 300, 1, true},   // a quarter of its width past the left edge
      {-59, 300, 2, false},  {-61, 300, 2, true},   // zoomed in, the margin grows with the scale
      {1001, 300, 1, false}, {1003, 300, 1, true},  // right: 0.35 of its width
      {1043, 300, 2, false}, {1045, 300, 2, true},
      {400, -63, 1, false},  {400, -65, 1, true},   // bottom: 0.4 of its height
      {400, 799, 1, false},  {400, 801, 1, true},   // top: a quarter of the window above it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " x" << c.sx);
    EXPECT_EQ(TKRacoon::isOffScreen(engine::Point(c.x, c.y), 120, 160, c.sx, c.sx, window), c.off);
  }
}

TEST_F(RaccoonTest, PannedAQuarterWidthOffTheLeftEdgeItHidesAndComesBack) {
  TKRacoon* raccoon = placeRaccoon(engine::Point(100, 300));
  ASSERT_NE(raccoon, nullptr);
  const float quarter = 0.25f * raccoon->getContentNode()->getBoundingBox().size.width * farm()->getScaleX();
  // Where the farm stands, the raccoon is put so that its origin is at the screen x.
  auto showAt = [&](float x) {
    raccoon->setPosition(farm()->convertToNodeSpace(engine::Point(x, 300)));
    app.step();
  };
  showAt(-quarter - 2);
  EXPECT_TRUE(raccoon->isHiddenOffScreen());
  showAt(-quarter + 2);
  EXPECT_FALSE(raccoon->isHiddenOffScreen());
}

}  // namespace
}  // namespace dailylogintest
