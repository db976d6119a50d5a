// TKBubbleAnimationSprite: a sprite that takes touches itself while on the stage and reports
// those that begin inside its touch rectangle (centred on its anchor point) to a delegate,
// swallowing them.
#pragma once

#include <string>

#include "platform/engine/Sprite.h"
#include "platform/engine/TouchDelegate.h"

class TKBubbleAnimationSprite;

class TKBubbleAnimationSpriteTouchDelegates {
 public:
  virtual ~TKBubbleAnimationSpriteTouchDelegates() = default;
  virtual void spriteTouchBegan(TKBubbleAnimationSprite* sprite, engine::Touch* touch) = 0;
  virtual void spriteTouchMoved(TKBubbleAnimationSprite* sprite, engine::Touch* touch) = 0;
  virtual void spriteTouchEnded(TKBubbleAnimationSprite* sprite, engine::Touch* touch) = 0;
};

class TKBubbleAnimationSprite : public engine::Sprite, public engine::TouchDelegate {
 public:
  static constexpr int kTouchPriority = -132;

  static TKBubbleAnimationSprite* create();
  static TKBubbleAnimationSprite* spriteWithImage(const std::string& path);
  static TKBubbleAnimationSprite* spriteWithTexture(engine::Texture2D* texture);

  using engine::Sprite::initWithFile;
  using engine::Sprite::initWithTexture;
  // Set the local z-order to 0; the picture is not applied.
  bool initWithFile(const std::string& path) override;
  bool initWithTexture(engine::Texture2D* texture) override;

  // The sprite itself, one reference more.
  engine::Ref* copy() override;

  void setRectSize(float width, float height) { rectWidth = width, rectHeight = height; }
  // (-width/2, -height/2, width, height) around the anchor point.
  engine::Rect rect() const;
  bool containsTouchLocation(engine::Touch* touch) const;
  void setTouchDelegate(TKBubbleAnimationSpriteTouchDelegates* delegate) { touchDelegate = delegate; }
  TKBubbleAnimationSpriteTouchDelegates* getTouchDelegate() const { return touchDelegate; }

  void onEnter() override;
  void onExit() override;
  void touchDelegateRetain() override { retain(); }
  void touchDelegateRelease() override { release(); }
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  float rectWidth = 0;
  float rectHeight = 0;
  TKBubbleAnimationSpriteTouchDelegates* touchDelegate = nullptr;  // the layer showing this sprite
};
