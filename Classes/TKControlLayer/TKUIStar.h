// TKUIStar: the flying icon of a reward effect. It lives in the HUD's container node, keeps its
// effect layer alive, tells it when it lands, then removes itself.
#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKBezierEffectControlLayer;

class TKUIStar : public engine::Sprite {
 public:
  // A new icon of the image (autoreleased) that retains the layer until it lands or goes. A
  // missing image gives an icon with no picture rather than none.
  static TKUIStar* create(const std::string& imagePath, TKBezierEffectControlLayer* layer);
  TKUIStar(const std::string& imagePath, TKBezierEffectControlLayer* layer);
  ~TKUIStar() override;

  // Waits the delay, grows to 1.1 over 0.5 s and flies the curve from start to end in duration.
  void applyBezierEffect(const engine::Point& start, const engine::Point& end, float duration, float delay);
  void bezierEffectCallback();

  engine::RefPtr<TKBezierEffectControlLayer> effectLayer;
};
