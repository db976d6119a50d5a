// Digests through OpenSSL's EVP interface.
#include "Digest.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <vector>

namespace devserver {
namespace {

// Hashing and random bytes both end in toHex(), which turns raw bytes into text that can be stored
// or compared. The one-text SHA-256 form passes its text as a single part to the multi-part form,
// so both give the same digest for the same bytes.
constexpr int kPasswordIterations = 20000;

std::string toHex(const unsigned char* bytes, size_t count) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    // High half first, so byte 0x0a becomes "0a" and the text is always twice as long as the
    // input.
    hex += kDigits[bytes[i] >> 4];
    hex += kDigits[bytes[i] & 0x0f];
  }
  return hex;
}

}  // namespace

std::string Digest::sha256Hex(const std::string& text) { return sha256Hex({std::string_view(text)}); }

std::string Digest::sha256Hex(std::initializer_list<std::string_view> parts) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return std::string();
  // Empty parts are skipped because an empty view may hold a null pointer; they add nothing to the
  // digest.
  for (std::string_view part : parts)
    if (!part.empty() && EVP_DigestUpdate(context.get(), part.data(), part.size()) != 1) return std::string();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return std::string();
  return toHex(digest, length);
}

// The salt and kPasswordIterations both shape the result, so changing the count makes digests
// stored earlier stop matching.
std::string Digest::passwordHash(const std::string& password, const std::string& salt) {
  unsigned char out[32];
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                        kPasswordIterations, EVP_sha256(), sizeof(out), out) != 1)
    return std::string();
  return toHex(out, sizeof(out));
}

std::string Digest::randomHex(size_t count) {
  std::vector<unsigned char> bytes(count);
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return std::string();
  return toHex(bytes.data(), bytes.size());
}

}  // namespace devserver
