// Software drawing into render textures.
#include "platform/engine/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Texture2D.h"

namespace engine {

namespace {
// Draws textures and rectangles in software into float pixels, four per pixel, with colours
// already multiplied by alpha and row 0 at the bottom. begin() pushes a target on this stack and
// resets the shared draw transform; end() takes it off and restores the transform. A draw maps its
// rectangle through the transform to a box of pixels, cuts it by the clip, then maps each pixel
// centre back to local space to test, sample and blend it. Reading back converts to bytes, and
// images are written with the top row first.
std::vector<RenderTexture*> g_targets;

// Clamped first, as values outside 0 to 1 would not fit a byte; 0.5 gives 127.5, rounded to 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::max(0.0f, std::min(1.0f, v)) * 255.0f)); }

// A node scaled to zero has determinant 0 and no way back from pixels to local space, so the draws
// skip it.
bool invertible(const AffineTransform& t) { return std::fabs(t.a * t.d - t.b * t.c) > 1e-12f; }

// The far edges are excluded, so a pixel centre on the edge shared by two adjoining rectangles
// belongs to one of them.
bool inside(const Point& p, const Rect& r) {
  return p.x >= r.getMinX() && p.x < r.getMaxX() && p.y >= r.getMinY() && p.y < r.getMaxY();
}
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
  // Widened before multiplying, so that large sizes do not overflow int. The target starts fully
  // transparent.
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0.0f);
  setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
  return true;
}

RenderTexture* RenderTexture::current() { return g_targets.empty() ? nullptr : g_targets.back(); }
AffineTransform RenderTexture::sDrawTransform_;

void RenderTexture::begin() {
  // Keeps the target alive while it is on the stack; end() gives this reference back.
  retain();
  g_targets.push_back(this);
  // Each target has room for one saved transform, so end it before beginning the same one again.
  savedTransform_ = sDrawTransform_;
  sDrawTransform_ = AffineTransform::kIdentity;
  clips_.clear();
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
  sDrawTransform_ = savedTransform_;
  clips_.clear();
  // Last, because it may destroy this object.
  release();
}

void RenderTexture::clear(float r, float g, float b, float a) {
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    // Stored multiplied by alpha: clear(1, 0, 0, 0.5) writes 0.5, 0, 0, 0.5. Clips are ignored.
    pixels_[i] = r * a;
    pixels_[i + 1] = g * a;
    pixels_[i + 2] = b * a;
    pixels_[i + 3] = a;
  }
}

void RenderTexture::pushClip(const Rect& targetRect) {
  // Pixels whose centres lie inside the rectangle.
  PixelBox box;
  // The start is included and the end is not: a rectangle from x 2.5 to 5 gives 2 and 5, that is
  // pixels 2, 3 and 4, whose centres are 2.5, 3.5 and 4.5.
  box.x0 = static_cast<int>(std::ceil(targetRect.getMinX() - 0.5f));
  box.y0 = static_cast<int>(std::ceil(targetRect.getMinY() - 0.5f));
  box.x1 = static_cast<int>(std::ceil(targetRect.getMaxX() - 0.5f));
  box.y1 = static_cast<int>(std::ceil(targetRect.getMaxY() - 0.5f));
  // Cut by the enclosing clip here, so the draws need only look at the top of the stack. Clips
  // that do not meet leave an end at or before its start.
  if (!clips_.empty()) {
    const PixelBox& outer = clips_.back();
    box.x0 = std::max(box.x0, outer.x0);
    box.y0 = std::max(box.y0, outer.y0);
    box.x1 = std::min(box.x1, outer.x1);
    box.y1 = std::min(box.y1, outer.y1);
  }
  clips_.push_back(box);
}

void RenderTexture::popClip() {
  if (clips_.empty()) {
    log("RenderTexture::popClip without pushClip");
    return;
  }
  clips_.pop_back();
}

