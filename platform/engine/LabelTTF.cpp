// Text labels with the fixed size metric.
#include "platform/engine/LabelTTF.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <vector>

#include "platform/engine/BitmapFont.h"
#include "platform/engine/RenderTexture.h"

namespace engine {

namespace {
// Measures text by a fixed cell size and draws it as rectangles in the same cells. Setters that
// change the text, font size or dimensions end in updateSize, so the content size follows at once.
// measure only counts rows, while drawnLines builds them for draw; both split here and must wrap
// alike, or the glyphs would not fit the measured box. Splitting starts with one line, so empty
// text yields one empty line, which the size code treats separately.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') lines.emplace_back();
    else lines.back() += c;
  }
  return lines;
}
}  // namespace

unsigned LabelTTF::codePoints(const std::string& text) {
  unsigned n = 0;
  for (unsigned char c : text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so the two bytes C3 A9
    // make one code point.
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

Size LabelTTF::measure(const std::string& text, float fontSize, const Size& dimensions) {
  float charWidth = kCharWidthPerPoint * fontSize;
  float lineHeight = kLineHeightPerPoint * fontSize;
  std::vector<std::string> lines = splitLines(text);
  if (dimensions.width <= 0) {
    // Returned early because the single empty line from splitLines would otherwise give the height
    // of one row.
    if (text.empty()) return Size(dimensions.width > 0 ? dimensions.width : 0, dimensions.height > 0 ? dimensions.height : 0);
    unsigned widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, codePoints(l));
    float h = dimensions.height > 0 ? dimensions.height : lineHeight * static_cast<float>(lines.size());
    return Size(charWidth * static_cast<float>(widest), h);
  }
  // Kept in range before the cast: a huge or infinite width holds any line.
  float fit = charWidth > 0 ? std::floor(dimensions.width / charWidth) : 1;
  // The negated test also sends NaN to one per line, and 4e9 lies below UINT_MAX, so the cast
  // stays in range. Size 20 and width 100 give a cell of 12 and 8 code points a line.
  unsigned perLine = !(fit >= 1) ? 1u : fit >= 4e9f ? UINT_MAX : static_cast<unsigned>(fit);
  unsigned wrapped = 0;
  for (const std::string& l : lines) {
    unsigned n = codePoints(l);
    // Division rounded up, written so that it cannot overflow when perLine is UINT_MAX. At 8 a
    // line, 8 code points take one row and 17 take three, 72 high at size 20. An empty line still
    // takes a row.
    wrapped += n == 0 ? 1 : (n - 1) / perLine + 1;
  }
  float h = dimensions.height > 0 ? dimensions.height : (text.empty() ? 0 : lineHeight * static_cast<float>(wrapped));
  return Size(dimensions.width, h);
}

LabelTTF* LabelTTF::create() { return createAutoreleased<LabelTTF>(); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
  return create(text, fontName, fontSize, Size(), TextAlignment::kCenter, VerticalTextAlignment::kTop);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextAlignment hAlignment) {
  return create(text, fontName, fontSize, dimensions, hAlignment, VerticalTextAlignment::kTop);
}

// The other overloads that take text end here. The label is autoreleased, so a caller that keeps
// it must retain it.
LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextAlignment hAlignment, VerticalTextAlignment vAlignment) {
  LabelTTF* l = new LabelTTF();
  l->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
  l->autorelease();
  return l;
}

bool LabelTTF::init() {
  return initWithString("", "Helvetica", 12, Size(), TextAlignment::kCenter, VerticalTextAlignment::kTop);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextAlignment hAlignment, VerticalTextAlignment vAlignment) {
  Sprite::init();
  text_ = text;
  fontName_ = fontName;
  fontSize_ = fontSize;
  dimensions_ = dimensions;
  hAlignment_ = hAlignment;
  vAlignment_ = vAlignment;
  // Comes last because it reads the text, font size and dimensions set above.
  updateSize();
  return true;
}

void LabelTTF::updateSize() { setContentSize(measure(text_, fontSize_, dimensions_)); }

void LabelTTF::setString(const std::string& text) {
  text_ = text;
  updateSize();
}

// The size stays as it is, since neither measure nor draw reads the font name.
void LabelTTF::setFontName(const std::string& name) { fontName_ = name; }

void LabelTTF::setFontSize(float size) {
  fontSize_ = size;
  updateSize();
}

void LabelTTF::setDimensions(const Size& dimensions) {
  dimensions_ = dimensions;
  updateSize();
}

// The flag is ignored: draw reads the stroke settings each time, and the metric does not depend on
// them.
void LabelTTF::enableStroke(const Color3B& color, float size, bool) {
  strokeEnabled_ = true;
  strokeColor_ = color;
  strokeSize_ = size;
}

void LabelTTF::disableStroke(bool) { strokeEnabled_ = false; }

void LabelTTF::enableShadow(const Size& offset, float opacity, float blur, bool) {
  shadowEnabled_ = true;
  shadowOffset_ = offset;
  shadowOpacity_ = opacity;
  shadowBlur_ = blur;
}

void LabelTTF::disableShadow(bool) { shadowEnabled_ = false; }

void LabelTTF::setFontFillColor(const Color3B& color, bool) { fillColor_ = color; }

}  // namespace engine

// ---- drawing ----

