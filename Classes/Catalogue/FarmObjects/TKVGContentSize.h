// A drawing size, width and height, of one animal state of a habitat.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class TKVGContentSize : public KWObject {
 public:
  // Two comma-separated integers: width, height.
  explicit TKVGContentSize(const std::string& text);

  int32_t getWidth() const { return m_width; }
  int32_t getHeight() const { return m_height; }

 private:
  int32_t m_width = 0;
  int32_t m_height = 0;
};
