// Images and textures: PNG decoding, the caches, missing art, sprite frames from sheets, and
// reading back the pixel of a sprite drawn into a 1 x 1 render texture.
#include <gtest/gtest.h>

#include <zlib.h>

#include <fstream>

#include "EngineFixture.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

using namespace engine;

namespace {

// Several tests write a small PNG into the scratch folder, load it through the engine and check
// the pixels or objects that come back. writePicture makes the known input, and pixelUnder draws a
// sprite into a one-pixel target to read a chosen point, so sprite and sheet tests can compare
// exact colours. Other cases use damaged bytes or names with no file behind them and expect false,
// null or a placeholder. The chunk helpers assemble PNG bytes by hand, which lets a header claim a
// size its data does not have.
class ImageTest : public EngineTest {
 protected:
  // A 4 x 2 picture: top row red, green, blue, transparent white; bottom row opaque black.
  std::string writePicture(const std::string& name) {
    const unsigned char rows[] = {
        255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0,
        0,   0, 0, 255, 0, 0,   0, 255, 0, 0, 0,   255, 0,   0,   0,   255,
    };
    RefPtr<Image> image = RefPtr<Image>::adopt(new Image());
    // The array is 32 bytes: 2 rows of 4 pixels at 4 bytes each.
    EXPECT_TRUE(image->initWithRawData(rows, sizeof rows, 4, 2));
    std::string path = scratch_ + "/" + name;
    EXPECT_TRUE(image->saveToPNG(path));
    return path;
  }

  // The rendered hit test of the farm: the sprite's pixel at a node-space point.
  Color4B pixelUnder(Sprite* sprite, const Point& local) {
    RenderTexture* rt = RenderTexture::create(1, 1);
    // Clearing to transparent zeros means a point the sprite does not cover, or a hidden sprite,
    // reads back as all zeros.
    rt->beginWithClear(0, 0, 0, 0);
    Point savedPosition = sprite->getPosition();
    Point savedAnchor = sprite->getAnchorPoint();
    // With the anchor at zero the position is the sprite's lower left corner, so a shift by minus
    // local brings the wanted point to the target's origin. For (2, 1) the sprite goes to (-2, -1)
    // and its blue pixel fills the target.
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setPosition(Point(-local.x, -local.y));
    sprite->visit();
    // The sprite is put back as the caller had it; the pixel is already drawn, so this does not
    // affect the reading.
    sprite->setAnchorPoint(savedAnchor);
    sprite->setPosition(savedPosition);
    Color4B c = rt->readPixel(0, 0);
    rt->end();
    return c;
  }
};

TEST_F(ImageTest, PngDecodesToRgbaRowsFromTheTopWithAlphaMultipliedIn) {
  std::string path = writePicture("pic.png");
  RefPtr<Image> image = RefPtr<Image>::adopt(new Image());
  ASSERT_TRUE(image->initWithImageFile(path));
  EXPECT_EQ(image->getWidth(), 4);
  EXPECT_EQ(image->getHeight(), 2);
  EXPECT_TRUE(image->hasAlpha());
  unsigned char px[4];
  image->pixelAt(1, 0, px);
  EXPECT_EQ(Color4B(px[0], px[1], px[2], px[3]), Color4B(0, 255, 0, 255));
  image->pixelAt(3, 0, px);
  EXPECT_EQ(Color4B(px[0], px[1], px[2], px[3]), Color4B(0, 0, 0, 0));  // transparent white reads as zeros
  image->pixelAt(0, 1, px);
  EXPECT_EQ(Color4B(px[0], px[1], px[2], px[3]), Color4B(0, 0, 0, 255));

  unsigned char junk[] = "not a png at all";
  // The image already holds a good picture from above; bad bytes must still give false.
  EXPECT_FALSE(image->initWithImageData(junk, sizeof junk));
}

TEST_F(ImageTest, TextureCacheSharesTexturesAndReturnsNoneForMissingFiles) {
  writePicture("pic.png");
  TextureCache* cache = TextureCache::getInstance();
  Texture2D* t = cache->addImage("pic.png");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(cache->addImage("pic.png"), t);
  EXPECT_EQ(t->getPixelsWide(), 4);
  EXPECT_EQ(t->getContentSize(), Size(4, 2));
  director_->setContentScaleFactor(2);
  // The size in points is the pixel size divided by the current scale factor, taken at the time of
  // the call: 4 x 2 at factor 2 is 2 x 1, from a texture loaded before the factor changed.
  EXPECT_EQ(t->getContentSize(), Size(2, 1));
  director_->setContentScaleFactor(1);
  EXPECT_EQ(cache->addImage("nope.png"), nullptr);
}

TEST_F(ImageTest, SpritePixelReadBackAtAPoint) {
  writePicture("pic.png");
  Sprite* sprite = Sprite::create("pic.png");
  ASSERT_FALSE(sprite->isPlaceholder());
  // A position away from the origin lets the later check show that pixelUnder restores it.
  sprite->setPosition(200, 300);
  // The target pixel covers the node-space square from the point; y is up, so the picture's top
  // row is at y 1..2.
  EXPECT_EQ(pixelUnder(sprite, Point(0, 1)), Color4B(255, 0, 0, 255));
  EXPECT_EQ(pixelUnder(sprite, Point(2, 1)), Color4B(0, 0, 255, 255));
  EXPECT_EQ(pixelUnder(sprite, Point(3, 1)), Color4B(0, 0, 0, 0));
  EXPECT_EQ(pixelUnder(sprite, Point(1, 0)), Color4B(0, 0, 0, 255));
  EXPECT_EQ(pixelUnder(sprite, Point(9, 9)), Color4B(0, 0, 0, 0));  // outside
  EXPECT_EQ(sprite->getPosition(), Point(200, 300));

  sprite->setFlipX(true);
  // Flipping maps column x to 3 - x, so the red of column 0 now shows at column 3.
  EXPECT_EQ(pixelUnder(sprite, Point(3, 1)), Color4B(255, 0, 0, 255));
  sprite->setFlipX(false);
  sprite->setOpacity(0);
  EXPECT_EQ(pixelUnder(sprite, Point(0, 1)).a, 0);
  // Full opacity comes back first, so that the zero alpha below can only come from the sprite
  // being hidden.
  sprite->setOpacity(255);
  sprite->setVisible(false);
  EXPECT_EQ(pixelUnder(sprite, Point(0, 1)).a, 0);
}

TEST_F(ImageTest, ColourLayerAndChildrenDrawIntoTheRenderTexture) {
  RenderTexture* rt = RenderTexture::create(2, 1);
  LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 255), 1, 1);
  // The clear colour is given in fractions of 1 while readPixel gives bytes, so this red reads as
  // 255. The layer covers only the left pixel; the right one must keep the clear colour.
  rt->beginWithClear(1, 0, 0, 1);
  layer->visit();
  rt->end();
  EXPECT_EQ(rt->readPixel(0, 0), Color4B(0, 0, 255, 255));
  EXPECT_EQ(rt->readPixel(1, 0), Color4B(255, 0, 0, 255));
}

