// SHA-256 of a file's bytes as 64 lower-case hex digits, for checking a downloaded file against
// the digest its catalogue row names. Read natively in pieces, so a file of any size or content
// (zip archives hold zero bytes) is digested whole.
#pragma once

#include <string>

class KWFileDigest {
 public:
  // Empty when the file cannot be read or the digest fails.
  static std::string sha256Hex(const std::string& path);
  // True when the digest of the file equals the expected hex text (either letter case).
  static bool matches(const std::string& path, const std::string& expectedHex);
};
