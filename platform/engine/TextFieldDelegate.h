// Asked by a keyboard text field before it attaches to or detaches from the keyboard and before
// it takes or deletes text; answering true refuses.
#pragma once

namespace engine {

class TextFieldTTF;

class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool onTextFieldAttachWithIME(TextFieldTTF* sender) { (void)sender; return false; }
  virtual bool onTextFieldDetachWithIME(TextFieldTTF* sender) { (void)sender; return false; }
  // A chunk of typed text with its length in bytes; the return key arrives as "\n".
  virtual bool onTextFieldInsertText(TextFieldTTF* sender, const char* text, int length) {
    (void)sender, (void)text, (void)length;
    return false;
  }
  // The last character, about to be deleted, with its length in bytes.
  virtual bool onTextFieldDeleteBackward(TextFieldTTF* sender, const char* deletedText, int length) {
    (void)sender, (void)deletedText, (void)length;
    return false;
  }
};

}  // namespace engine
