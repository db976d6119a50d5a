// A texture: the pixels of an image kept in memory (headless), with its pixel and content sizes.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace engine {

class Image;

enum class PixelFormat { kRGBA8888, kRGB888, kRGB565, kRGBA4444, kRGB5A1, kA8, kDefault = kRGBA8888 };

class Texture2D : public Ref {
 public:
  Texture2D() = default;
  bool initWithImage(const Image* image);
  // Raw RGBA rows from the top.
  bool initWithData(const unsigned char* rgba, int pixelsWide, int pixelsHigh);

  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  Size getContentSizeInPixels() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
  // Points: pixels divided by the director's content scale factor.
  Size getContentSize() const;
  bool hasPremultipliedAlpha() const { return premultiplied_; }
  PixelFormat getPixelFormat() const { return format_; }
  // RGBA of pixel (x, y), y from the top; transparent outside.
  Color4B pixelAt(int x, int y) const;
  const std::vector<unsigned char>& data() const { return data_; }

  void setAntiAliasTexParameters() { antiAlias_ = true; }
  void setAliasTexParameters() { antiAlias_ = false; }
  bool isAntiAlias() const { return antiAlias_; }

  // The cache key it was loaded under (empty for textures made in code).
  const std::string& getPath() const { return path_; }
  void setPath(const std::string& path) { path_ = path; }

  // The format newly made textures record.
  static void setDefaultAlphaPixelFormat(PixelFormat format);
  static PixelFormat defaultAlphaPixelFormat();

 private:
  std::vector<unsigned char> data_;
  int width_ = 0, height_ = 0;
  bool premultiplied_ = false;
  bool antiAlias_ = true;
  PixelFormat format_ = PixelFormat::kRGBA8888;
  std::string path_;
};

}  // namespace engine