RenderTexture::PixelBox RenderTexture::pixelsUnder(const Rect& local) const {
  Rect bounds = sDrawTransform_.applyToRect(local);
  PixelBox box;
  // Finite bounds only: a huge or broken transform draws nothing rather than overflowing.
  if (!(std::fabs(bounds.getMinX()) < 1e7f && std::fabs(bounds.getMaxX()) < 1e7f &&
        std::fabs(bounds.getMinY()) < 1e7f && std::fabs(bounds.getMaxY()) < 1e7f)) {
    // The test is negated so that NaN bounds, which fail every comparison, also end here;
    // converting them to int below would be undefined.
    return box;
  }
  // Widened a little against rounding: bounds from 2 to 5 give pixels 1 to 5, and the callers'
  // inside() test drops the extra ones. Cutting to the target's size keeps blend() within the
  // buffer.
  box.x0 = std::max(0, static_cast<int>(std::floor(bounds.getMinX() - 0.5f)));
  box.y0 = std::max(0, static_cast<int>(std::floor(bounds.getMinY() - 0.5f)));
  box.x1 = std::min(width_, static_cast<int>(std::ceil(bounds.getMaxX() + 0.5f)));
  box.y1 = std::min(height_, static_cast<int>(std::ceil(bounds.getMaxY() + 0.5f)));
  if (!clips_.empty()) {
    const PixelBox& clip = clips_.back();
    box.x0 = std::max(box.x0, clip.x0);
    box.y0 = std::max(box.y0, clip.y0);
    box.x1 = std::min(box.x1, clip.x1);
    box.y1 = std::min(box.y1, clip.y1);
  }
  return box;
}

// Source over destination, with r, g and b already multiplied by a. Half-covering white (all 0.5)
// over opaque black gives 0.5 grey with alpha 0.5 + 1 * 0.5 = 1. The position is not checked, so
// callers must stay inside the box from pixelsUnder().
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
  drawTexture(texture, rect, rotated, quad, flipX, flipY, color, opacity, Mask());
}

void RenderTexture::drawTexture(const Texture2D* texture, const Rect& rect, bool rotated, const Rect& quad,
                                bool flipX, bool flipY, const Color3B& color, uint8_t opacity, const Mask& mask) {
  if (!texture || quad.size.width <= 0 || quad.size.height <= 0 || opacity == 0) return;
  if (!invertible(sDrawTransform_)) return;
  PixelBox box = pixelsUnder(quad);
  if (box.empty()) return;
  AffineTransform toLocal = sDrawTransform_.invert();
  float tint[3] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f};
  float alpha = opacity / 255.0f;
  const bool premultiplied = texture->hasPremultipliedAlpha();
  for (int y = box.y0; y < box.y1; ++y) {
    Point local = toLocal.apply(Point(box.x0 + 0.5f, y + 0.5f));
    // One pixel to the right changes the local point by the inverse's a and b, so only the row's
    // start needs a full transform. The step sits in the loop header so that the continues below
    // still advance it.
    for (int x = box.x0; x < box.x1; ++x, local.x += toLocal.a, local.y += toLocal.b) {
      if (!inside(local, quad)) continue;
      // The mask sees the point in the node's local space, before any flip, and is asked only for
      // points inside the quad.
      if (mask && !mask(local)) continue;
      float u = (local.x - quad.origin.x) / quad.size.width;
      float v = (local.y - quad.origin.y) / quad.size.height;
      if (flipX) u = 1 - u;
      if (flipY) v = 1 - v;
      float tx, ty;
      // Texture rows run downward while v runs upward. For a 30 by 20 frame at (100, 50) with u
      // 0.5 and v 0.25, the upright case reads (115, 65). A rotated frame lies on its side, so v
      // runs along x and u along y, which reads (105, 65).
      if (rotated) {
        tx = rect.origin.x + v * rect.size.height;
        ty = rect.origin.y + u * rect.size.width;
      } else {
        tx = rect.origin.x + u * rect.size.width;
        ty = rect.origin.y + (1 - v) * rect.size.height;
      }
      Color4B texel = texture->pixelAt(static_cast<int>(std::floor(tx)), static_cast<int>(std::floor(ty)));
      // A premultiplied texel with zero alpha but some colour still adds light to what is beneath,
      // so it is not skipped.
      if (texel.a == 0 && (!premultiplied || (texel.r == 0 && texel.g == 0 && texel.b == 0))) continue;
      float a = texel.a / 255.0f;
      // Straight colours are multiplied by their own alpha here, premultiplied ones are not; both
      // are then scaled by the draw's opacity, as blend() expects.
      float scale = (premultiplied ? 1.0f : a) / 255.0f * alpha;
      blend(x, y, texel.r * scale * tint[0], texel.g * scale * tint[1], texel.b * scale * tint[2], a * alpha);
    }
  }
}

