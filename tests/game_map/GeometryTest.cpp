// Map geometry: cell and pixel conversions, the road, growth stages, the farm layer's limits and
// the pixel and polygon hit tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Farm/HelloWorld.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "MapFixture.h"
#include "Classes/Common/Settings/NonTransparentTapChecker.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Common/Settings/TKPoint.h"
#include "Classes/Common/Settings/TKPolygon.h"
#include "platform/engine/Image.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Touch.h"

namespace maptests {
namespace {

// Checks the conversions between pixels, cells and touches, then the limits on the farm layer's
// position, and last the hit tests by image mask, by drawn sprite and by polygon. Expected values
// are written as small tables or as the arithmetic behind them. Two map sizes are in play: kLayer,
// 38 by 48 tiles, is passed in by hand, while tests that go through the fixture's layer or the
// controller get the packaged map of 80 by 94. The picture tests first write a small PNG into the
// app's folder and then hand its path to the code under test.
const engine::Size kTile(64, 32);
const engine::Size kLayer(38, 48);

// Both coordinates are worked out as fractions and then made whole. Positive values lose the
// fraction: pixel (0, 0) gives row 66.5 and column 28.5, so cell (28, 66). Negative values end one
// below their whole part: -0.2 gives -1, -38.2 gives -39, and even an exact -1.0 gives -2, which
// is lower than a plain floor. Points just off the map therefore do not land in cell 0. Going one
// tile width to the right takes one row off and adds one column.
TEST_F(MapTest, PointUnderAPixelFollowsTheIsometricRuleAndRoundsNegativesDown) {
  struct Case {
    engine::Point pixel;
    GridPoint cell;
  };
  // Row = 66.5 - y / 32 at x = 0; column = row - 38.
  const Case cases[] = {
      {{0, 0}, {28, 66}},
      {{0, 66.7f * 32}, {-39, -1}},  // row -0.2, column -38.2
      {{0, 67.5f * 32}, {-40, -2}},  // row exactly -1.0, column exactly -39.0
      {{64, 0}, {29, 65}},  // row 65.5, column 29.5
  };
  for (const Case& c : cases) {
    const GridPoint cell = Settings::getPointAt(c.pixel, kTile, kLayer);
    EXPECT_EQ(cell.x, c.cell.x) << c.pixel.x << "," << c.pixel.y;
    EXPECT_EQ(cell.y, c.cell.y) << c.pixel.x << "," << c.pixel.y;
  }
}

// Placement and lookup have to undo each other, or an object would be drawn in one cell and found
// in another. The loops cover the 38 by 48 cells of the object grid, not the whole packaged map,
// and ASSERT stops at the first mismatch instead of printing up to 1824.
TEST_F(MapTest, EveryCellComesBackFromItsPlacementPoint) {
  for (int x = 0; x < 38; ++x) {
    for (int y = 0; y < 48; ++y) {
      const engine::Point at = Settings::getPositionAt(layer, makeGridPoint(x, y));
      const GridPoint back = Settings::getPointAt(at, layer->getMapTileSize(), layer->getLayerSize());
      ASSERT_EQ(back, makeGridPoint(x, y)) << "cell " << x << "," << y;
    }
  }
}

TEST_F(MapTest, ATouchOnATileCentreFindsThatTile) {
  // The diamond's centre lies half a tile above the placement point.
  const engine::Point local = Settings::getPositionAt(layer, makeGridPoint(20, 30)) + engine::Point(0, 16);
  // A touch carries screen coordinates, so the local point goes to world space and then to the
  // screen; the lookup has to undo both steps.
  const engine::Point screen = app.screenPoint(layer->convertToWorldSpace(local));
  engine::RefPtr<engine::Touch> touch = engine::RefPtr<engine::Touch>::adopt(new engine::Touch());
  touch->setTouchInfo(1, screen.x, screen.y);
  EXPECT_EQ(Settings::getTileModelPointOnTouch(touch.get(), layer), makeGridPoint(20, 30));
  EXPECT_TRUE(Settings::isTouchInsideMap(touch.get(), layer));
}

// Cells count from 0, so the last valid one is (79, 93). The four refused cells each break one
// bound: x too large, y too large, x negative and y negative.
TEST_F(MapTest, ModelPointsAreValidOnlyInsideTheLayer) {
  EXPECT_TRUE(Settings::isModelPointValid(makeGridPoint(0, 0), layer));
  EXPECT_TRUE(Settings::isModelPointValid(makeGridPoint(79, 93), layer));  // the packaged map's 80 x 94
  for (GridPoint off : {makeGridPoint(80, 0), makeGridPoint(0, 94), makeGridPoint(-1, 5), makeGridPoint(5, -1)}) {
    EXPECT_FALSE(Settings::isModelPointValid(off, layer)) << off.x << "," << off.y;
  }
  EXPECT_FALSE(Settings::isModelPointValid(makeGridPoint(0, 0), nullptr));
}

// The cases probe the road's edges from both sides. The strip starts at column 32, and the
// crossing covers rows 14 to 16 from column 18 on: (18, 14) is road, while (17, 15), (31, 13) and
// (31, 17) are just off it.
TEST(Settings, RoadCellsAreTheRightStripAndTheCrossingRows) {
  const std::vector<std::pair<GridPoint, bool>> cases = {
      {{32, 0}, true},   {{18, 14}, true},  {{18, 16}, true},  {{37, 47}, true},
      {{17, 15}, false}, {{31, 13}, false}, {{31, 17}, false}, {{0, 0}, false},
  };
  for (const auto& [cell, road] : cases) EXPECT_EQ(Settings::isModelPointOnRoadPath(cell), road) << cell.x << "," << cell.y;
}

TEST(Settings, GrowthStageOfAPercent) {
  struct Case {
    int images;
    float percent;
    int stage;
  };
  // The stages fit 1 plus the number of whole steps reached, with a step of 100 / (images - 1) in
  // whole numbers. Three images give a step of 50, so 49.9 stays at 1 and 50 reaches 2. Four give
  // 33, so 50 is stage 2 and 100 is stage 4. For 150 images the values fit a step of 1, so 30
  // percent is stage 31. One image or none gives stage 1.
  const Case cases[] = {
      {4, 50, 2}, {4, 100, 4}, {4, 0, 1}, {3, 49.9f, 1}, {3, 50, 2}, {1, 80, 1}, {0, 80, 1},
      // More images than percents: the step would be 0; the stage stays within the images.
      {150, 100, 101}, {150, 30, 31},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Settings::getImageNumberForPercentAndTotalCount(c.images, c.percent), c.stage)
        << c.images << " images at " << c.percent;
  }
}

// In numbers, left is about 680.41, right -2432 + 1200 = -1232 and top about -1692.67 + 640 =
// -1052.67. The left limit is the largest x and the right one the smallest, because they bound the
// layer's position and not the view: pushing the layer to the right brings its left edge into
// sight.
TEST_F(MapTest, LayerLimitsAtTheDesignWindow) {
  // 960 x 640 window, 38 x 48 tiles of 64 x 32, scale 1.
  EXPECT_NEAR(Settings::getLeftEdgePositionOfLayer(kLayer, kTile, 1), 38 * 38 * 0.76 * 0.62, 0.01);
  EXPECT_NEAR(Settings::getRightEdgePositionOfLayer(kLayer, kTile, 1), -64 * 38 + 960 * 1.25, 0.01);
  EXPECT_NEAR(Settings::getTopEdgePositionOfLayer(kLayer, kTile, 1), -32 * 48 * 1.102 + 640, 0.01);
  EXPECT_NEAR(Settings::getBottomEdgePositionOfLayer(kLayer, kTile, 1), -190, 0.01);
  // Zoomed in, each limit grows by its factor.
  EXPECT_NEAR(Settings::getBottomEdgePositionOfLayer(kLayer, kTile, 1.5f), 0.5 * 960 * 0.2 - 190, 0.01);
  // At scale 1.5 the right limit goes from -1232 to about -1928.08, while the bottom limit above
  // rises by 96, from -190 to -94.
  const float right = -64 * 38 + 960 * 1.25f;
  EXPECT_NEAR(Settings::getRightEdgePositionOfLayer(kLayer, kTile, 1.5f), right + right * 0.5f * 1.13f, 0.01);
}

// For the packaged map x may run from -3920 to about 3015.68 and y from about -2674.82 to -190, so
// (0, -500) comes back unchanged.
TEST_F(MapTest, TheFarmLayerIsKeptWithinItsLimits) {
  const engine::Point inside(0, -500);
  const engine::Point movable = Settings::getMainLayerMovablePos(inside);
  EXPECT_FLOAT_EQ(movable.x, inside.x);
  EXPECT_FLOAT_EQ(movable.y, inside.y);
  EXPECT_TRUE(Settings::canMainLayerMoveToPoint(inside));

  // Far beyond the right and top limits of the packaged 80 x 94 map, the layer snaps back.
  engine::Node* farm = controller->getMainLayer();
  // The layer itself is put out of range first, because canMainLayerMoveToPoint does more than
  // answer: after it says no, the layer stands on the limits it had overrun.
  farm->setPosition(-9000, -9000);
  EXPECT_FALSE(Settings::canMainLayerMoveToPoint(engine::Point(-9000, -9000)));
  EXPECT_NEAR(farm->getPosition().x, -64 * 80 + 960 * 1.25, 0.01);
  EXPECT_NEAR(farm->getPosition().y, -32 * 94 * 1.102 + 640, 0.01);

  // 5000 is above the upper limit on both axes, so x is cut to the left limit and y to the bottom
  // one.
  const engine::Point clamped = Settings::getValidPointToMoveAroundPoint(engine::Point(5000, 5000));
  EXPECT_NEAR(clamped.x, 80 * 80 * 0.76 * 0.62, 0.01);
  EXPECT_NEAR(clamped.y, -190, 0.01);
}

// A 4 x 2 mask: the top row opaque except its last pixel, the bottom row transparent except its
// first pixel.
std::string writeMask(const testsupport::HeadlessApp& app) {
  // Four bytes per pixel, zero from the start, so an untouched pixel is fully transparent. Pixel
  // (x, row) begins at byte (row * 4 + x) * 4, which is 16 for (0, 1). Set pixels get 200 in all
  // four bytes, alpha included, so opaque does not have to mean 255.
  std::vector<unsigned char> rgba(4 * 2 * 4, 0);
  auto set = [&](int x, int row) {
    for (int b = 0; b < 4; ++b) rgba[static_cast<size_t>((row * 4 + x) * 4 + b)] = 200;
  };
  set(0, 0), set(1, 0), set(2, 0), set(0, 1);
  engine::RefPtr<engine::Image> image = engine::RefPtr<engine::Image>::adopt(new engine::Image());
  // These are EXPECT and not ASSERT because the ASSERT macros return without a value, which a
  // function that returns a string does not allow.
  EXPECT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), 4, 2, 8));
  const std::string path = app.folder() + "mask.png";
  EXPECT_TRUE(image->saveToPNG(path));
  return path;
}

