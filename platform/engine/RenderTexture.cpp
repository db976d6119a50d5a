// Software drawing into render textures.
#include "engine/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {
std::vector<RenderTexture*> g_targets;
AffineTransform g_drawTransform;

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::max(0.0f, std::min(1.0f, v)) * 255.0f)); }
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
  RenderTexture* rt = new RenderTexture();
  if (!rt->initWithWidthAndHeight(width, height)) {
    delete rt;
    return nullptr;
  }
  rt->autorelease();
  return rt;
}

bool RenderTexture::initWithWidthAndHeight(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0.0f);
  setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
  return true;
}

RenderTexture* RenderTexture::current() { return g_targets.empty() ? nullptr : g_targets.back(); }
const AffineTransform& RenderTexture::drawTransform() { return g_drawTransform; }
void RenderTexture::setDrawTransform(const AffineTransform& t) { g_drawTransform = t; }

void RenderTexture::begin() {
  retain();
  g_targets.push_back(this);
  savedTransform_ = g_drawTransform;
  g_drawTransform = AffineTransform::kIdentity;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  clear(r, g, b, a);
}

void RenderTexture::end() {
  auto it = std::find(g_targets.begin(), g_targets.end(), this);
  if (it == g_targets.end()) {
    log("RenderTexture::end without begin");
    return;
  }
  g_targets.erase(it);
  g_drawTransform = savedTransform_;
  release();
}

void RenderTexture::clear(float r, float g, float b, float a) {
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = r * a;
    pixels_[i + 1] = g * a;
    pixels_[i + 2] = b * a;
    pixels_[i + 3] = a;
  }
}

void RenderTexture::blend(int x, int y, float r, float g, float b, float a) {
  float* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  float keep = 1.0f - a;
  p[0] = r + p[0] * keep;
  p[1] = g + p[1] * keep;
  p[2] = b + p[2] * keep;
  p[3] = a + p[3] * keep;
}

void RenderTexture::drawTexture(const Texture2D* texture, const Rect& rect, bool rotated, const Rect& quad,
                                bool flipX, bool flipY, const Color3B& color, uint8_t opacity) {
  if (!texture || quad.size.width <= 0 || quad.size.height <= 0) return;
  AffineTransform toLocal = g_drawTransform.invert();
  float tint[3] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f};
  float alpha = opacity / 255.0f;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Point local = toLocal.apply(Point(x + 0.5f, y + 0.5f));
      if (local.x < quad.getMinX() || local.x >= quad.getMaxX() || local.y < quad.getMinY() || local.y >= quad.getMaxY()) continue;
      float u = (local.x - quad.origin.x) / quad.size.width;
      float v = (local.y - quad.origin.y) / quad.size.height;
      if (flipX) u = 1 - u;
      if (flipY) v = 1 - v;
      float tx, ty;
      if (rotated) {
        tx = rect.origin.x + v * rect.size.height;
        ty = rect.origin.y + u * rect.size.width;
      } else {
        tx = rect.origin.x + u * rect.size.width;
        ty = rect.origin.y + (1 - v) * rect.size.height;
      }
      Color4B texel = texture->pixelAt(static_cast<int>(std::floor(tx)), static_cast<int>(std::floor(ty)));
      float a = texel.a / 255.0f;
      float premul = texture->hasPremultipliedAlpha() ? 1.0f : a;
      float r = texel.r / 255.0f * premul, g = texel.g / 255.0f * premul, b = texel.b / 255.0f * premul;
      blend(x, y, r * tint[0] * alpha, g * tint[1] * alpha, b * tint[2] * alpha, a * alpha);
    }
  }
}

void RenderTexture::fillRect(const Rect& local, const Color3B& color, uint8_t opacity) {
  AffineTransform toLocal = g_drawTransform.invert();
  float a = opacity / 255.0f;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Point p = toLocal.apply(Point(x + 0.5f, y + 0.5f));
      if (p.x < local.getMinX() || p.x >= local.getMaxX() || p.y < local.getMinY() || p.y >= local.getMaxY()) continue;
      blend(x, y, color.r / 255.0f * a, color.g / 255.0f * a, color.b / 255.0f * a, a);
    }
  }
}

Color4B RenderTexture::readPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B();
  const float* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return Color4B(toByte(p[0]), toByte(p[1]), toByte(p[2]), toByte(p[3]));
}

void RenderTexture::readPixel(int x, int y, unsigned char rgba[4]) const {
  Color4B c = readPixel(x, y);
  rgba[0] = c.r;
  rgba[1] = c.g;
  rgba[2] = c.b;
  rgba[3] = c.a;
}

Image* RenderTexture::newImage() const {
  std::vector<unsigned char> rows(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Color4B c = readPixel(x, height_ - 1 - y);
      unsigned char* out = &rows[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
      out[0] = c.r;
      out[1] = c.g;
      out[2] = c.b;
      out[3] = c.a;
    }
  }
  Image* image = new Image();
  image->initWithRawData(rows.data(), rows.size(), width_, height_, 8, true);
  return image;
}

}  // namespace engine
