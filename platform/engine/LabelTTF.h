// A TrueType text label. Headless, it draws with the built-in bitmap font, one glyph cell of the
// metric per code point, aligned in the content; the content size follows a fixed metric so that
// font fitting is deterministic:
//   a line of n UTF-8 code points is 0.6 x fontSize x n wide, a line is 1.2 x fontSize high;
//   without dimensions the content is (widest line, lines x line height), and empty text is 0 x 0;
//   with a dimension width w the text wraps every floor(w / (0.6 x fontSize)) code points (at
//   least one), the width is w, and the height is the dimension height or, when that is 0, the
//   wrapped lines' height. Lines are split at "\n". Stroke and shadow change nothing in the size.
#pragma once

#include <string>

#include "platform/engine/Sprite.h"

namespace engine {

enum class TextAlignment { kLeft, kCenter, kRight };
enum class VerticalTextAlignment { kTop, kCenter, kBottom };

class LabelTTF : public Sprite {
 public:
  static constexpr float kCharWidthPerPoint = 0.6f;
  static constexpr float kLineHeightPerPoint = 1.2f;

  static LabelTTF* create();
  static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
  static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                          TextAlignment hAlignment);
  static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                          TextAlignment hAlignment, VerticalTextAlignment vAlignment);
  bool init() override;
  bool initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                      TextAlignment hAlignment, VerticalTextAlignment vAlignment);

  virtual void setString(const std::string& text);
  const char* getString() const { return text_.c_str(); }
  const std::string& text() const { return text_; }
  void setFontName(const std::string& name);
  const std::string& getFontName() const { return fontName_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  void setDimensions(const Size& dimensions);
  const Size& getDimensions() const { return dimensions_; }
  void setHorizontalAlignment(TextAlignment a) { hAlignment_ = a; }
  TextAlignment getHorizontalAlignment() const { return hAlignment_; }
  void setVerticalAlignment(VerticalTextAlignment a) { vAlignment_ = a; }
  VerticalTextAlignment getVerticalAlignment() const { return vAlignment_; }

  void enableStroke(const Color3B& color, float size, bool update = true);
  void disableStroke(bool update = true);
  bool isStrokeEnabled() const { return strokeEnabled_; }
  const Color3B& getStrokeColor() const { return strokeColor_; }
  float getStrokeSize() const { return strokeSize_; }
  void enableShadow(const Size& offset, float opacity, float blur, bool update = true);
  void disableShadow(bool update = true);
  bool isShadowEnabled() const { return shadowEnabled_; }
  void setFontFillColor(const Color3B& color, bool update = true);
  const Color3B& getFontFillColor() const { return fillColor_; }

  // The metric above, for a text and a font size.
  static Size measure(const std::string& text, float fontSize, const Size& dimensions);
  static unsigned codePoints(const std::string& text);

  void draw() override;

 private:
  void updateSize();

  std::string text_;
  std::string fontName_ = "Helvetica";
  float fontSize_ = 12;
  Size dimensions_;
  TextAlignment hAlignment_ = TextAlignment::kCenter;
  VerticalTextAlignment vAlignment_ = VerticalTextAlignment::kTop;
  bool strokeEnabled_ = false;
  Color3B strokeColor_ = Color3B::kBlack;
  float strokeSize_ = 0;
  bool shadowEnabled_ = false;
  Size shadowOffset_;
  float shadowOpacity_ = 0, shadowBlur_ = 0;
  Color3B fillColor_ = Color3B::kWhite;
};

}  // namespace engine
