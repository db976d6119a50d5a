// TKBubbleAnimationLayer: a layer inside a table cell or card that shrinks while pressed and
// springs back with a bouncing scale when released, reporting the touch to its delegate. It
// takes one press at a time, none while the release bounce runs, and does not swallow: the
// touches it accepts still reach the handlers behind it.
#pragma once

#include "platform/engine/Layer.h"

class TKBubbleAnimationLayerTouchDelegates {
 public:
  virtual ~TKBubbleAnimationLayerTouchDelegates() = default;
  virtual void layerTouchBegan(engine::Touch* touch, engine::Event* event) = 0;
  virtual void layerTouchMoved(engine::Touch* touch, engine::Event* event) = 0;
  virtual void layerTouchEnded(engine::Touch* touch, engine::Event* event) = 0;
  virtual void layerTouchCancelled(engine::Touch* touch, engine::Event* event) = 0;

  // While false the layer of this delegate ignores touches altogether.
  bool getAnimationFlag() const { return animationFlag; }
  void setAnimationFlag(bool on) { animationFlag = on; }

 protected:
  bool animationFlag = false;
};

class TKBubbleAnimationLayer : public engine::Layer {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr float kPressFactor = 1.2f;
  static constexpr float kPressDuration = 0.05f;
  static constexpr float kBounceDuration = 0.5f;
  // The release action runs under this tag, so that stopping it never reaches a finished one.
  static constexpr int kBounceActionTag = 0xB0B;

  static TKBubbleAnimationLayer* create();
  TKBubbleAnimationLayer();
  ~TKBubbleAnimationLayer() override;
  bool init() override { return true; }

  // Stores the delegate (not retained) and turns its animation flag on.
  void setTouchDelegate(TKBubbleAnimationLayerTouchDelegates* delegate);
  TKBubbleAnimationLayerTouchDelegates* getTouchDelegate() const { return touchDelegate; }
  bool getIsTouchInProgress() const { return isTouchInProgress; }

  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  // End of the release bounce.
  void onAnimationEndedCB(engine::Node* node, void* data);

 private:
  void stopBounce();

  float savedScale = 0;
  bool isTouchInProgress = false;
  TKBubbleAnimationLayerTouchDelegates* touchDelegate = nullptr;  // the layer showing this one
};
