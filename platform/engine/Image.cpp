// PNG decoding and encoding through libpng's simplified interface.
#include "platform/engine/Image.h"

#include <png.h>

#include <cstring>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {
// Larger than any texture the GL view takes; refused before a buffer is made for it, so a small
// hostile file cannot claim gigabytes (or a size that overflows).
constexpr png_uint_32 kMaxSide = 8192;
}  // namespace

Image* Image::create() {
  Image* i = new Image();
  i->autorelease();
  return i;
}

bool Image::initWithImageFile(const std::string& path) {
  std::string bytes;
  if (!FileUtils::getInstance()->getContents(path, &bytes)) return false;
  // The string is only borrowed for the decode; the pixels end up in a buffer of their own.
  if (!initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())) {
    log("Image: cannot decode %s", path.c_str());
    return false;
  }
  return true;
}

bool Image::initWithImageData(const unsigned char* data, size_t length) {
  // The length is tested first because the signature check reads eight bytes.
  if (!data || length < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
  png_image image;
  // libpng's simplified interface expects a zeroed struct with the version set before reading
  // begins.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, length)) return false;
  if (image.width > kMaxSide || image.height > kMaxSide) {
    log("Image: %ux%u is larger than %u pixels a side", image.width, image.height, kMaxSide);
    // Reading has begun, so libpng holds decoder state that must be freed when the read is not
    // finished.
    png_image_free(&image);
    return false;
  }
  // Must come before the next line: PNG_FORMAT_RGBA carries the alpha flag itself, so afterwards
  // each picture would seem to have alpha.
  hasAlpha_ = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  // With both sides at most 8192 this is at most 268,435,456 bytes. Decoding into a local buffer
  // leaves the old data_ in place on failure.
  std::vector<unsigned char> pixels(static_cast<size_t>(image.width) * image.height * 4);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  width_ = static_cast<int>(image.width);
  height_ = static_cast<int>(image.height);
  if (hasAlpha_) {
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
      unsigned a = pixels[i + 3];
      // Adding 127 rounds to the nearest value: 201 at alpha 128 is about 100.9 and is stored as
      // 101, where plain division gives 100.
      for (size_t k = 0; k < 3; ++k) pixels[i + k] = static_cast<unsigned char>((pixels[i + k] * a + 127) / 255);
    }
  }
  premultiplied_ = hasAlpha_;
  data_.swap(pixels);
  return true;
}

bool Image::initWithRawData(const unsigned char* data, size_t length, int width, int height,
                            int bitsPerComponent, bool premultiplied) {
  if (!data || width <= 0 || height <= 0 || bitsPerComponent != 8) return false;
  // Computed in size_t so the product is not formed in int. A longer buffer is accepted and its
  // tail ignored; the premultiplied flag is only recorded, and the colours are copied as they
  // come.
  size_t need = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (length < need) return false;
  data_.assign(data, data + need);
  width_ = width;
  height_ = height;
  hasAlpha_ = true;
  premultiplied_ = premultiplied;
  return true;
}

void Image::pixelAt(int x, int y, unsigned char rgba[4]) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    std::memset(rgba, 0, 4);
    return;
  }
  std::memcpy(rgba, &data_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4], 4);
}

bool Image::saveToPNG(const std::string& path) const {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width_);
  image.height = static_cast<png_uint_32>(height_);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, path.c_str(), 0, data_.data(), 0, nullptr)) {
    log("Image: cannot write %s", path.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
