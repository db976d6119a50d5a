// A sprite frame: a rectangle of a texture (possibly rotated in a sheet), with the trim offset and
// the original size of the picture it was cut from.
#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
 public:
  ~SpriteFrame() override;
  // The rectangle is in points.
  static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                        const Size& originalSize);
  // The whole texture.
  static SpriteFrame* createWithTexture(Texture2D* texture);
  bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset, const Size& originalSize);

  Texture2D* getTexture() const { return texture_; }
  void setTexture(Texture2D* texture);
  const Rect& getRect() const { return rect_; }
  Rect getRectInPixels() const;
  void setRect(const Rect& rect) { rect_ = rect; }
  bool isRotated() const { return rotated_; }
  const Point& getOffset() const { return offset_; }
  const Size& getOriginalSize() const { return originalSize_; }
  Ref* copy() override;

 private:
  Texture2D* texture_ = nullptr;
  Rect rect_;
  bool rotated_ = false;
  Point offset_;
  Size originalSize_;
};

}  // namespace engine