void RenderTexture::fillRect(const Rect& local, const Color3B& color, uint8_t opacity) {
  if (local.size.width <= 0 || local.size.height <= 0 || opacity == 0) return;
  if (!invertible(sDrawTransform_)) return;
  PixelBox box = pixelsUnder(local);
  if (box.empty()) return;
  AffineTransform toLocal = sDrawTransform_.invert();
  float a = opacity / 255.0f;
  float r = color.r / 255.0f * a, g = color.g / 255.0f * a, b = color.b / 255.0f * a;
  for (int y = box.y0; y < box.y1; ++y) {
    Point p = toLocal.apply(Point(box.x0 + 0.5f, y + 0.5f));
    for (int x = box.x0; x < box.x1; ++x, p.x += toLocal.a, p.y += toLocal.b) {
      if (inside(p, local)) blend(x, y, r, g, b, a);
    }
  }
}

Color3B RenderTexture::missingArtColor(const std::string& name) {
  // FNV-1a of the name picks a hue; the colour stays light enough for the outline to show.
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  float hue = static_cast<float>(h % 360u) / 60.0f;
  float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
  float rgb[3] = {0, 0, 0};
  // The hue is below 6, so the sector stays within the table. For 150 degrees, hue is 2.5, x is
  // 0.5 and sector 2 sets green to 1 and blue to 0.5, which gives the colour (96, 240, 168).
  int sector = static_cast<int>(hue);
  // Per sector of 60 degrees: the channel at full strength and the one rising or falling.
  const int order[6][2] = {{0, 1}, {1, 0}, {1, 2}, {2, 1}, {2, 0}, {0, 2}};
  rgb[order[sector][0]] = 1.0f;
  rgb[order[sector][1]] = x;
  auto channel = [](float v) { return static_cast<uint8_t>(std::lround(96 + v * 144)); };
  return Color3B(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
}

void RenderTexture::drawMissingArt(const Rect& local, const std::string& name, uint8_t opacity) {
  Color3B fill = missingArtColor(name);
  fillRect(local, fill, opacity);
  // An outline of about one target pixel, whatever the node's scale.
  float sx = std::sqrt(sDrawTransform_.a * sDrawTransform_.a + sDrawTransform_.b * sDrawTransform_.b);
  float sy = std::sqrt(sDrawTransform_.c * sDrawTransform_.c + sDrawTransform_.d * sDrawTransform_.d);
  // At scale 2 the line is 0.5 local units wide. The cap at half the side keeps opposite lines of
  // a tiny rectangle from overlapping.
  float lw = std::min(sx > 0 ? 1.0f / sx : 1.0f, local.size.width / 2);
  float lh = std::min(sy > 0 ? 1.0f / sy : 1.0f, local.size.height / 2);
  Color3B line(fill.r / 3, fill.g / 3, fill.b / 3);
  float x = local.origin.x, y = local.origin.y, w = local.size.width, h = local.size.height;
  fillRect(Rect(x, y, w, lh), line, opacity);
  fillRect(Rect(x, y + h - lh, w, lh), line, opacity);
  // The side lines leave out the corners, which the top and bottom lines already cover; drawn
  // twice, they would come out darker at partial opacity.
  fillRect(Rect(x, y + lh, lw, h - 2 * lh), line, opacity);
  fillRect(Rect(x + w - lw, y + lh, lw, h - 2 * lh), line, opacity);
}

Color4B RenderTexture::readPixel(int x, int y) const {
  // Outside the target the result is a default Color4B. Inside it, the colours are still
  // multiplied by alpha.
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
      // Image rows go from the top: at height 100, row 0 reads y 99. The caller owns the image
      // returned.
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

bool RenderTexture::saveToFile(const std::string& path) const {
  std::vector<unsigned char> rows(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float* p = &pixels_[(static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
      unsigned char* out = &rows[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
      float a = p[3];
      // PNG stores straight colours, so alpha is divided out: 0.25 at alpha 0.5 becomes 0.5, byte
      // 128. Zero alpha gives black instead of a division by zero.
      for (int i = 0; i < 3; ++i) out[i] = toByte(a > 0 ? p[i] / a : 0.0f);
      out[3] = toByte(a);
    }
  }
  // The holder takes over the new image's only reference and drops it on both ways out.
  RefPtr<Image> image = RefPtr<Image>::adopt(new Image());
  if (!image->initWithRawData(rows.data(), rows.size(), width_, height_)) {
    log("RenderTexture: cannot make an image of %dx%d", width_, height_);
    return false;
  }
  return image->saveToPNG(path);
}

}  // namespace engine
