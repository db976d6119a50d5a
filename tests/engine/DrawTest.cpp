// Software drawing: a small scene against a stored reference picture, then the transforms, clips,
// nine slices, progress timers, labels, missing art and particles one by one, and frames of the
// screen through the test harness.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/LayoutBuilder.h"
#include "platform/engine/BitmapFont.h"
#include "platform/engine/FrameCapture.h"
#include "platform/engine/Image.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/LayoutReader.h"
#include "platform/engine/NodeLoaderLibrary.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/TableView.h"
#include "platform/engine/TableViewCell.h"
#include "platform/engine/TableViewDataSource.h"
#include "platform/engine/TMXTiledMap.h"
#include "platform/engine/TextureCache.h"
#include "tests/support/SourcePaths.h"

using namespace engine;

namespace {

// Each channel is either 0 or 255, so pixels drawn unblended can be compared exactly. kNone is
// what a pixel reads after drawn() has cleared the target and nothing has covered it.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kYellow(255, 255, 0, 255);
const Color4B kNone(0, 0, 0, 0);

// Rows of cells: a coloured strip wider than the table, with its number as a label.
class Strips : public TableViewDataSource {
 public:
  bool hasFixedCellSize() override { return true; }
  // Six rows of 20 points make a content height of 120. The reference scene shows them through a
  // 70 x 50 view, so the 90 point strips are cut on the right as well as above and below.
  Size cellSizeForTable(TableView*) override { return Size(90, 20); }
  unsigned int numberOfCellsInTableView(TableView*) override { return 6; }
  TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) override {
    // A dequeued cell still holds the strip and label of the row it showed before. Its children
    // are therefore removed before the new ones go in, or the old number would stay under the new
    // one. With nothing to reuse, the null result leads to a fresh cell.
    TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = TableViewCell::create();
    cell->removeAllChildren();
    // The colours repeat every three rows: row 4 gives 4 % 3 = 1, the green strip, so neighbouring
    // rows always differ.
    const Color4B colours[] = {Color4B(200, 80, 80, 255), Color4B(80, 200, 80, 255), Color4B(80, 80, 200, 255)};
    cell->addChild(LayerColor::create(colours[idx % 3], 90, 20));
    LabelTTF* label = LabelTTF::create("row " + std::to_string(idx), "Arial", 10);
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(4, 4);
    cell->addChild(label);
    return cell;
  }
};

// Gives the drawing tests their three steps: write a small picture into the scratch folder, draw
// one node into an offscreen target, and measure or read the pixels. Pictures are written with row
// 0 at the top, while readPixel counts rows from the bottom, so a test that compares the two has
// to turn y round.
class DrawTest : public EngineTest {
 protected:
  // An 8 x 4 picture of four quadrants: red top left, green top right, blue bottom left and yellow
  // bottom right.
  std::string writeQuadrants(const std::string& name) {
    std::vector<unsigned char> rows;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 8; ++x) {
        // y counts from the top here, so y < 2 picks the two upper rows. For example x = 5, y = 1
        // is green and x = 5, y = 2 is yellow.
        Color4B c = y < 2 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kYellow);
        rows.insert(rows.end(), {c.r, c.g, c.b, c.a});
      }
    }
    return writePicture(name, rows, 8, 4);
  }

  std::string writePicture(const std::string& name, const std::vector<unsigned char>& rgba, int w, int h) {
    RefPtr<Image> image = RefPtr<Image>::adopt(new Image());
    // EXPECT is used and not ASSERT because the function returns a value, and a fatal gtest
    // assertion can stand only in a function returning void. A failed write is reported and the
    // test goes on with the path.
    EXPECT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), w, h));
    std::string path = scratch_ + "/" + name;
    EXPECT_TRUE(image->saveToPNG(path));
    return path;
  }

  // Draws a node alone into a cleared target of the size.
  RenderTexture* drawn(Node* node, int width, int height, bool missingArt = false) {
    RenderTexture* rt = RenderTexture::create(width, height);
    // The choice about missing art is made before the visit, since the nodes are drawn during
    // visit(). The clear to alpha 0 matters as much: inkBounds takes any alpha above 0 as ink, so
    // an opaque background would make the whole target count.
    rt->setDrawsMissingArt(missingArt);
    rt->beginWithClear(0, 0, 0, 0);
    node->visit();
    rt->end();
    return rt;
  }

  // The pixels with any alpha, as a bounding box [x0, x1) x [y0, y1); all -1 when there are none.
  static Rect inkBounds(RenderTexture* rt) {
    // -1 marks a bound not yet set. The lower bounds need the explicit test, because min with -1
    // would keep -1 for good; the upper ones simply grow. They store x + 1 and y + 1, so a single
    // pixel at (3, 5) gives x0 = 3, x1 = 4 and a width of 1.
    int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    for (int y = 0; y < rt->getPixelsHigh(); ++y) {
      for (int x = 0; x < rt->getPixelsWide(); ++x) {
        if (rt->readPixel(x, y).a == 0) continue;
        x0 = x0 < 0 ? x : std::min(x0, x);
        y0 = y0 < 0 ? y : std::min(y0, y);
        x1 = std::max(x1, x + 1);
        y1 = std::max(y1, y + 1);
      }
    }
    // The result for an empty picture has a width of -1, which no real box can have. Tests use
    // that width to say that nothing was drawn.
    if (x0 < 0) return Rect(-1, -1, -1, -1);
    return Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0));
  }
};

