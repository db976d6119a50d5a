// SHA-256 of a text as 64 lower-case hex digits, and a password digest for stored accounts; the
// server's own code over OpenSSL, shared with nothing of the library's request code.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace devserver {

class Digest {
 public:
  // Empty when OpenSSL fails (then no checksum and no hash can match).
  static std::string sha256Hex(const std::string& text);
  // The same over the parts one after another, as if joined, without joining them.
  static std::string sha256Hex(std::initializer_list<std::string_view> parts);
  // PBKDF2-HMAC-SHA-256 of the password with the salt, as hex.
  static std::string passwordHash(const std::string& password, const std::string& salt);
  // Count random bytes from OpenSSL as hex; empty when the generator fails.
  static std::string randomHex(size_t count);
};

}  // namespace devserver
