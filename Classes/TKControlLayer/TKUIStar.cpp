// TKUIStar: the flight.
#include "TKUIStar.h"

#include <utility>

#include "TKBezierEffectControlLayer.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"

// Flies a reward star along a curve to its target, then reports the arrival to the effect layer
// and removes itself. The star holds a reference to the layer, so the layer lasts at least until
// that report.
TKUIStar::TKUIStar(const std::string&, TKBezierEffectControlLayer* layer)
    : effectLayer(engine::RefPtr<TKBezierEffectControlLayer>::retain(layer)) {}

TKUIStar::~TKUIStar() = default;

TKUIStar* TKUIStar::create(const std::string& imagePath, TKBezierEffectControlLayer* layer) {
  auto* star = new TKUIStar(imagePath, layer);
  if (!star->initWithFile(imagePath) && !star->init()) {
    delete star;
    return nullptr;
  }
  star->autorelease();
  return star;
}

void TKUIStar::applyBezierEffect(const engine::Point& start, const engine::Point& end, float duration, float delay) {
  engine::BezierConfig curve;
  curve.endPosition = end;
  // The curve starts from the star's current position, so it must already be at start. From (0,
  // 300) to (200, 100) the control points are (100, 50) and (200, 310).
  curve.controlPoint_1 = engine::Point((start.x + end.x) / 2, (start.y + end.y) / 2 - 150);
  curve.controlPoint_2 = engine::Point(end.x, start.y + 10);
  setScale(0.75f);
  runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(0.5f, 1.1f),
                                     engine::BezierTo::create(duration, curve),
                                     engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKUIStar::bezierEffectCallback)),
                                     nullptr));
}

void TKUIStar::bezierEffectCallback() {
  // Kept alive until this returns: removing it from the container drops the container's hold.
  retain();
  // Emptying the field ends the star's hold, while the local reference keeps the layer alive
  // through its callback.
  engine::RefPtr<TKBezierEffectControlLayer> layer = std::move(effectLayer);
  if (layer) layer->bezierEffectCallback();
  removeFromParentAndCleanup(true);
  release();
}
