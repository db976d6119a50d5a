// Text labels with the fixed size metric.
#include "engine/LabelTTF.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace engine {

namespace {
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
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

Size LabelTTF::measure(const std::string& text, float fontSize, const Size& dimensions) {
  float charWidth = kCharWidthPerPoint * fontSize;
  float lineHeight = kLineHeightPerPoint * fontSize;
  std::vector<std::string> lines = splitLines(text);
  if (dimensions.width <= 0) {
    if (text.empty()) return Size(dimensions.width > 0 ? dimensions.width : 0, dimensions.height > 0 ? dimensions.height : 0);
    unsigned widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, codePoints(l));
    float h = dimensions.height > 0 ? dimensions.height : lineHeight * static_cast<float>(lines.size());
    return Size(charWidth * static_cast<float>(widest), h);
  }
  // Kept in range before the cast: a huge or infinite width holds any line.
  float fit = charWidth > 0 ? std::floor(dimensions.width / charWidth) : 1;
  unsigned perLine = !(fit >= 1) ? 1u : fit >= 4e9f ? UINT_MAX : static_cast<unsigned>(fit);
  unsigned wrapped = 0;
  for (const std::string& l : lines) {
    unsigned n = codePoints(l);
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
  updateSize();
  return true;
}

void LabelTTF::updateSize() { setContentSize(measure(text_, fontSize_, dimensions_)); }

void LabelTTF::setString(const std::string& text) {
  text_ = text;
  updateSize();
}

void LabelTTF::setFontName(const std::string& name) { fontName_ = name; }

void LabelTTF::setFontSize(float size) {
  fontSize_ = size;
  updateSize();
}

void LabelTTF::setDimensions(const Size& dimensions) {
  dimensions_ = dimensions;
  updateSize();
}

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
