// Colour layers.
#include "platform/engine/LayerColor.h"

#include "platform/engine/Director.h"
#include "platform/engine/RenderTexture.h"

namespace engine {

// Builds a layer that paints a single colour over its whole content size. The init overloads all
// end in the three-argument initWithColor, which splits the colour into an RGB part and an
// opacity. draw fills with the displayed pair, and does nothing when no render texture is current.
LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
  LayerColor* l = new LayerColor();
  if (!l->initWithColor(color)) {
    delete l;
    return nullptr;
  }
  l->autorelease();
  return l;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  LayerColor* l = new LayerColor();
  if (!l->initWithColor(color, width, height)) {
    delete l;
    return nullptr;
  }
  l->autorelease();
  return l;
}

// Alpha 0 makes the default layer fully transparent.
bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
  Size win = Director::getInstance()->getWinSize();
  return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  // Sets the content size to the window's, so it must run before setContentSize below, which
  // replaces that size.
  Layer::init();
  color_ = displayedColor_ = Color3B(color.r, color.g, color.b);
  opacity_ = displayedOpacity_ = color.a;
  setContentSize(Size(width, height));
  return true;
}

void LayerColor::draw() {
  RenderTexture* target = RenderTexture::current();
  if (!target) return;
  target->fillRect(Rect(0, 0, contentSize_.width, contentSize_.height), displayedColor_, displayedOpacity_);
}

}  // namespace engine
