// A decoded picture: 8-bit RGBA pixels, rows from the top. PNG files are decoded through libpng;
// their colours are multiplied by alpha, so a fully transparent pixel reads as four zero bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

class Image : public Ref {
 public:
  static Image* create();
  bool init() { return true; }

  bool initWithImageFile(const std::string& path);
  bool initWithImageData(const unsigned char* data, size_t length);  // PNG bytes
  // Raw RGBA rows (4 bytes a pixel, rows from the top); other layouts are refused.
  bool initWithRawData(const unsigned char* data, size_t length, int width, int height,
                       int bitsPerComponent = 8, bool premultiplied = false);

  const unsigned char* getData() const { return data_.data(); }
  size_t getDataLen() const { return data_.size(); }
  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  bool hasAlpha() const { return hasAlpha_; }
  bool isPremultipliedAlpha() const { return premultiplied_; }
  // The four bytes of pixel (x, y), y counted from the top; zeros outside.
  void pixelAt(int x, int y, unsigned char rgba[4]) const;

  bool saveToPNG(const std::string& path) const;

 private:
  std::vector<unsigned char> data_;
  int width_ = 0, height_ = 0;
  bool hasAlpha_ = false;
  bool premultiplied_ = false;
};

}  // namespace engine