// ---- the reference scene ----

TEST_F(DrawTest, SmallSceneMatchesTheStoredPicture) {
  writeQuadrants("quadrants.png");
  Strips strips;
  Scene* scene = runScene();
  scene->addChild(LayerColor::create(Color4B(40, 70, 110, 255), 160, 120));

  Sprite* picture = Sprite::create("quadrants.png");
  // The 8 x 4 picture becomes 32 x 16, and the quarter turn makes it 16 wide and 32 high. About
  // (30, 60) it covers x from 22 to 38 and y from 44 to 76.
  picture->setScale(4);
  picture->setRotation(90);
  picture->setPosition(30, 60);
  scene->addChild(picture);

  LabelTTF* label = LabelTTF::create("Hello 42", "Arial", 10);
  label->setColor(Color3B(255, 230, 120));
  label->setPosition(110, 105);
  scene->addChild(label);

  TableView* table = TableView::create(&strips, Size(70, 50));
  table->setPosition(70, 20);
  // The rows are loaded before the offset is set. An offset of -65 shows content heights 65 to
  // 115, and since the cell borders lie at multiples of 20, both the 60 to 80 cell and the 100 to
  // 120 cell are cut.
  table->reloadData();
  table->setContentOffset(Point(0, -65));  // cells cut at the view's top and bottom
  scene->addChild(table);

  Sprite* missing = Sprite::create("no_art_here.png");
  missing->setPosition(24, 20);
  scene->addChild(missing);

  RenderTexture* rt = RenderTexture::create(160, 120);
  rt->setDrawsMissingArt(true);
  // The clear is opaque black, unlike the one in drawn(), so the picture has a defined background
  // colour to compare wherever no node draws.
  rt->beginWithClear(0, 0, 0, 1);
  scene->visit();
  rt->end();

  const std::string reference = std::string(FARM_SOURCE_DIR) + "/tests/engine/data/drawn_scene.png";
  // With this variable set, the run replaces the reference and skips, so nothing is compared. A
  // failed write fails the test before the skip is reached. Look at the new picture before keeping
  // it, because later runs take it as the truth.
  if (std::getenv("FARM_WRITE_DRAW_REFERENCE")) {
    ASSERT_TRUE(rt->saveToFile(reference));
    GTEST_SKIP() << "reference written to " << reference;
  }
  RefPtr<Image> expected = RefPtr<Image>::adopt(new Image());
  ASSERT_TRUE(expected->initWithImageFile(reference)) << reference;
  // The size is checked with ASSERT because the loops below read a fixed 160 x 120 area from the
  // reference.
  ASSERT_EQ(expected->getWidth(), 160);
  ASSERT_EQ(expected->getHeight(), 120);
  int differing = 0;
  std::string first;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 160; ++x) {
      unsigned char want[4];
      expected->pixelAt(x, y, want);
      // The image is read from the top and the target from the bottom, so image row 0 is matched
      // with target row 119.
      Color4B got = rt->readPixel(x, 119 - y);
      const int have[4] = {got.r, got.g, got.b, got.a};
      bool near = true;
      // A difference of up to 3 in a channel is let through: 40 against 43 passes, 40 against 44
      // counts the pixel as differing. The four channels are judged separately and not summed.
      for (int i = 0; i < 4; ++i) near = near && std::abs(have[i] - want[i]) <= 3;
      if (near) continue;
      // The post-increment makes the condition true for the first differing pixel alone, so the
      // message names one place however many pixels differ.
      if (differing++ == 0) first = std::to_string(x) + "," + std::to_string(y);
    }
  }
  // The picture is saved before the expectation that mentions it, and only after a mismatch. The
  // path is relative, so it lands in the working directory of the test run.
  if (differing > 0) rt->saveToFile("drawn_scene.actual.png");
  EXPECT_EQ(differing, 0) << "first at " << first << " (from the top); the drawing is in drawn_scene.actual.png";
}

// ---- transforms ----

