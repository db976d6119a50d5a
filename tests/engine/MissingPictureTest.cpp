// Pictures no resource holds: each name asked for is logged once, however it is asked for (a
// sprite from a file or a frame, a texture, a layout document's picture); a picture that exists
// writes nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/LayoutReader.h"
#include "platform/engine/NodeLoaderLibrary.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "platform/os/os.h"
#include "tests/support/HeadlessApp.h"

namespace {

size_t linesWith(const std::string& fragment) {
  const std::string text = os::testing::logText();
  size_t n = 0;
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

TEST(MissingPictureTest, EachMissingNameIsLoggedOnceAndAPresentPictureNever) {
  testsupport::HeadlessApp app;
  engine::RenderTexture* canvas = engine::RenderTexture::create(4, 4);
  canvas->beginWithClear(1, 0, 0, 1);
  canvas->end();
  const std::string present = app.folder() + "present.png";
  ASSERT_TRUE(canvas->saveToFile(present));
  app.writeFile("Missing.ccbi", "{\"root\": {\"class\": \"Sprite\", \"properties\": {\"frame\": \"layout_gone.png\"}}}");

  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(engine::Sprite::create("gone.png")->isPlaceholder());
    EXPECT_TRUE(engine::Sprite::createWithSpriteFrameName("frame_gone.png")->isPlaceholder());
    EXPECT_EQ(engine::TextureCache::getInstance()->addImage("texture_gone.png"), nullptr);
    EXPECT_FALSE(engine::Sprite::create(present)->isPlaceholder());
    engine::RefPtr<engine::LayoutReader> reader = engine::RefPtr<engine::LayoutReader>::adopt(
        new engine::LayoutReader(engine::NodeLoaderLibrary::getInstance()));
    engine::RefPtr<engine::Node> root = engine::RefPtr<engine::Node>::retain(reader->readNodeGraphFromFile("Missing.ccbi"));
    ASSERT_TRUE(root);
  }
  for (const char* name : {"gone.png", "frame_gone.png", "texture_gone.png", "layout_gone.png"})
    EXPECT_EQ(linesWith("missing picture \"" + std::string(name) + "\""), 1u) << name << os::testing::logText();
  EXPECT_EQ(linesWith("present.png"), 0u) << os::testing::logText();
}

}  // namespace
