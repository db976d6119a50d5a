// Textures keep their RGBA pixels so that headless rendering can read them back.
#include "platform/engine/Texture2D.h"

#include "platform/engine/Director.h"
#include "platform/engine/Image.h"

namespace engine {

namespace {
// Holds a texture's pixels as a plain copy in memory, four bytes each, with rows from the top. The
// default format is shared by all textures and only recorded in each one made; it does not convert
// the pixels.
PixelFormat g_defaultFormat = PixelFormat::kRGBA8888;
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) { g_defaultFormat = format; }
PixelFormat Texture2D::defaultAlphaPixelFormat() { return g_defaultFormat; }

bool Texture2D::initWithImage(const Image* image) {
  if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
  // Copied, so the texture does not depend on the image afterwards.
  data_.assign(image->getData(), image->getData() + image->getDataLen());
  width_ = image->getWidth();
  height_ = image->getHeight();
  premultiplied_ = image->isPremultipliedAlpha();
  format_ = g_defaultFormat;
  return true;
}

bool Texture2D::initWithData(const unsigned char* rgba, int pixelsWide, int pixelsHigh) {
  if (!rgba || pixelsWide <= 0 || pixelsHigh <= 0) return false;
  // Widened before multiplying, so that a large picture does not overflow int.
  data_.assign(rgba, rgba + static_cast<size_t>(pixelsWide) * static_cast<size_t>(pixelsHigh) * 4);
  width_ = pixelsWide;
  height_ = pixelsHigh;
  format_ = g_defaultFormat;
  return true;
}

Size Texture2D::getContentSize() const {
  float scale = Director::getInstance()->getContentScaleFactor();
  return Size(static_cast<float>(width_) / scale, static_cast<float>(height_) / scale);
}

Color4B Texture2D::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B();
  // Rows follow each other without padding: at width 10, pixel (2, 1) starts at byte (10 + 2) * 4
  // = 48.
  const unsigned char* p = &data_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