TEST_F(DrawTest, SpriteTransformsMoveTheRightQuadrants) {
  writeQuadrants("quadrants.png");
  // The quadrant colours seen at the four corners of the drawn box, after the transform.
  const struct {
    const char* name;
    float rotation;
    bool flipX, flipY;
    float scaleX, scaleY;
    Color4B topLeft, topRight, bottomLeft, bottomRight;
  } cases[] = {
      {"plain", 0, false, false, 1, 1, kRed, kGreen, kBlue, kYellow},
      {"quarter turn clockwise", 90, false, false, 1, 1, kBlue, kRed, kYellow, kGreen},
      {"quarter turn back", -90, false, false, 1, 1, kGreen, kYellow, kRed, kBlue},
      {"half turn", 180, false, false, 1, 1, kYellow, kBlue, kGreen, kRed},
      {"flip x", 0, true, false, 1, 1, kGreen, kRed, kYellow, kBlue},
      {"flip y", 0, false, true, 1, 1, kBlue, kYellow, kRed, kGreen},
      {"negative scale x mirrors", 0, false, false, -1, 1, kGreen, kRed, kYellow, kBlue},
      {"stretched", 0, false, false, 2, 3, kRed, kGreen, kBlue, kYellow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite* sprite = Sprite::create("quadrants.png");
    sprite->setScale(2);
    // The factor 2 turns the 8 x 4 picture into 16 x 8, giving each quadrant 8 x 4 pixels. The
    // case's own factors come on top: -1 gives a scale of -2, which mirrors the picture without
    // changing its size.
    sprite->setScaleX(2 * c.scaleX);
    sprite->setScaleY(2 * c.scaleY);
    sprite->setRotation(c.rotation);
    sprite->setFlipX(c.flipX);
    sprite->setFlipY(c.flipY);
    sprite->setPosition(40, 40);  // the anchor (the centre) lands here
    RenderTexture* rt = drawn(sprite, 80, 80);
    Rect box = inkBounds(rt);
    // A quarter turn swaps the sides, so 16 x 8 becomes 8 x 16. The "stretched" case gives 16 * 2
    // by 8 * 3, which is 32 x 24. The absolute value is needed because a mirrored sprite still has
    // a positive width.
    Size expect = c.rotation == 0 || c.rotation == 180 ? Size(16 * std::abs(c.scaleX), 8 * c.scaleY)
                                                      : Size(8 * c.scaleY, 16 * std::abs(c.scaleX));
    EXPECT_EQ(box.size, expect);
    EXPECT_FLOAT_EQ(box.getMidX(), 40);
    EXPECT_FLOAT_EQ(box.getMidY(), 40);
    // The box's upper edges are exclusive, so one is taken off to land on the last inked pixel. A
    // plain sprite covers x from 32 to 48, and its right column is 47. The larger y is the top, as
    // readPixel counts upwards.
    int left = static_cast<int>(box.getMinX()), right = static_cast<int>(box.getMaxX()) - 1;
    int bottom = static_cast<int>(box.getMinY()), top = static_cast<int>(box.getMaxY()) - 1;
    EXPECT_EQ(rt->readPixel(left, top), c.topLeft);
    EXPECT_EQ(rt->readPixel(right, top), c.topRight);
    EXPECT_EQ(rt->readPixel(left, bottom), c.bottomLeft);
    EXPECT_EQ(rt->readPixel(right, bottom), c.bottomRight);
  }
}

TEST_F(DrawTest, ChildrenDrawInZOrderWithTheirParentsTransformColourAndOpacity) {
  Node* root = Node::create();
  root->setPosition(10, 0);
  root->setScale(2);
  // On the target the front layer covers x 10 to 20 and y 0 to 10, and the back one x 10 to 30 and
  // y 0 to 20. So (11, 1) lies in both and shows the order, while (25, 15) lies in the back layer
  // alone.
  LayerColor* front = LayerColor::create(Color4B(255, 0, 0, 255), 5, 5);
  LayerColor* back = LayerColor::create(Color4B(0, 0, 255, 255), 10, 10);
  root->addChild(front, 1);
  root->addChild(back, -1);  // added later, drawn first
  RenderTexture* rt = drawn(root, 40, 40);
  EXPECT_EQ(inkBounds(rt), Rect(10, 0, 20, 20));
  EXPECT_EQ(rt->readPixel(11, 1), kRed);
  EXPECT_EQ(rt->readPixel(25, 15), kBlue);

  // Half opacity blends over what is there; a cascading parent carries its opacity and colour down.
  front->setOpacity(128);
  // Red at 128 of 255 over opaque blue leaves 255 * 128 / 255 = 128 red and 255 * 127 / 255 = 127
  // blue.
  EXPECT_EQ(drawn(root, 40, 40)->readPixel(11, 1), Color4B(128, 0, 127, 255));
  root->setCascadeOpacityEnabled(true);
  root->setOpacity(0);
  EXPECT_EQ(inkBounds(drawn(root, 40, 40)).size.width, -1);
  // The opacity goes back to full first, or the colour checks would see an empty target. The
  // parent's colour then multiplies the children's: blue 255 * 128 / 255 = 128, while red meets 0
  // and turns black. That black is opaque and hides the back layer until the front one is made
  // invisible.
  root->setOpacity(255);
  root->setCascadeColorEnabled(true);
  root->setColor(Color3B(0, 0, 128));
  front->setOpacity(255);
  EXPECT_EQ(drawn(root, 40, 40)->readPixel(25, 15), Color4B(0, 0, 128, 255));
  EXPECT_EQ(drawn(root, 40, 40)->readPixel(11, 1), Color4B(0, 0, 0, 255));  // red times blue
  front->setVisible(false);
  EXPECT_EQ(drawn(root, 40, 40)->readPixel(11, 1), Color4B(0, 0, 128, 255));
}

TEST_F(DrawTest, ShapesOffTheTargetOrFlattenedDrawNothing) {
  // The cases hold the drawing to extreme numbers: 1e9 and 4e30 do not fit a 32-bit pixel
  // coordinate, and a scale of 0 leaves no area and no inverse transform. The "huge" layer would
  // cover part of the target by geometry, yet the rule tested here is that it draws nothing.
  const struct {
    const char* name;
    Point position;
    float scaleX, scaleY;
  } cases[] = {
      {"far to the left", Point(-1e6f, 5), 1, 1},
      {"far above", Point(5, 1e9f), 1, 1},
      {"flattened", Point(5, 5), 0, 1},
      {"huge", Point(5, 5), 1e30f, 1e30f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayerColor* layer = LayerColor::create(Color4B(255, 255, 255, 255), 4, 4);
    layer->setPosition(c.position);
    layer->setScaleX(c.scaleX);
    layer->setScaleY(c.scaleY);
    EXPECT_EQ(inkBounds(drawn(layer, 10, 10)).size.width, -1);
  }
}

// ---- clipping ----

TEST_F(DrawTest, ScrollViewsClipTheirContentToTheViewAndNestedClipsNarrow) {
  Node* root = Node::create();
  ScrollView* outer = ScrollView::create(Size(20, 20));
  outer->setPosition(5, 5);
  outer->setContainerSize(Size(100, 100));
  outer->setContentOffset(Point(0, 0));
  outer->getContainer()->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 100, 100));
  ScrollView* inner = ScrollView::create(Size(40, 4));
  // The outer view covers 5 to 25 on both axes. The inner one starts at (15, 7) on the target and
  // would reach x = 55 and y = 11, so what may show of it is x 15 to 25 and y 7 to 11. Row 11 is
  // the first one above it, and red again.
  inner->setPosition(10, 2);  // reaches past the outer view on the right
  inner->setContainerSize(Size(100, 100));
  inner->setContentOffset(Point(0, 0));
  inner->getContainer()->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 100, 100));
  outer->getContainer()->addChild(inner);
  root->addChild(outer);
  // This layer lies outside the outer view, at x and y from 0 to 2. It would vanish if a view left
  // its clip in force after drawing its content.
  root->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 2, 2));  // after the views: not clipped

  RenderTexture* rt = drawn(root, 60, 60);
  EXPECT_EQ(inkBounds(rt), Rect(0, 0, 25, 25));
  EXPECT_EQ(rt->readPixel(26, 10), kNone);
  EXPECT_EQ(rt->readPixel(24, 24), kRed);
  EXPECT_EQ(rt->readPixel(24, 8), kGreen);  // the inner view, cut at the outer's right edge
  EXPECT_EQ(rt->readPixel(15, 11), kRed);   // above the inner view's 4 points
  EXPECT_EQ(rt->readPixel(1, 1), kBlue);

  // Without clips, the 100 point contents run past the 60 pixel target on the right and at the
  // top, and the blue layer supplies the corner at the origin, so the ink spans the whole target.
  outer->setClippingToBounds(false);
  inner->setClippingToBounds(false);
  EXPECT_EQ(inkBounds(drawn(root, 60, 60)), Rect(0, 0, 60, 60));
}

