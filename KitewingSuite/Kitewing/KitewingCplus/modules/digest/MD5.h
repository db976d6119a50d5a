// MD5 message digests (RFC 1321) as 32 lower-case hex characters, and the salted digest that
// tells whether a data file the game wrote was changed behind its back.
#pragma once

#include <cstdint>
#include <string>

class MD5 {
 public:
  // Length of the built-in data-file salt.
  static constexpr size_t kSaltLength = 79;

  MD5();

  void Init();
  void Update(const unsigned char* data, unsigned int length);
  // Pads the message, stores the digest and its text, then clears the running state.
  void Final();
  void writeToString();

  // Each returns the object's text, valid until this object digests again.
  const char* digestMemory(const unsigned char* data, int length);
  // The empty text when the file cannot be opened or read.
  const char* digestFile(const char* path);
  // MD5 of the text followed by the salt whose last character is replaced by a zero byte.
  const char* secureDigest(const char* text);
  // secureDigest of the hex digest of the data.
  const char* digestString(const unsigned char* data, unsigned long length);

  const unsigned char* digest() const { return digest_; }
  const char* text() const { return text_; }

  // The salt of secureDigest and digestString: one process-wide setting shared by the code that
  // stores a digest and the code that checks it. setSalt refuses an empty salt (returns false);
  // resetSalt goes back to the built-in one.
  static std::string salt();
  static bool setSalt(const std::string& salt);
  static void resetSalt();

 private:
  void transform(const unsigned char block[64]);

  uint32_t state_[4];
  uint32_t count_[2];  // message bits absorbed so far, low word first
  unsigned char buffer_[64];
  unsigned char digest_[16];
  char text_[33];
};
