// The grey picture effect on the headless app: applied only when the grey program is cached.
#include <gtest/gtest.h>

#include "tests/support/HeadlessApp.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/ShaderCache.h"
#include "platform/engine/ShaderProgram.h"
#include "platform/engine/Sprite.h"

namespace {

// Asks for the grey effect on a sprite before and after a program is cached under the effect's
// key, then checks that program's setup; the order matters, as the first half needs the key to be
// absent.
TEST(TKUtilScreenTest, GreyPictureNeedsTheCachedProgram) {
  testsupport::HeadlessApp app;
  app.runScene();
  engine::RefPtr<engine::Sprite> sprite = engine::RefPtr<engine::Sprite>::retain(engine::Sprite::create());
  ASSERT_TRUE(sprite);
  // Kept to show that a missing program leaves the sprite's own one in place.
  engine::ShaderProgram* before = sprite->getShaderProgram();
  TKUtil::applyGrayScaleEffectOnSprite(sprite.get());
  EXPECT_EQ(sprite->getShaderProgram(), before);
  // A null sprite must be ignored.
  TKUtil::applyGrayScaleEffectOnSprite(nullptr);

  engine::ShaderProgram* grey = engine::ShaderProgram::create("vertex", "grey fragment");
  engine::ShaderCache::getInstance()->addProgram(grey, TKUtil::kGreyScaleShader);
  TKUtil::applyGrayScaleEffectOnSprite(sprite.get());
  EXPECT_EQ(sprite->getShaderProgram(), grey);
  EXPECT_EQ(grey->attributeIndex("a_position"), 0);
  EXPECT_EQ(grey->attributeIndex("a_texCoord"), 2);
  EXPECT_TRUE(grey->isLinked());
  EXPECT_EQ(grey->uniformUpdates(), 1);
}

}  // namespace