// ---- nine slices ----

TEST_F(DrawTest, NineSliceCornersKeepTheirSizeWhileTheMiddleStretches) {
  // 3 x 3: a distinct colour in each corner, grey edges and a white middle.
  const Color4B corner[4] = {kRed, kGreen, kBlue, kYellow};  // top left, top right, bottom left, bottom right
  const Color4B grey(128, 128, 128, 255), white(255, 255, 255, 255);
  std::vector<unsigned char> rgba;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      // The middle and the edges are sorted out first, so x and y are 0 or 2 when the corner index
      // is worked out. Halving maps them to 0 or 1: x = 0, y = 2 gives 1 * 2 + 0 = 2, the blue
      // corner.
      Color4B c = x == 1 && y == 1 ? white : (x == 1 || y == 1) ? grey : corner[(y / 2) * 2 + x / 2];
      rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    }
  }
  writePicture("nine.png", rgba, 3, 3);
  // The same picture as a sheet stores it turned a quarter clockwise: stored (2 - y, x) is (x, y).
  std::vector<unsigned char> turned(rgba.size());
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      // The red pixel at (0, 0) goes to column 2 of row 0, the top right, as a clockwise quarter
      // turn requires. The bytes of a pixel move together through i.
      for (int i = 0; i < 4; ++i) turned[static_cast<size_t>((x * 3 + (2 - y)) * 4 + i)] = rgba[static_cast<size_t>((y * 3 + x) * 4 + i)];
    }
  }
  writePicture("nine_turned.png", turned, 3, 3);
  // The file has to be written before this load. The argument true says the stored picture is
  // turned, so the drawing must turn it back and show the same corners as nine.png.
  SpriteFrame* turnedFrame = SpriteFrame::createWithTexture(TextureCache::getInstance()->addImage("nine_turned.png"),
                                                            Rect(0, 0, 3, 3), true, Point(0, 0), Size(3, 3));
  const struct {
    const char* name;
    Size size;
    Rect insets;
    bool fromTurnedFrame;
    int cornerPixels;
  } cases[] = {
      {"thirds by default", Size(30, 12), Rect(), false, 1},
      {"explicit insets", Size(30, 12), Rect(1, 1, 1, 1), false, 1},
      {"from a turned frame", Size(30, 12), Rect(), true, 1},
      {"smaller than the corners", Size(1, 1), Rect(), false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scale9Sprite* nine = c.fromTurnedFrame ? Scale9Sprite::createWithSpriteFrame(turnedFrame)
                                           : Scale9Sprite::create(c.insets, "nine.png");
    nine->setAnchorPoint(Point(0, 0));
    nine->setPreferredSize(c.size);
    RenderTexture* rt = drawn(nine, 40, 20);
    EXPECT_EQ(inkBounds(rt).size, c.size);
    // A 1 x 1 target size has no room for two corners side by side, so just the drawn size is
    // checked there and not which colour wins.
    if (c.cornerPixels == 0) continue;
    int w = static_cast<int>(c.size.width), h = static_cast<int>(c.size.height);
    EXPECT_EQ(rt->readPixel(0, h - 1), kRed);
    EXPECT_EQ(rt->readPixel(w - 1, h - 1), kGreen);
    EXPECT_EQ(rt->readPixel(0, 0), kBlue);
    EXPECT_EQ(rt->readPixel(w - 1, 0), kYellow);
    // These reads sit right beside the corners. Scaling the whole picture to 30 x 12 would make
    // each corner 10 x 4 and colour (1, 0) blue; with slices the corner stays one pixel and the
    // grey edge begins at once. In the same way (1, 1) is already the white middle.
    EXPECT_EQ(rt->readPixel(1, 0), grey);
    EXPECT_EQ(rt->readPixel(w - 2, h - 1), grey);
    EXPECT_EQ(rt->readPixel(w / 2, h / 2), white);
    EXPECT_EQ(rt->readPixel(1, 1), white);
  }
}

