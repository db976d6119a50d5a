// Build configurations for tests: a configuration read from a given document text, the shared
// configuration replaced by one read from a text, and a helper that edits one top-level key.
#pragma once

#include <string>

class VGGameConfig;

// A salt for signed requests in tests: 25 characters, as the server's.
extern const char kTestRequestSalt[];

// A configuration of its own (not the shared one) read from the text, which the scripted Java
// side hands over as the build configuration; released on scope exit.
class ConfigFromText {
 public:
  explicit ConfigFromText(const std::string& text);
  ~ConfigFromText();
  ConfigFromText(const ConfigFromText&) = delete;
  ConfigFromText& operator=(const ConfigFromText&) = delete;
  VGGameConfig* get() const { return config_; }

 private:
  VGGameConfig* config_;
};

// Makes VGGameConfig::sharedInstance() the configuration read from the text.
void installSharedGameConfig(const std::string& text);

// The document with its top-level key set to the JSON value text, or removed when value is null.
std::string withKey(const std::string& document, const char* key, const char* value);
