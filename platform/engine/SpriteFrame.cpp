// Sprite frames.
#include "platform/engine/SpriteFrame.h"

#include "platform/engine/Director.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {

// Describes a picture inside a texture: its rectangle, rotation, trim offset and untrimmed size.
// The factories lead to the five-argument createWithTexture(), which refuses a null texture, and
// each frame owns a reference to its texture.
SpriteFrame::~SpriteFrame() {
  if (texture_) texture_->release();
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
  Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
  if (!texture) return nullptr;
  return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  // A frame without trimming: no rotation, no offset, and an original size equal to the
  // rectangle's.
  return createWithTexture(texture, rect, false, Point::kZero, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
  // Checked here as well as in initWithTexture(), because the size is read from the texture first.
  if (!texture) return nullptr;
  Size size = texture->getContentSize();
  return createWithTexture(texture, Rect(0, 0, size.width, size.height));
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                            const Size& originalSize) {
  SpriteFrame* f = new SpriteFrame();
  if (!f->initWithTexture(texture, rect, rotated, offset, originalSize)) {
    delete f;
    return nullptr;
  }
  f->autorelease();
  return f;
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                  const Size& originalSize) {
  if (!texture) return false;
  setTexture(texture);
  rect_ = rect;
  rotated_ = rotated;
  offset_ = offset;
  originalSize_ = originalSize;
  return true;
}

void SpriteFrame::setTexture(Texture2D* texture) {
  // There is no test for an unchanged texture, so the retain must come first to keep it alive
  // through the release.
  if (texture) texture->retain();
  if (texture_) texture_->release();
  texture_ = texture;
}

// The rectangle is stored in points and converted on each call, so it follows the current scale
// factor: a width of 50 at factor 2 gives 100.
Rect SpriteFrame::getRectInPixels() const {
  float s = Director::getInstance()->getContentScaleFactor();
  return Rect(rect_.origin.x * s, rect_.origin.y * s, rect_.size.width * s, rect_.size.height * s);
}

// Unlike the factories, this returns a frame that is not autoreleased, so the caller owns it and
// must release it. The texture is shared, not duplicated.
Ref* SpriteFrame::copy() {
  SpriteFrame* f = new SpriteFrame();
  f->initWithTexture(texture_, rect_, rotated_, offset_, originalSize_);
  return f;
}

}  // namespace engine
