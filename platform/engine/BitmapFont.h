// The headless engine's only typeface: 5 x 7 pixel glyphs for printable ASCII, enough to read
// labels in a drawn frame. Other code points show as a hollow box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class BitmapFont {
 public:
  static constexpr int kColumns = 5;
  static constexpr int kRows = 7;

  // Row `row` (0 at the top) of a glyph: bit 4 is the leftmost column.
  static uint8_t glyphRow(uint32_t codePoint, int row);
  // The code points of a UTF-8 text; a byte that starts no valid sequence counts as one U+FFFD,
  // so there is one code point per byte that is not a continuation byte.
  static std::vector<uint32_t> decodeUtf8(const std::string& text);
};

}  // namespace engine