namespace engine {

namespace {
// The lines as drawn: split at "\n", then wrapped as the metric wraps them.
std::vector<std::vector<uint32_t>> drawnLines(const std::string& text, float fontSize, const Size& dimensions) {
  std::vector<std::vector<uint32_t>> out;
  float charWidth = LabelTTF::kCharWidthPerPoint * fontSize;
  float fit = dimensions.width > 0 && charWidth > 0 ? std::floor(dimensions.width / charWidth) : 0;
  // Without a width the whole line stays in one piece. The limits otherwise follow measure, so
  // both break at the same code points.
  size_t perLine = dimensions.width <= 0 ? SIZE_MAX : !(fit >= 1) ? 1 : fit >= 4e9f ? SIZE_MAX : static_cast<size_t>(fit);
  for (const std::string& line : splitLines(text)) {
    std::vector<uint32_t> cps = BitmapFont::decodeUtf8(line);
    if (cps.empty()) {
      // Kept as an empty row so that the lines below it hold their place.
      out.emplace_back();
      continue;
    }
    // The step is cut to what remains, so the index ends exactly on the size.
    for (size_t at = 0; at < cps.size(); at += std::min(perLine, cps.size() - at)) {
      size_t n = std::min(perLine, cps.size() - at);
      out.emplace_back(cps.begin() + static_cast<std::ptrdiff_t>(at), cps.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
  }
  return out;
}

// Tints one colour by another, with 255 as neutral: 255 leaves a channel as it is, and 128 by 128
// gives 64, rounded down.
Color3B multiply(const Color3B& a, const Color3B& b) {
  return Color3B(static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
                 static_cast<uint8_t>(a.b * b.b / 255));
}
}  // namespace

// Each glyph pixel is a square of a tenth of the font size; a cell (0.6 x 1.2 of the size) holds
// the 5 x 7 glyph with half a pixel beside it and a quarter of the size above. Runs of set pixels
// are filled as one rectangle; a stroke is the same runs grown by the stroke size, drawn first.
void LabelTTF::draw() {
  RenderTexture* target = RenderTexture::current();
  if (!target || text_.empty() || fontSize_ <= 0) return;
  const float px = fontSize_ * 0.1f;
  const float cellWidth = kCharWidthPerPoint * fontSize_;
  const float lineHeight = kLineHeightPerPoint * fontSize_;
  std::vector<std::vector<uint32_t>> lines = drawnLines(text_, fontSize_, dimensions_);
  float blockHeight = lineHeight * static_cast<float>(lines.size());
  // The upper edge of the text block, with y growing upward. For content 100 high and a block of
  // 48 it is 100 at the top, 74 centred and 48 at the bottom.
  float top = contentSize_.height;
  if (vAlignment_ == VerticalTextAlignment::kCenter) top = (contentSize_.height + blockHeight) / 2;
  if (vAlignment_ == VerticalTextAlignment::kBottom) top = blockHeight;

  std::vector<Rect> runs;
  for (size_t li = 0; li < lines.size(); ++li) {
    const std::vector<uint32_t>& line = lines[li];
    float width = cellWidth * static_cast<float>(line.size());
    float left = 0;
    // Each line is aligned by its own length: 8 cells of 12 in a width of 100 start at 2. A line
    // wider than the content gets a negative start and hangs over both sides equally.
    if (hAlignment_ == TextAlignment::kCenter) left = (contentSize_.width - width) / 2;
    if (hAlignment_ == TextAlignment::kRight) left = contentSize_.width - width;
    // At size 20 a row is 24 high: 5 above the glyph, 14 for its seven pixel rows and 5 below.
    float glyphTop = top - lineHeight * static_cast<float>(li) - fontSize_ * 0.25f;
    for (size_t ci = 0; ci < line.size(); ++ci) {
      float x0 = left + cellWidth * static_cast<float>(ci) + px * 0.5f;
      for (int r = 0; r < BitmapFont::kRows; ++r) {
        uint8_t bits = BitmapFont::glyphRow(line[ci], r);
        float y = glyphTop - px * static_cast<float>(r + 1);
        for (int c = 0; c < BitmapFont::kColumns;) {
          // The leftmost column is the highest of the kColumns bits. With five columns, 10110
          // gives a run of one at column 0 and a run of two at column 2.
          if (!(bits & (1u << (BitmapFont::kColumns - 1 - c)))) {
            ++c;
            continue;
          }
          int start = c;
          while (c < BitmapFont::kColumns && (bits & (1u << (BitmapFont::kColumns - 1 - c)))) ++c;
          runs.emplace_back(x0 + px * static_cast<float>(start), y, px * static_cast<float>(c - start), px);
        }
      }
    }
  }
  // All strokes go down before the first fill; drawn glyph by glyph, a stroke could cover the fill
  // of its neighbour.
  if (strokeEnabled_ && strokeSize_ > 0) {
    Color3B stroke = multiply(strokeColor_, displayedColor_);
    for (const Rect& r : runs) {
      target->fillRect(Rect(r.origin.x - strokeSize_, r.origin.y - strokeSize_, r.size.width + 2 * strokeSize_,
                            r.size.height + 2 * strokeSize_),
                       stroke, displayedOpacity_);
    }
  }
  // The node's displayed colour tints the fill as it does the stroke, so a white label shows that
  // colour unchanged.
  Color3B fill = multiply(fillColor_, displayedColor_);
  for (const Rect& r : runs) target->fillRect(r, fill, displayedOpacity_);
}

}  // namespace engine
