// An edit box: a one-line text entry over a nine-slice (or empty) background. A tap that ends
// inside an enabled box opens the simulated keyboard for it (see Keyboard); typed text is kept
// within the maximum length (in characters; 0 means no limit), filtered by the input mode and
// shaped by the input flag; return ends the editing. A placeholder shows while the text is
// empty; a password box shows one "*" per character.
//
// Touches: a targeted handler at the touch priority that swallows the touches it claims (those
// that begin on the box).
#pragma once

#include <string>

#include "platform/engine/KeyboardClient.h"
#include "platform/engine/Layer.h"

namespace engine {

class EditBoxDelegate;
class LabelTTF;
class Scale9Sprite;

enum class EditBoxInputMode { kAny, kEmailAddress, kNumeric, kPhoneNumber, kUrl, kDecimal, kSingleLine };
enum class EditBoxInputFlag { kPassword, kSensitive, kInitialCapsWord, kInitialCapsSentence, kInitialCapsAllCharacters };
enum class KeyboardReturnType { kDefault, kDone, kSend, kSearch, kGo };

class EditBox : public Layer, public KeyboardClient {
 public:
  ~EditBox() override;
  // The background may be none or an empty nine-slice sprite; it is stretched to the size.
  static EditBox* create(const Size& size, Scale9Sprite* background);
  bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);

  void setText(const char* text);
  const char* getText() const { return text_.c_str(); }
  void setFont(const char* fontName, float fontSize);
  void setFontName(const char* fontName);
  void setFontSize(float fontSize);
  void setFontColor(const Color3B& color);
  const std::string& getFontName() const { return fontName_; }
  float getFontSize() const { return fontSize_; }
  const Color3B& getFontColor() const { return fontColor_; }
  void setPlaceHolder(const char* text);
  const char* getPlaceHolder() const { return placeholder_.c_str(); }
  void setPlaceholderFont(const char* fontName, float fontSize);
  void setPlaceholderFontName(const char* fontName);
  void setPlaceholderFontSize(float fontSize);
  void setPlaceholderFontColor(const Color3B& color);
  const Color3B& getPlaceholderFontColor() const { return placeholderColor_; }
  float getPlaceholderFontSize() const { return placeholderFontSize_; }
  void setMaxLength(int maxLength) { maxLength_ = maxLength < 0 ? 0 : maxLength; }
  int getMaxLength() const { return maxLength_; }
  void setInputMode(EditBoxInputMode mode) { inputMode_ = mode; }
  EditBoxInputMode getInputMode() const { return inputMode_; }
  void setInputFlag(EditBoxInputFlag flag);
  EditBoxInputFlag getInputFlag() const { return inputFlag_; }
  void setReturnType(KeyboardReturnType type) { returnType_ = type; }
  KeyboardReturnType getReturnType() const { return returnType_; }
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  // Not retained.
  void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
  EditBoxDelegate* getDelegate() const { return delegate_; }

  // The keyboard for this box; what a tap does.
  void openKeyboard();
  void closeKeyboard();
  bool isEditing() const { return editing_; }
  // What the box shows: the text (masked for passwords) or the placeholder.
  LabelTTF* getLabel() const { return label_; }
  LabelTTF* getPlaceholderLabel() const { return placeholderLabel_; }
  Scale9Sprite* getBackground() const { return background_; }

  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(Touch* touch, Event* event) override;
  void ccTouchEnded(Touch* touch, Event* event) override;
  void onExit() override;

  void keyboardInsertText(const std::string& text) override;
  void keyboardDeleteBackward() override;
  void keyboardReturn() override;
  void keyboardDetached() override;

 private:
  bool hit(Touch* touch) const;
  bool accepts(const std::string& character) const;
  std::string shaped(const std::string& character) const;
  void endEditing();
  void refreshLabels();

  std::string text_;
  std::string fontName_ = "Helvetica";
  float fontSize_ = 20;
  Color3B fontColor_ = Color3B::kWhite;
  std::string placeholder_;
  std::string placeholderFontName_ = "Helvetica";
  float placeholderFontSize_ = 20;
  Color3B placeholderColor_ = Color3B::kGray;
  int maxLength_ = 0;
  EditBoxInputMode inputMode_ = EditBoxInputMode::kAny;
  EditBoxInputFlag inputFlag_ = EditBoxInputFlag::kInitialCapsSentence;
  KeyboardReturnType returnType_ = KeyboardReturnType::kDefault;
  bool enabled_ = true;
  bool editing_ = false;
  EditBoxDelegate* delegate_ = nullptr;
  Scale9Sprite* background_ = nullptr;
  LabelTTF* label_ = nullptr;
  LabelTTF* placeholderLabel_ = nullptr;
};

}  // namespace engine