TEST_F(MapTest, MaskTestReadsRowsFromTheTopAndWrapsTheFarEdges) {
  const std::string path = writeMask(app);
  engine::RefPtr<NonTransparentTapChecker> checker =
      engine::RefPtr<NonTransparentTapChecker>::adopt(new NonTransparentTapChecker(path));
  ASSERT_EQ(checker->getWidth(), 4);
  struct Case {
    engine::Point point;
    bool opaque;
  };
  // The far edge still counts as inside: x = 4.0 in a mask 4 wide wraps to column 0, which is
  // opaque in the top row, while a clamp to column 3 would meet the transparent last pixel. x = 5
  // and x = -1 are outside and so not opaque.
  const Case cases[] = {
      {{0.5f, 1.5f}, true},   // top row (y counts up from the bottom)
      {{3.5f, 1.5f}, false},  // top row, last pixel
      {{0.5f, 0.5f}, true},   // bottom row, first pixel
      {{2.5f, 0.5f}, false},
      {{4.0f, 1.5f}, true},   // right edge: column 0 of the top row
      {{5.0f, 1.0f}, false},  // outside
      {{-1.0f, 1.0f}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checker->tapsOnNonTransparent(c.point), c.opaque) << c.point.x << "," << c.point.y;
  }
}

TEST_F(MapTest, AMissingMaskCountsEveryTapAsTransparent) {
  engine::RefPtr<NonTransparentTapChecker> checker =
      engine::RefPtr<NonTransparentTapChecker>::adopt(new NonTransparentTapChecker("no_such_mask.png"));
  EXPECT_EQ(checker->getWidth(), 0);
  // With a width of 0, (0, 0) lies exactly on the far edge that the test above lets in, so this is
  // the point where an empty mask might still be read.
  EXPECT_FALSE(checker->tapsOnNonTransparent(engine::Point(0, 0)));
  EXPECT_FALSE(checker->tapsOnNonTransparent(engine::Point(1, 1)));
}