// PNG stores its numbers with the highest byte first; each cast keeps the low 8 bits of the
// shifted value. 20000 is 0x4E20 and becomes 00 00 4E 20.
std::string be32(uint32_t v) {
  return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
}

// A PNG chunk: length, type and data, CRC.
std::string pngChunk(const char* type, const std::string& data) {
  // The CRC covers type and data but not the length, and the length counts the data alone. For the
  // 13 data bytes of IHDR, body is 17 bytes long and the length field says 13.
  std::string body = std::string(type, 4) + data;
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  return be32(static_cast<uint32_t>(data.size())) + body + be32(static_cast<uint32_t>(crc));
}

// The first two cases have an intact header and must fail on size; 100000 x 1 has few pixels, so
// the limit has to apply to a side and not to the area. The third has an acceptable size and can
// fail only because it is cut.
TEST_F(ImageTest, HugeOrTruncatedPngIsRefusedWithoutDecoding) {
  const struct {
    uint32_t width, height;
    bool truncated;
    const char* logged;
  } cases[] = {
      {20000, 20000, false, "20000x20000 is larger than 8192 pixels a side"},
      {100000, 1, false, "100000x1 is larger than"},
      {4, 2, true, "cannot decode"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    // Without this, a message from an earlier round could satisfy the log check of a later one.
    os::testing::clearLog();
    std::string png = "\x89PNG\r\n\x1a\n";
    // The explicit length 5 is needed because the literal holds zero bytes; without it the string
    // would stop at the first of them.
    png += pngChunk("IHDR", be32(c.width) + be32(c.height) + std::string("\x08\x06\x00\x00\x00", 5));
    // A few rows of zeros, cut short.
    std::string rows(4096, '\0');
    // The buffer starts at the largest size compress may need, and compress then writes the real
    // length back into size. Halving that value cuts the stream itself and not just the spare
    // room.
    uLongf size = compressBound(rows.size());
    std::string z(size, '\0');
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(&z[0]), &size, reinterpret_cast<const Bytef*>(rows.data()), rows.size()), Z_OK);
    z.resize(size / 2);
    png += pngChunk("IDAT", z);
    // The signature takes 8 bytes, length and type 8 more, and the header data ends at 29, so 30
    // leaves width and height whole but only one byte of the CRC.
    if (c.truncated) png.resize(30);  // inside the header chunk
    else png += pngChunk("IEND", "");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(scratch_ + "/cut.png", std::ios::binary) << png;
    RefPtr<Image> image = RefPtr<Image>::adopt(new Image());
    EXPECT_FALSE(image->initWithImageFile("cut.png"));
    // A refused picture must leave no pixel data behind in the image.
    EXPECT_EQ(image->getDataLen(), 0u);
    EXPECT_TRUE(os::testing::logContains(c.logged)) << os::testing::logText();
  }
}

