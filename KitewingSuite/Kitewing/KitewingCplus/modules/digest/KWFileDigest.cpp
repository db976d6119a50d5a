// File digests over OpenSSL's EVP interface.
#include "KWFileDigest.h"

#include <openssl/evp.h>

#include <cctype>
#include <cstdio>
#include <memory>

namespace {

// Streams a file through an OpenSSL digest context in pieces of this size and writes the result as
// hex, which matches compares with an expected text. Each failed step returns an empty string, and
// matches counts that as a mismatch. The unique_ptrs release file and context on every early
// return.
constexpr size_t kReadSize = 16384;

struct DigestContext {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string KWFileDigest::sha256Hex(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  std::unique_ptr<EVP_MD_CTX, DigestContext> context(EVP_MD_CTX_new());
  if (!file || !context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return std::string();
  unsigned char buffer[kReadSize];
  size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    if (EVP_DigestUpdate(context.get(), buffer, read) != 1) return std::string();
  }
  // fread returns 0 at the end of the file and on an error alike; without this check a partly read
  // file would get a digest.
  if (std::ferror(file.get())) return std::string();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return std::string();
  static const char kHex[] = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    text.push_back(kHex[digest[i] >> 4]);
    text.push_back(kHex[digest[i] & 0x0f]);
  }
  return text;
}

bool KWFileDigest::matches(const std::string& path, const std::string& expectedHex) {
  const std::string actual = sha256Hex(path);
  if (actual.empty() || actual.size() != expectedHex.size()) return false;
  for (size_t i = 0; i < actual.size(); ++i) {
    // Only the expected text is folded, since sha256Hex writes lower-case digits.
    if (actual[i] != std::tolower(static_cast<unsigned char>(expectedHex[i]))) return false;
  }
  return true;
}