TEST_F(MapTest, SpriteMaskTestTakesThePointIntoTheSpritesSpace) {
  const std::string path = writeMask(app);
  engine::Sprite* sprite = engine::Sprite::create();
  // The size matches the mask, so one sprite unit is one mask pixel. With its lower left corner at
  // (100, 200), the sprite turns (100.5, 201.5) into (0.5, 1.5), an opaque pixel. The last check
  // passes (0.5, 1.5) itself: as a local point it would be opaque, but it is far off the sprite,
  // and that counts as transparent.
  sprite->setContentSize(engine::Size(4, 2));
  sprite->setAnchorPoint(engine::Point(0, 0));
  sprite->setPosition(100, 200);
  app.scene()->addChild(sprite);
  EXPECT_FALSE(Settings::isTransparentWithSprite(sprite, engine::Point(100.5f, 201.5f), path.c_str()));
  EXPECT_TRUE(Settings::isTransparentWithSprite(sprite, engine::Point(103.5f, 201.5f), path.c_str()));
  EXPECT_TRUE(Settings::isTransparentWithSprite(sprite, engine::Point(0.5f, 1.5f), path.c_str()));
}

TEST_F(MapTest, RenderedTestReadsTheSpriteAsDrawnUnderThePoint) {
  // 20 x 20: the left half opaque, the right half transparent.
  std::vector<unsigned char> rgba(20 * 20 * 4, 0);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 10; ++x) {
      for (int b = 0; b < 4; ++b) rgba[static_cast<size_t>((y * 20 + x) * 4 + b)] = 255;
    }
  }
  engine::RefPtr<engine::Image> image = engine::RefPtr<engine::Image>::adopt(new engine::Image());
  ASSERT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), 20, 20, 8));
  const std::string path = app.folder() + "half.png";
  ASSERT_TRUE(image->saveToPNG(path));
  engine::Sprite* sprite = engine::Sprite::create(path);
  ASSERT_NE(sprite, nullptr);
  sprite->setAnchorPoint(engine::Point(0.5f, 0.5f));
  sprite->setPosition(110, 210);  // covers x 100..120, y 200..220
  app.scene()->addChild(sprite);
  struct Case {
    engine::Point point;
    bool transparent;
  };
  // The halves meet at x = 110: 105 and 102 fall on the opaque one, 115 on the transparent one,
  // and 90 misses the sprite, which also counts as transparent.
  const Case cases[] = {{{105, 210}, false}, {{102, 203}, false}, {{115, 210}, true}, {{90, 210}, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(Settings::isTransparentWithSprite(sprite, c.point), c.transparent) << c.point.x << "," << c.point.y;
  }
  // The sprite is left where it was.
  EXPECT_FLOAT_EQ(sprite->getPosition().x, 110);
  // The anchor matters as much as the position, since a change to either would draw the sprite
  // somewhere else.
  EXPECT_FLOAT_EQ(sprite->getAnchorPoint().x, 0.5f);
}