TEST_F(ImageTest, MissingArtGivesAPlaceholderAndOneLogLine) {
  Sprite* first = Sprite::create("no_such_picture.png");
  Sprite* second = Sprite::create("no_such_picture.png");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isPlaceholder());
  EXPECT_EQ(first->getContentSize(), Size(0, 0));
  EXPECT_TRUE(second->isPlaceholder());
  EXPECT_NE(first->getTexture(), nullptr);
  // Counted before initWithFile tries the same name again, so the single line covers just the two
  // create calls.
  int lines = 0;
  for (const auto& l : os::testing::logLines()) {
    if (l.text.find("no_such_picture.png") != std::string::npos) ++lines;
  }
  EXPECT_EQ(lines, 1);
  Sprite* frame = Sprite::createWithSpriteFrameName("no_such_frame.png");
  EXPECT_TRUE(frame->isPlaceholder());
  // The init operations report the failure instead.
  RefPtr<Sprite> raw = RefPtr<Sprite>::adopt(new Sprite());
  EXPECT_FALSE(raw->initWithFile("no_such_picture.png"));
  EXPECT_FALSE(raw->initWithTexture(nullptr));
}

TEST_F(ImageTest, SpriteFramesFromASheetWithAliases) {
  // The picture is written first because the sheet names it as its texture.
  writePicture("sheet.png");
  std::ofstream(scratch_ + "/sheet.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>left.png</key><dict>
      <key>aliases</key><array><string>other_name.png</string></array>
      <key>spriteOffset</key><string>{0,0}</string>
      <key>spriteSize</key><string>{2,2}</string>
      <key>spriteSourceSize</key><string>{2,2}</string>
      <key>textureRect</key><string>{{0,0},{2,2}}</string>
      <key>textureRotated</key><false/>
    </dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>3</integer><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)";
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  cache->addSpriteFramesWithFile("sheet.plist");
  SpriteFrame* left = cache->spriteFrameByName("left.png");
  ASSERT_NE(left, nullptr);
  // Comparing pointers shows that the alias leads to the same frame object, not to an equal copy.
  EXPECT_EQ(cache->spriteFrameByName("other_name.png"), left);
  EXPECT_EQ(left->getRect(), Rect(0, 0, 2, 2));
  EXPECT_EQ(cache->spriteFrameByName("nothing.png"), nullptr);

  Sprite* s = Sprite::createWithSpriteFrameName("other_name.png");
  EXPECT_FALSE(s->isPlaceholder());
  // The frame's rect counts from the picture's top left and takes columns 0 and 1 of both rows. In
  // the sprite y is up, so (1, 1) is the second pixel of the top row, green.
  EXPECT_EQ(pixelUnder(s, Point(1, 1)), Color4B(0, 255, 0, 255));

  // A plain picture can also be added as a frame, with a rect that spans all of its 4 x 2 pixels.
  SpriteFrame* whole = cache->addSpriteFrameFromFile("sheet.png");
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->getRect(), Rect(0, 0, 4, 2));
  cache->removeSpriteFramesFromFile("sheet.plist");
  EXPECT_EQ(cache->spriteFrameByName("left.png"), nullptr);
}

}  // namespace
