// What takes text from the simulated keyboard: an edit box or a keyboard text field.
#pragma once

#include <string>

namespace engine {

class KeyboardClient {
 public:
  virtual ~KeyboardClient() = default;
  virtual void keyboardInsertText(const std::string& text) = 0;
  virtual void keyboardDeleteBackward() = 0;
  virtual void keyboardReturn() = 0;
  // The keyboard went to another client or was closed by the host.
  virtual void keyboardDetached() = 0;
};

}  // namespace engine
