// Sprites.
#include "platform/engine/Sprite.h"

#include "platform/engine/Animation.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/ShaderCache.h"
#include "platform/engine/ShaderProgram.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {

namespace {
// Shows a rectangle of a texture, or an empty box where art is missing. The factories that take a
// name fall back to usePlaceholder() on failure, while the others return null. Every successful
// init passes through the three-argument initWithTexture(), which resets the sprite;
// setDisplayFrame() then adds a frame's trimming and rotation. Size, rectangle and flips meet in
// updateOffset(), whose result draw() uses to place the quad. One placeholder texture is shared by
// all sprites, and this pointer owns a reference to it.
Texture2D* g_placeholder = nullptr;

// Runs one init on a new sprite and deletes the sprite if it fails, so callers get either a ready
// autoreleased sprite or null.
template <class F>
Sprite* build(F init) {
  Sprite* s = new Sprite();
  if (!init(s)) {
    delete s;
    return nullptr;
  }
  s->autorelease();
  return s;
}
}  // namespace

Texture2D* Sprite::placeholderTexture() {
  if (!g_placeholder) {
    g_placeholder = new Texture2D();
    g_placeholder->setPath("<missing art>");
  }
  return g_placeholder;
}

// The null test matters before any placeholder exists: without it, a sprite with no texture would
// match the null g_placeholder.
bool Sprite::isPlaceholderTexture(const Texture2D* texture) { return texture && texture == g_placeholder; }

void Sprite::resetMissingArtLog() {
  resetMissingPictureLog();
  // Sprites still holding the old texture keep it alive through their own references; the next
  // missing picture creates a new one.
  if (g_placeholder) g_placeholder->release();
  g_placeholder = nullptr;
}

void Sprite::usePlaceholder(const std::string& name) {
  if (!name.empty()) logMissingPicture(name);
  initWithTexture(placeholderTexture(), Rect());
  // Set after initWithTexture(), which clears the flag.
  placeholder_ = true;
  placeholderName_ = name;
}

Sprite::~Sprite() {
  if (texture_) texture_->release();
}

Sprite* Sprite::create() { return build([](Sprite* s) { return s->init(); }); }

