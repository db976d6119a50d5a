// Keyboard text field: attach, detach, insertion and deletion through the delegate.
#include "platform/engine/TextFieldTTF.h"

#include "platform/engine/Keyboard.h"
#include "platform/engine/TextFieldDelegate.h"

namespace engine {

// Keeps typed text apart from what the label shows, which is the placeholder while nothing is
// typed. Each change of text or colour is stored first and then pushed to the label by one
// refresh. Attaching, detaching, typing and deleting ask the delegate before anything changes, and
// true stops the step. Leaving the scene and destruction detach from the keyboard without asking.
TextFieldTTF::~TextFieldTTF() { Keyboard::getInstance()->detach(this); }

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                     TextAlignment alignment, const std::string& fontName,
                                                     float fontSize) {
  auto* field = new TextFieldTTF();
  if (!field->initWithString("", fontName, fontSize, dimensions, alignment, VerticalTextAlignment::kTop)) {
    delete field;
    return nullptr;
  }
  field->placeholder_ = placeholder;
  field->refresh();
  field->autorelease();
  return field;
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                     float fontSize) {
  return textFieldWithPlaceHolder(placeholder, Size(), TextAlignment::kCenter, fontName, fontSize);
}

void TextFieldTTF::refresh() {
  bool empty = input_.empty();
  // Calls the label's own version: this class's setString would store the placeholder as typed
  // text and call refresh again without end.
  LabelTTF::setString(empty ? placeholder_ : input_);
  LabelTTF::setColor(empty ? placeholderColor_ : textColor_);
}

void TextFieldTTF::setString(const std::string& text) {
  input_ = text;
  refresh();
}

void TextFieldTTF::setPlaceHolder(const std::string& text) {
  placeholder_ = text;
  refresh();
}

void TextFieldTTF::setColorSpaceHolder(const Color3B& color) {
  placeholderColor_ = color;
  refresh();
}

void TextFieldTTF::setColor(const Color3B& color) {
  textColor_ = color;
  refresh();
}

bool TextFieldTTF::attachWithIME() {
  if (attached_) return true;
  if (delegate_ && delegate_->onTextFieldAttachWithIME(this)) return false;
  attached_ = true;
  Keyboard::getInstance()->attach(this);
  return true;
}

bool TextFieldTTF::detachWithIME() {
  if (!attached_) return true;
  if (delegate_ && delegate_->onTextFieldDetachWithIME(this)) return false;
  attached_ = false;
  Keyboard::getInstance()->detach(this);
  return true;
}

void TextFieldTTF::keyboardInsertText(const std::string& text) {
  if (!attached_) return;
  // The delegate may release the field during the callbacks, and members are still used after
  // them.
  RefPtr<TextFieldTTF> keep = RefPtr<TextFieldTTF>::retain(this);
  if (delegate_ && delegate_->onTextFieldInsertText(this, text.c_str(), static_cast<int>(text.size()))) return;
  // Tested after the delegate had its say, so a refused return key leaves the field attached.
  if (text == "\n") {
    detachWithIME();
    return;
  }
  input_ += text;
  refresh();
}

void TextFieldTTF::keyboardDeleteBackward() {
  if (!attached_ || input_.empty()) return;
  // Steps back over UTF-8 continuation bytes (binary 10xxxxxx) to the start of the last character.
  // For "é", bytes C3 A9, it moves from A9 to C3 and both bytes go.
  size_t start = input_.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(input_[start]) & 0xC0) == 0x80) --start;
  std::string deleted = input_.substr(start);
  if (delegate_ && delegate_->onTextFieldDeleteBackward(this, deleted.c_str(), static_cast<int>(deleted.size()))) {
    return;
  }
  input_.erase(start);
  refresh();
}

void TextFieldTTF::keyboardReturn() { keyboardInsertText("\n"); }

void TextFieldTTF::keyboardDetached() { attached_ = false; }

void TextFieldTTF::onExit() {
  if (attached_) {
    // detachWithIME is not used here, since the delegate could refuse it and leave a field outside
    // the scene attached.
    attached_ = false;
    Keyboard::getInstance()->detach(this);
  }
  LabelTTF::onExit();
}

}  // namespace engine
