// The simulated on-screen keyboard: at most one client (edit box or text field) is attached;
// the host or a test types text, deletes backward and presses return on its behalf.
#pragma once

#include <string>

namespace engine {

class KeyboardClient;

class Keyboard {
 public:
  static Keyboard* getInstance();
  static void destroyInstance();

  // Opens the keyboard for the client; a client attached before is detached first.
  void attach(KeyboardClient* client);
  // Closes the keyboard when the client is the attached one; the client is not told.
  void detach(KeyboardClient* client);
  KeyboardClient* attachedClient() const { return client_; }
  bool isOpen() const { return client_ != nullptr; }

  // Each does nothing while the keyboard is closed. type hands the text over as one chunk.
  void type(const std::string& text);
  // Types each UTF-8 character as its own chunk, as a finger would.
  void typeEachCharacter(const std::string& text);
  void deleteBackward();
  void pressReturn();
  // Closes the keyboard as the host does (the client is told).
  void close();

 private:
  KeyboardClient* client_ = nullptr;
};

}  // namespace engine
