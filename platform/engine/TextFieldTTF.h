// A keyboard text field: a text label that takes its text from the simulated keyboard while it
// is attached. It shows the placeholder in the placeholder colour while its text is empty.
// getString gives the typed text (the label's shown text may be the placeholder). The return
// key arrives as the chunk "\n": refused by the delegate it adds nothing; taken, it detaches the
// field without adding the line break.
#pragma once

#include <string>

#include "platform/engine/KeyboardClient.h"
#include "platform/engine/LabelTTF.h"

namespace engine {

class TextFieldDelegate;

class TextFieldTTF : public LabelTTF, public KeyboardClient {
 public:
  ~TextFieldTTF() override;
  static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                TextAlignment alignment, const std::string& fontName,
                                                float fontSize);
  static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                float fontSize);

  // Not retained.
  void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
  TextFieldDelegate* getDelegate() const { return delegate_; }
  // False when the delegate refuses.
  bool attachWithIME();
  bool detachWithIME();
  bool isAttached() const { return attached_; }

  void setString(const std::string& text) override;
  const char* getString() const { return input_.c_str(); }
  void setPlaceHolder(const std::string& text);
  const char* getPlaceHolder() const { return placeholder_.c_str(); }
  void setColorSpaceHolder(const Color3B& color);
  const Color3B& getColorSpaceHolder() const { return placeholderColor_; }
  // The colour of typed text.
  void setColor(const Color3B& color) override;
  const Color3B& getTextColor() const { return textColor_; }
  unsigned getCharCount() const { return LabelTTF::codePoints(input_); }

  void keyboardInsertText(const std::string& text) override;
  void keyboardDeleteBackward() override;
  void keyboardReturn() override;
  void keyboardDetached() override;
  void onExit() override;

 private:
  void refresh();

  std::string input_;
  std::string placeholder_;
  Color3B placeholderColor_{127, 127, 127};
  Color3B textColor_ = Color3B::kWhite;
  TextFieldDelegate* delegate_ = nullptr;
  bool attached_ = false;
};

}  // namespace engine
