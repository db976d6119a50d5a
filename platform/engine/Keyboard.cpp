// The simulated keyboard's one client and the keys handed to it.
#include "platform/engine/Keyboard.h"

#include "platform/engine/KeyboardClient.h"

namespace engine {

namespace {
// Passes typed text, deletion and return to one attached client. The client pointer is not owned,
// so a client must detach before it is destroyed. Losing the keyboard to another client or through
// close is reported by keyboardDetached.
Keyboard* g_keyboard = nullptr;
}

Keyboard* Keyboard::getInstance() {
  if (!g_keyboard) g_keyboard = new Keyboard();
  return g_keyboard;
}

void Keyboard::destroyInstance() {
  delete g_keyboard;
  g_keyboard = nullptr;
}

void Keyboard::attach(KeyboardClient* client) {
  if (client == client_) return;
  KeyboardClient* before = client_;
  // Switched before the old client is told, so a detach call from its callback no longer matches
  // and leaves the new client attached.
  client_ = client;
  if (before) before->keyboardDetached();
}

void Keyboard::detach(KeyboardClient* client) {
  if (client && client == client_) client_ = nullptr;
}

void Keyboard::type(const std::string& text) {
  if (client_ && !text.empty()) client_->keyboardInsertText(text);
}

void Keyboard::typeEachCharacter(const std::string& text) {
  size_t i = 0;
  // The client is tested for each character, since an insert may close the keyboard.
  while (i < text.size() && client_) {
    size_t len = 1;
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0) len = 4;
    else if (lead >= 0xE0) len = 3;
    else if (lead >= 0xC0) len = 2;
    client_->keyboardInsertText(text.substr(i, len));
    i += len;
  }
}

void Keyboard::deleteBackward() {
  if (client_) client_->keyboardDeleteBackward();
}

void Keyboard::pressReturn() {
  if (client_) client_->keyboardReturn();
}

void Keyboard::close() {
  KeyboardClient* client = client_;
  client_ = nullptr;
  if (client) client->keyboardDetached();
}

}  // namespace engine