// ---- progress timers ----

TEST_F(DrawTest, ProgressTimersShowTheirShareOfThePicture) {
  const unsigned char white[4 * 16] = {
      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
  };
  writePicture("white.png", std::vector<unsigned char>(white, white + sizeof white), 4, 4);
  const struct {
    const char* name;
    ProgressTimerType type;
    // For a bar, the midpoint is where growth starts and the rate picks the axis that grows.
    // Midpoint (0.5, 1) with rate (0, 1) at 25 percent shows the top 5 of 20 rows, y 15 to 20. The
    // radial cases start at twelve o'clock and go clockwise, so a quarter is the upper right and,
    // reversed, the upper left.
    Point midpoint, rate;
    bool reverse;
    float percentage;
    Rect ink;  // in a 20 x 20 target, the picture scaled to fill it
  } cases[] = {
      {"bar from the left", ProgressTimerType::kBar, Point(0, 0.5f), Point(1, 0), false, 50, Rect(0, 0, 10, 20)},
      {"bar from the top", ProgressTimerType::kBar, Point(0.5f, 1), Point(0, 1), false, 25, Rect(0, 15, 20, 5)},
      {"bar full", ProgressTimerType::kBar, Point(0, 0), Point(1, 0), false, 100, Rect(0, 0, 20, 20)},
      {"bar empty", ProgressTimerType::kBar, Point(0, 0), Point(1, 0), false, 0, Rect(-1, -1, -1, -1)},
      {"radial quarter", ProgressTimerType::kRadial, Point(0.5f, 0.5f), Point(1, 1), false, 25, Rect(10, 10, 10, 10)},
      {"radial quarter reversed", ProgressTimerType::kRadial, Point(0.5f, 0.5f), Point(1, 1), true, 25, Rect(0, 10, 10, 10)},
      {"radial half", ProgressTimerType::kRadial, Point(0.5f, 0.5f), Point(1, 1), false, 50, Rect(10, 0, 10, 20)},
      {"radial empty", ProgressTimerType::kRadial, Point(0.5f, 0.5f), Point(1, 1), false, 0, Rect(-1, -1, -1, -1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("white.png"));
    timer->setType(c.type);
    timer->setMidpoint(c.midpoint);
    timer->setBarChangeRate(c.rate);
    timer->setReverseProgress(c.reverse);
    timer->setPercentage(c.percentage);
    // With the anchor at the lower left and a scale of 5, the 4 x 4 picture fills the 20 x 20
    // target exactly, so the expected boxes can be read as shares of 20.
    timer->setAnchorPoint(Point(0, 0));
    timer->setScale(5);
    EXPECT_EQ(inkBounds(drawn(timer, 20, 20)), c.ink);
  }
}

// ---- labels ----

TEST_F(DrawTest, LabelsDrawLegibleGlyphsInsideTheirContentByAlignment) {
  // "I" at size 10: one glyph pixel a point; its stem is the middle column, rows 1 to 5.
  LabelTTF* one = LabelTTF::create("I", "Arial", 10);
  one->setAnchorPoint(Point(0, 0));
  RenderTexture* rt = drawn(one, 6, 12);
  // The ink is three columns wide, yet the read at (1, 5) beside the stem is empty: the wider rows
  // are at the glyph's ends. Checking both pixels tells a legible letter from a filled block.
  EXPECT_EQ(inkBounds(rt), Rect(1, 2, 3, 7));
  EXPECT_EQ(rt->readPixel(2, 5), Color4B(255, 255, 255, 255));
  EXPECT_EQ(rt->readPixel(1, 5), kNone);

  const struct {
    const char* name;
    TextAlignment h;
    VerticalTextAlignment v;
    // "HH" takes two cells of 6, so its left edge is 0, (46 - 12) / 2 = 17 or 46 - 12 = 34. The
    // line is 12 high with its ink ending at 9, so the top edge is 28 + 9 = 37, 14 + 9 = 23 or 9.
    float inkMinX, inkMaxY;
  } cases[] = {
      {"left top", TextAlignment::kLeft, VerticalTextAlignment::kTop, 0, 37},
      {"centre centre", TextAlignment::kCenter, VerticalTextAlignment::kCenter, 17, 23},
      {"right bottom", TextAlignment::kRight, VerticalTextAlignment::kBottom, 34, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LabelTTF* label = LabelTTF::create("HH", "Arial", 10, Size(46, 40), c.h, c.v);
    label->setAnchorPoint(Point(0, 0));
    Rect ink = inkBounds(drawn(label, 50, 50));
    EXPECT_FLOAT_EQ(ink.getMinX(), c.inkMinX);
    EXPECT_FLOAT_EQ(ink.getMaxY(), c.inkMaxY);
    EXPECT_FLOAT_EQ(ink.size.width, 11);  // two glyphs of five with a cell's gap
  }

  // Wrapped at the metric's width: three cells a line, so "abcdef" takes two lines.
  LabelTTF* wrapped = LabelTTF::create("abcdef", "Arial", 10, Size(18, 0), TextAlignment::kLeft);
  wrapped->setAnchorPoint(Point(0, 0));
  // The height of 0 leaves it to the text: 18 / 6 = 3 cells a line, two lines of 12, 24 in all.
  // This is an ASSERT since the ink checks below rely on that layout.
  ASSERT_EQ(wrapped->getContentSize(), Size(18, 24));
  Rect ink = inkBounds(drawn(wrapped, 30, 30));
  EXPECT_LE(ink.getMaxX(), 18);
  EXPECT_LT(ink.getMinY(), 12);  // ink on the second line

  // Colour: the fill colour tinted by the node's colour; the stroke goes around the glyphs.
  LabelTTF* tinted = LabelTTF::create("I", "Arial", 10);
  tinted->setAnchorPoint(Point(0, 0));
  tinted->setPosition(2, 2);
  tinted->setFontFillColor(Color3B(255, 255, 0));
  tinted->setColor(Color3B(255, 0, 255));
  tinted->enableStroke(Color3B(0, 0, 255), 1);
  RenderTexture* coloured = drawn(tinted, 12, 16);
  // Fill (255, 255, 0) times the node's colour (255, 0, 255) leaves (255, 0, 0). The label's
  // offset of 2 puts the stem at x = 4, and x = 3 beside it belongs to the stroke. The stroke's
  // blue stays whole under this tint, so its pixel is the same whether or not the tint reaches it.
  EXPECT_EQ(coloured->readPixel(4, 7), Color4B(255, 0, 0, 255));
  EXPECT_EQ(coloured->readPixel(3, 7), Color4B(0, 0, 255, 255));
}

TEST_F(DrawTest, TextDecodesToOneGlyphPerCodePointOfTheSizeMetric) {
  const struct {
    const char* name;
    // The cases fix how broken input decodes: a bad lead byte and a cut sequence each give one
    // U+FFFD and keep the following x, while a stray continuation byte disappears. The literal
    // "a\x80" "b" is in two parts because a hex escape would otherwise take the b as another
    // digit.
    std::string text;
    std::vector<uint32_t> codePoints;
  } cases[] = {
      {"ascii", "Ab 1", {'A', 'b', ' ', '1'}},
      {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", {0xE9, 0x20AC}},
      {"four bytes", "\xF0\x9F\x8C\xBD", {0x1F33D}},
      {"bad lead byte", "\xFFx", {0xFFFD, 'x'}},
      {"cut sequence", "\xE2\x82x", {0xFFFD, 'x'}},
      {"stray continuation", "a\x80" "b", {'a', 'b'}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> got = BitmapFont::decodeUtf8(c.text);
    EXPECT_EQ(got, c.codePoints);
    // The label measures text by its own count of code points, and the font draws one glyph for
    // each that it decodes. If the two disagreed, the measured width would not fit the drawn text.
    EXPECT_EQ(got.size(), LabelTTF::codePoints(c.text));
  }
  // Every printable character has a glyph of its own, and none is the box of unknown ones.
  auto glyph = [](uint32_t cp) {
    std::string rows;
    // The rows are joined into one string so that whole glyphs can be compared at once. The added
    // 1 shifts every row alike and does not affect equality.
    for (int r = 0; r < BitmapFont::kRows; ++r) rows += static_cast<char>(BitmapFont::glyphRow(cp, r) + 1);
    return rows;
  };
  std::vector<std::string> seen;
  for (uint32_t cp = '!'; cp <= '~'; ++cp) {
    std::string g = glyph(cp);
    EXPECT_NE(g, glyph(0x20AC)) << static_cast<char>(cp);
    // Comparing with the glyphs seen so far covers each pair once. The euro sign, U+20AC, stands
    // for a character the font has no glyph for.
    for (const std::string& other : seen) EXPECT_NE(g, other) << static_cast<char>(cp);
    seen.push_back(g);
  }
}

// ---- missing art ----

TEST_F(DrawTest, MissingArtIsABoxColouredByItsNameOnlyInFrames) {
  Sprite* sized = Sprite::create("missing_a.png");
  sized->setContentSize(Size(10, 6));
  sized->setAnchorPoint(Point(0, 0));
  sized->setPosition(2, 2);
  // Plain render textures see through it, as the pixel read-back always has.
  EXPECT_EQ(inkBounds(drawn(sized, 40, 40)).size.width, -1);

  RenderTexture* rt = drawn(sized, 40, 40, true);
  EXPECT_EQ(inkBounds(rt), Rect(2, 2, 10, 6));
  Color3B fill = RenderTexture::missingArtColor("missing_a.png");
  EXPECT_EQ(rt->readPixel(5, 5), Color4B(fill.r, fill.g, fill.b, 255));
  // The box spans x 2 to 12, so column 2 is its left edge and (5, 5) is inside. The outline is a
  // third of the fill by integer division: a channel of 200 would give 66.
  EXPECT_EQ(rt->readPixel(2, 5), Color4B(fill.r / 3, fill.g / 3, fill.b / 3, 255));  // the outline
  EXPECT_NE(RenderTexture::missingArtColor("missing_b.png"), fill);

  // Without a size, the box is kMissingArtSize points about the anchor.
  Sprite* empty = Sprite::createWithSpriteFrameName("missing_frame");
  empty->setPosition(20, 20);
  // The default box is 32 points wide and centred, so it starts at 20 - 16 = 4. The nine slice
  // below has a size of its own, and its 8 points start at 20 - 4 = 16.
  EXPECT_EQ(inkBounds(drawn(empty, 40, 40, true)), Rect(4, 4, 32, 32));
  Scale9Sprite* nine = Scale9Sprite::create("missing_nine.png");
  nine->setPreferredSize(Size(8, 8));
  nine->setPosition(20, 20);
  EXPECT_EQ(inkBounds(drawn(nine, 40, 40, true)), Rect(16, 16, 8, 8));
}

// ---- particles ----

TEST_F(DrawTest, ParticlesDrawAsTheirTextureAtTheEmitterUntilTheyFinish) {
  const std::vector<unsigned char> white(4 * 4 * 4, 255);
  writePicture("dot.png", white, 4, 4);
  Scene* scene = runScene();
  ParticleSystem* p = ParticleSystem::createWithTotalParticles(10);
  p->setTexture(TextureCache::getInstance()->addImage("dot.png"));
  p->setStartSize(6);
  p->setStartColor(Color4F(1, 0, 0, 1));
  p->setLife(0.5f);
  p->setEmissionRate(10);
  p->setDuration(1);
  p->setPosition(10, 10);
  scene->addChild(p);
  // The test steps no frame before this drawing. The 4 x 4 dot is drawn at the start size of 6
  // about (10, 10), which gives 7 to 13 on both axes.
  RenderTexture* rt = drawn(scene, 20, 20);
  EXPECT_EQ(inkBounds(rt), Rect(7, 7, 6, 6));
  EXPECT_EQ(rt->readPixel(10, 10), kRed);
  // Emission lasts 1 s and a particle lives 0.5 s, so the last one is gone by about 1.5 s. The 120
  // frames of 16 ms make 1.92 s, which leaves some room.
  frames(120, 16);
  ASSERT_TRUE(p->isFinished());
  EXPECT_EQ(inkBounds(drawn(scene, 20, 20)).size.width, -1);
}

// ---- tile maps ----

TEST_F(DrawTest, TileLayersDrawEachTileFromItsTilesetPicture) {
  // Tiles of 2 x 2 pixels: a red, a green and, in a second set, a blue one.
  std::vector<unsigned char> rg, b;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) rg.insert(rg.end(), {static_cast<unsigned char>(x < 2 ? 255 : 0), static_cast<unsigned char>(x < 2 ? 0 : 255), 0, 255});
  }
  for (int i = 0; i < 4; ++i) b.insert(b.end(), {0, 0, 255, 255});
  writePicture("rg.png", rg, 4, 2);
  writePicture("b.png", b, 2, 2);
  // Ids 1 and 2 come from the first set and 3 from the second. 2147483650 is 2^31 + 2: the top bit
  // is the TMX flag for a horizontal flip and the rest is tile 2. If the flag were not taken off,
  // the id would match no picture.
  const std::string tmx = R"(<map orientation="orthogonal" width="3" height="2" tilewidth="2" tileheight="2">
  <tileset firstgid="1" tilewidth="2" tileheight="2"><image source="rg.png"/></tileset>
  <tileset firstgid="3" tilewidth="2" tileheight="2"><image source="b.png"/></tileset>
  <layer name="ground" width="3" height="2"><data encoding="csv">1,2,3,0,2147483650,9</data></layer>
</map>)";
  TMXTiledMap* map = TMXTiledMap::createWithXML(tmx, "map.tmx");
  ASSERT_NE(map, nullptr);
  RenderTexture* rt = drawn(map, 6, 4);
  // Row 0 of the map is the top; id 0 leaves a hole, an id past the pictures draws nothing.
  EXPECT_EQ(rt->readPixel(0, 3), kRed);
  EXPECT_EQ(rt->readPixel(2, 3), kGreen);
  EXPECT_EQ(rt->readPixel(4, 3), kBlue);
  EXPECT_EQ(rt->readPixel(0, 1), kNone);
  EXPECT_EQ(rt->readPixel(2, 1), kGreen);  // flipped horizontally, still green
  EXPECT_EQ(rt->readPixel(4, 1), kNone);

  // A tileset picture that is missing: boxes in frames only.
  const std::string lost = R"(<map orientation="orthogonal" width="1" height="1" tilewidth="4" tileheight="4">
  <tileset firstgid="1" tilewidth="4" tileheight="4"><image source="gone.png"/></tileset>
  <layer name="ground" width="1" height="1"><data encoding="csv">1</data></layer>
</map>)";
  TMXTiledMap* bare = TMXTiledMap::createWithXML(lost, "lost.tmx");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(inkBounds(drawn(bare, 8, 8)).size.width, -1);
  EXPECT_EQ(inkBounds(drawn(bare, 8, 8, true)), Rect(0, 0, 4, 4));
}