// The vertices go round the square in order and the first is not repeated, so the polygon has to
// supply the closing edge from (0, 10) to (0, 0) itself.
KWRef<TKPolygon> square() {
  KWRef<KWArray> points = KWMakeRef<KWArray>();
  for (auto [x, y] : std::vector<std::pair<float, float>>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}) {
    KWRef<TKPoint> p = KWMakeRef<TKPoint>(x, y);
    points->addValue(p.get());
  }
  return KWMakeRef<TKPolygon>(points.get());
}

// Looking right from (5, 5) a line crosses the outline once, which is odd and so inside; from (-1,
// 5) it crosses twice, which is even and so outside. Without the closing edge the second would
// count one crossing and pass for inside.
TEST(TKPolygon, EvenOddContainment) {
  KWRef<TKPolygon> polygon = square();
  EXPECT_EQ(polygon->getVertexCount(), 4);
  const std::vector<std::pair<TKPoint*, bool>> cases = {
      {new TKPoint(5, 5), true}, {new TKPoint(15, 5), false}, {new TKPoint(-1, 5), false}, {new TKPoint(5, 11), false}};
  for (const auto& [point, inside] : cases) {
    EXPECT_EQ(polygon->containsPoint(point), inside) << point->x << "," << point->y;
    // The points were made with new for this table, so the test gives up its own reference to each
    // one after use.
    point->release();
  }
}

// The rectangle from 8 to 13 has its corner (8, 8) in the square. The one from -5 to 25 has no
// corner there but encloses the square's vertices, so containment has to be tried in both
// directions.
TEST(TKPolygon, RectangleTestNeedsACornerOrAVertexInside) {
  KWRef<TKPolygon> polygon = square();
  EXPECT_TRUE(polygon->intersectsRectWithPoly(engine::Rect(8, 8, 5, 5)));      // a corner inside
  EXPECT_TRUE(polygon->intersectsRectWithPoly(engine::Rect(-5, -5, 30, 30)));  // the polygon inside
  EXPECT_FALSE(polygon->intersectsRectWithPoly(engine::Rect(20, 20, 5, 5)));
  // A bar across the square: edges cross, but no corner or vertex lies inside the other.
  EXPECT_FALSE(polygon->intersectsRectWithPoly(engine::Rect(-5, 4, 20, 2)));
}

}  // namespace
}  // namespace maptests
