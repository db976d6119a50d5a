// A nine-slice sprite: a picture whose corners keep their size while the rest stretches to the
// preferred size. The cap insets are the centre slice in the picture's points, from its top left;
// without them the inset sides give the slices, and without those each third of the picture is
// one. Corners shrink alike when the content is smaller than they are.
#pragma once

#include <string>

#include "platform/engine/Node.h"

namespace engine {

class Sprite;
class SpriteFrame;

class Scale9Sprite : public Node {
 public:
  ~Scale9Sprite() override;
  static Scale9Sprite* create();
  static Scale9Sprite* create(const std::string& file);
  static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
  static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Scale9Sprite* createWithSpriteFrameName(const std::string& name);
  bool initWithSprite(Sprite* sprite, const Rect& capInsets);

  void setPreferredSize(const Size& size) { setContentSize(size); }
  const Size& getPreferredSize() const { return contentSize_; }
  const Size& getOriginalSize() const { return originalSize_; }
  void setCapInsets(const Rect& insets) { capInsets_ = insets; }
  const Rect& getCapInsets() const { return capInsets_; }
  void setInsetLeft(float v) { insetLeft_ = v; }
  void setInsetTop(float v) { insetTop_ = v; }
  void setInsetRight(float v) { insetRight_ = v; }
  void setInsetBottom(float v) { insetBottom_ = v; }
  float getInsetLeft() const { return insetLeft_; }
  float getInsetTop() const { return insetTop_; }
  float getInsetRight() const { return insetRight_; }
  float getInsetBottom() const { return insetBottom_; }
  Sprite* getSprite() const { return sprite_; }
  void setSpriteFrame(SpriteFrame* frame);
  void draw() override;

 private:
  // The centre slice, kept inside the picture.
  Rect centreSlice() const;

  Sprite* sprite_ = nullptr;
  Size originalSize_;
  Rect capInsets_;
  float insetLeft_ = 0, insetTop_ = 0, insetRight_ = 0, insetBottom_ = 0;
};

}  // namespace engine
