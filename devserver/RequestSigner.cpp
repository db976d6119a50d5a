// Checksums and response hashes over the salts of the server settings.
#include "RequestSigner.h"

#include <utility>

#include "Digest.h"

namespace devserver {

// Computes SHA-256 digests over two values fixed at construction: the request salt leads the game
// checksum and the response hash, and the social key ends the social checksum. The order of the
// parts is part of the protocol, since another order gives another digest.
RequestSigner::RequestSigner(std::string requestSalt, std::string socialKey)
    : requestSalt_(std::move(requestSalt)), socialKey_(std::move(socialKey)) {}

std::string RequestSigner::gameChecksum(const SignedFields& f) const {
  return Digest::sha256Hex(
      {requestSalt_, f.gameCode, f.timestamp, f.version, f.userKey, f.userType, f.platform, f.body});
}

std::string RequestSigner::socialChecksum(const std::string& userKey, const std::string& body,
                                          const std::string& timestamp) const {
  return Digest::sha256Hex({userKey, body, timestamp, socialKey_});
}

std::string RequestSigner::responseHash(const std::string& body) const {
  return Digest::sha256Hex({requestSalt_, body});
}

bool RequestSigner::sameDigest(const std::string& a, const std::string& b) {
  // The loop indexes b by the size of a, so the lengths must agree first.
  if (a.empty() || a.size() != b.size()) return false;
  unsigned char difference = 0;
  // OR keeps every differing bit, so one unequal byte leaves the result nonzero wherever it
  // stands.
  for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace devserver
