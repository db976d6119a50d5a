// A sprite: a rectangle of a texture (or a sprite frame), flippable, tinted by colour and opacity.
// Missing art never stops a headless run: the file factories give an empty placeholder sprite
// and write one log line per missing name; the init operations report failure instead.
#pragma once

#include <string>

#include "platform/engine/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
 public:
  ~Sprite() override;
  static Sprite* create();
  static Sprite* create(const std::string& file);
  static Sprite* create(const std::string& file, const Rect& rect);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithSpriteFrameName(const std::string& name);

  bool init() override;
  // False for a missing texture.
  virtual bool initWithTexture(Texture2D* texture);
  // A null texture makes an empty sprite.
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
  // False when the file cannot be loaded.
  virtual bool initWithFile(const std::string& file);
  virtual bool initWithFile(const std::string& file, const Rect& rect);
  virtual bool initWithSpriteFrame(SpriteFrame* frame);
  virtual bool initWithSpriteFrameName(const std::string& name);

  virtual void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return texture_; }
  // Rectangle of the texture in points; the content size becomes its size.
  void setTextureRect(const Rect& rect);
  void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return rect_; }
  bool isTextureRectRotated() const { return rectRotated_; }
  const Point& getOffsetPosition() const { return offsetPosition_; }

  virtual void setDisplayFrame(SpriteFrame* frame);
  bool isFrameDisplayed(SpriteFrame* frame) const;
  // A new frame (autoreleased) of what the sprite shows now.
  SpriteFrame* displayFrame() const;
  // Frame index of a cached animation.
  void setDisplayFrameWithAnimationName(const std::string& animation, int index);

  virtual void setFlipX(bool flip);
  virtual void setFlipY(bool flip);
  bool isFlipX() const { return flipX_; }
  bool isFlipY() const { return flipY_; }
  // Whether the sprite stands in for art that could not be loaded.
  bool isPlaceholder() const { return placeholder_; }
  // The name of the missing picture or frame the placeholder texture stands for. A sprite showing
  // the placeholder texture is drawn into a frame as a box over its content, or of kMissingArtSize
  // points about the anchor when the content is empty.
  const std::string& placeholderName() const { return placeholderName_; }
  void setPlaceholderName(const std::string& name) { placeholderName_ = name; }
  static constexpr float kMissingArtSize = 32;
  // The box a missing picture is drawn as, in the node's space.
  static Rect missingArtBox(const Node* node);

  void draw() override;

  // The shared texture of placeholders, and the record of names already reported.
  static Texture2D* placeholderTexture();
  static bool isPlaceholderTexture(const Texture2D* texture);
  static void resetMissingArtLog();

 protected:
  void usePlaceholder(const std::string& name);
  void updateOffset();

  Texture2D* texture_ = nullptr;
  Rect rect_;
  bool rectRotated_ = false;
  Point unflippedOffset_;
  Point offsetPosition_;
  bool flipX_ = false, flipY_ = false;
  bool placeholder_ = false;
  std::string placeholderName_;
};

}  // namespace engine
