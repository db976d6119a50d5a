// NonTransparentTapChecker: reads a sprite's mask image (PNG, RGBA) and answers whether a point
// in the sprite's space falls on a pixel that is not fully zero.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

class NonTransparentTapChecker : public engine::Ref {
 public:
  explicit NonTransparentTapChecker(const std::string& imageName);
  ~NonTransparentTapChecker() override;

  // Loads the image; a missing or unreadable file leaves a checker of zero size.
  bool init(const std::string& imageName);
  bool tapsOnNonTransparent(const engine::Point& point) const;
  static bool isZeroPixel(const unsigned char* pixel);

  uint16_t getWidth() const { return width_; }
  uint16_t getHeight() const { return height_; }

 private:
  engine::RefPtr<engine::Image> image_;
  engine::Rect bounds_;
  uint16_t width_ = 0;
  uint16_t height_ = 0;
};