Sprite* Sprite::create(const std::string& file) {
  Sprite* s = new Sprite();
  if (!s->initWithFile(file)) s->usePlaceholder(file);
  s->autorelease();
  return s;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
  Sprite* s = new Sprite();
  if (!s->initWithFile(file, rect)) s->usePlaceholder(file);
  s->autorelease();
  return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return build([texture](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  return build([texture, &rect](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return build([frame](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  Sprite* s = new Sprite();
  if (!s->initWithSpriteFrameName(name)) s->usePlaceholder(name);
  s->autorelease();
  return s;
}

// A null texture is accepted by this overload, so a plain sprite starts empty and still succeeds.
bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithTexture(Texture2D* texture) {
  if (!texture) return false;
  Size size = texture->getContentSize();
  return initWithTexture(texture, Rect(0, 0, size.width, size.height));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  anchor_ = Point(0.5f, 0.5f);
  transformChanged();
  flipX_ = flipY_ = false;
  // Cleared before setTextureRect() computes the position, so a reused sprite does not keep the
  // trim offset of its former frame.
  unflippedOffset_ = Point::kZero;
  placeholder_ = false;
  setShaderProgram(ShaderCache::getInstance()->programForKey(kShaderPositionTextureColor));
  setTexture(texture);
  // Passing the rectangle's own size as the untrimmed size makes the content fit it exactly, with
  // an offset position of zero.
  setTextureRect(rect, rotated, rect.size);
  return true;
}

bool Sprite::initWithFile(const std::string& file) {
  Texture2D* texture = TextureCache::getInstance()->addImage(file);
  if (!texture) return false;
  Size size = texture->getContentSize();
  return initWithTexture(texture, Rect(0, 0, size.width, size.height));
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
  Texture2D* texture = TextureCache::getInstance()->addImage(file);
  return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return false;
  bool ok = initWithTexture(frame->getTexture(), frame->getRect());
  // Has to come second, because initWithTexture() resets the trim offset and takes the trimmed
  // size as the content size; this puts in the frame's offset, rotation and original size.
  setDisplayFrame(frame);
  return ok;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
  return initWithSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName(name));
}

void Sprite::setTexture(Texture2D* texture) {
  if (texture == texture_) return;
  // Retaining the new texture before releasing the old one keeps it alive even if the old one held
  // the last link to it.
  if (texture) texture->retain();
  if (texture_) texture_->release();
  texture_ = texture;
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  rect_ = rect;
  rectRotated_ = rotated;
  setContentSize(untrimmedSize);
  // Comes last because it reads both rect_ and the content size set just above.
  updateOffset();
}

// The trimmed rectangle sits in the untrimmed picture at its offset from the centre; flips
// mirror that offset.
void Sprite::updateOffset() {
  // With content 100 by 80, a rectangle 60 by 40 and offset (5, -10), the position is (5 + 20, -10
  // + 20) = (25, 10). Flipped in x it is (15, 10): the span 25 to 85 becomes 15 to 75, its mirror
  // image within 100.
  Point relative = unflippedOffset_;
  if (flipX_) relative.x = -relative.x;
  if (flipY_) relative.y = -relative.y;
  offsetPosition_ = Point(relative.x + (contentSize_.width - rect_.size.width) / 2,
                          relative.y + (contentSize_.height - rect_.size.height) / 2);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
  if (!frame) return;
  // Stored first, since setTextureRect() below derives the drawing position from it.
  unflippedOffset_ = frame->getOffset();
  setTexture(frame->getTexture());
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
  // Rotation, offset and original size are not compared, so frames that differ only in those count
  // as the same.
  return frame && frame->getTexture() == texture_ && frame->getRect() == rect_;
}

SpriteFrame* Sprite::displayFrame() const {
  if (!texture_) return nullptr;
  // The content size stands in as the original size, so a size set by hand since the last frame
  // goes into the new one.
  return SpriteFrame::createWithTexture(texture_, rect_, rectRotated_, unflippedOffset_, contentSize_);
}

void Sprite::setDisplayFrameWithAnimationName(const std::string& animation, int index) {
  Animation* a = AnimationCache::getInstance()->animationByName(animation);
  // An unknown animation or an index out of range is logged and the current picture stays.
  if (!a || index < 0 || index >= static_cast<int>(a->frames().size())) {
    log("Sprite: no frame %d in animation %s", index, animation.c_str());
    return;
  }
  setDisplayFrame(a->frames()[static_cast<size_t>(index)]->getSpriteFrame());
}

void Sprite::setFlipX(bool flip) {
  flipX_ = flip;
  updateOffset();
}

void Sprite::setFlipY(bool flip) {
  flipY_ = flip;
  updateOffset();
}

Rect Sprite::missingArtBox(const Node* node) {
  const Size& size = node->getContentSize();
  // Both sides must be positive for the content box to be used. Otherwise the box is centred on
  // the anchor: an anchor at (0, 0) gives a corner of (-16, -16) and a side of 32.
  if (size.width > 0 && size.height > 0) return Rect(0, 0, size.width, size.height);
  Point at = node->getAnchorPointInPoints();
  return Rect(at.x - kMissingArtSize / 2, at.y - kMissingArtSize / 2, kMissingArtSize, kMissingArtSize);
}

void Sprite::draw() {
  RenderTexture* target = RenderTexture::current();
  if (!target || !texture_) return;
  // Decided by the texture and not by placeholder_, so a sprite handed the shared placeholder
  // texture also gets the box. If the target does not draw missing art, nothing is drawn.
  if (isPlaceholderTexture(texture_)) {
    if (target->drawsMissingArt()) target->drawMissingArt(missingArtBox(this), placeholderName_, displayedOpacity_);
    return;
  }
  Rect quad(offsetPosition_, rect_.size);
  float s = Director::getInstance()->getContentScaleFactor();
  // The source rectangle is scaled to pixels while the quad stays in points: at factor 2, (10, 20,
  // 30, 40) reads (20, 40, 60, 80) from the texture.
  Rect pixels(rect_.origin.x * s, rect_.origin.y * s, rect_.size.width * s, rect_.size.height * s);
  target->drawTexture(texture_, pixels, rectRotated_, quad, flipX_, flipY_, displayedColor_, displayedOpacity_);
}

}  // namespace engine