// ---- frames of the screen ----

TEST(FrameCaptureTest, FramesShowTheDesignSpaceScaledToTheScreen) {
  // The scene is laid out in a design space of 960 x 640 and shown at half size on this screen.
  // The red layer begins at design x = 480, so column 239 is still black and column 240 is red.
  testsupport::HeadlessApp app(Size(480, 320));
  Scene* scene = app.runScene();
  LayerColor* right = LayerColor::create(Color4B(255, 0, 0, 255), 480, 640);
  right->setPosition(480, 0);
  scene->addChild(right);
  Sprite* missing = Sprite::create("art_we_do_not_have.png");
  missing->setPosition(100, 100);
  scene->addChild(missing);

  RefPtr<RenderTexture> frame = RefPtr<RenderTexture>::adopt(FrameCapture::newFrame());
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->getPixelsWide(), 480);
  EXPECT_EQ(frame->getPixelsHigh(), 320);
  EXPECT_EQ(frame->readPixel(239, 160), Color4B(0, 0, 0, 255));
  EXPECT_EQ(frame->readPixel(240, 160), kRed);
  EXPECT_EQ(frame->readPixel(50, 50).a, 255);
  EXPECT_NE(frame->readPixel(50, 50), Color4B(0, 0, 0, 255));  // the missing picture's box

  // A layout's missing picture gets a box coloured by the picture's name too.
  testsupport::LayoutBuilder("Node")
      .member("lost_", "Sprite")
      .property("frame", "\"lost_picture.png\"")
      .property("position", "[800, 100]")
      .write(app.folder(), "Lost.ccbi");
  RefPtr<LayoutReader> reader = RefPtr<LayoutReader>::adopt(new LayoutReader(NodeLoaderLibrary::getInstance()));
  Node* layout = reader->readNodeGraphFromFile("Lost.ccbi", nullptr);
  ASSERT_NE(layout, nullptr);
  scene->addChild(layout);
  Color3B lost = RenderTexture::missingArtColor("lost_picture.png");
  RefPtr<RenderTexture> withLayout = RefPtr<RenderTexture>::adopt(FrameCapture::newFrame());
  EXPECT_EQ(withLayout->readPixel(400, 50), Color4B(lost.r, lost.g, lost.b, 255));

  std::string path = app.saveFrame("frame.png");
  ASSERT_FALSE(path.empty());
  RefPtr<Image> png = RefPtr<Image>::adopt(new Image());
  ASSERT_TRUE(png->initWithImageFile(path));
  EXPECT_EQ(png->getWidth(), 480);
  unsigned char px[4];
  // Row 0 of the saved image is the top, so this reads the top right corner, inside the red half.
  // A path in a folder that does not exist gives an empty string as the sign of failure.
  png->pixelAt(479, 0, px);
  EXPECT_EQ(Color4B(px[0], px[1], px[2], px[3]), kRed);
  EXPECT_TRUE(app.saveFrame("/no/such/folder/frame.png").empty());
}

TEST_F(DrawTest, NoFrameWithoutARunningScene) {
  // No scene is run in this test. The two calls then answer with null and false instead of an
  // empty picture, and the log gives the reason.
  EXPECT_EQ(FrameCapture::newFrame(), nullptr);
  EXPECT_FALSE(FrameCapture::saveFrame(scratch_ + "/frame.png"));
  EXPECT_TRUE(os::testing::logContains("no scene runs"));
}

}  // namespace
