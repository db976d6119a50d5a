// NonTransparentTapChecker: the mask image is read from file on every construction (no cache).
#include "NonTransparentTapChecker.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Image.h"

// Loads the mask once, after which each tap is turned into a pixel index and tested for any
// nonzero byte. A failed load is not reported here, but leaves a zero size that makes every tap
// transparent.
NonTransparentTapChecker::NonTransparentTapChecker(const std::string& imageName) { init(imageName); }

NonTransparentTapChecker::~NonTransparentTapChecker() = default;

bool NonTransparentTapChecker::init(const std::string& imageName) {
  image_ = engine::RefPtr<engine::Image>::adopt(new engine::Image());
  const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(imageName);
  // The size is stored in 16 bits, so a larger image is refused rather than cut to a wrong width.
  const bool loaded = !imageName.empty() && image_->initWithImageFile(path) && image_->getWidth() > 0 &&
                      image_->getHeight() > 0 && image_->getWidth() <= 0xFFFF && image_->getHeight() <= 0xFFFF;
  width_ = loaded ? static_cast<uint16_t>(image_->getWidth()) : 0;
  height_ = loaded ? static_cast<uint16_t>(image_->getHeight()) : 0;
  bounds_ = engine::Rect(0, 0, width_, height_);
  return loaded;
}

bool NonTransparentTapChecker::isZeroPixel(const unsigned char* pixel) {
  return pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0 && pixel[3] == 0;
}

bool NonTransparentTapChecker::tapsOnNonTransparent(const engine::Point& point) const {
  if (!bounds_.containsPoint(point)) return false;
  // A checker without an image has bounds holding only the origin: nothing is opaque there.
  if (width_ == 0 || height_ == 0) return false;
  const unsigned x = static_cast<unsigned>(point.x) % width_;
  // Image rows run from the top while y runs upwards: with height 10, y 9 gives row 1. The modulo
  // keeps points on the bounds' edge inside the image.
  const unsigned y = static_cast<unsigned>(height_ - point.y) % height_;
  const size_t index = static_cast<size_t>(width_) * y + x;
  // The index counts pixels of four bytes; a shorter buffer is caught here before it is read past
  // its end.
  if (index * 4 + 4 > image_->getDataLen()) {
    KWLog::log("index is bigger than image size.");
    return false;
  }
  return !isZeroPixel(image_->getData() + index * 4);
}
