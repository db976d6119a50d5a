// The signatures of the game protocol as the server computes them: the request checksum of the
// game and log servers, the social server's checksum, and the response hash of every reply.
#pragma once

#include <string>

namespace devserver {

// The header texts a game-server checksum covers, exactly as they arrived.
struct SignedFields {
  std::string gameCode;
  std::string timestamp;
  std::string version;
  std::string userKey;
  std::string userType;
  std::string platform;
  std::string body;
};

class RequestSigner {
 public:
  RequestSigner(std::string requestSalt, std::string socialKey);

  // SHA-256 of salt, game code, time stamp, version, user key, user type, platform and body.
  std::string gameChecksum(const SignedFields& fields) const;
  // SHA-256 of user key, body, time stamp and the social-server key.
  std::string socialChecksum(const std::string& userKey, const std::string& body,
                             const std::string& timestamp) const;
  // SHA-256 of the salt followed by the reply body.
  std::string responseHash(const std::string& body) const;

  // Compares without stopping at the first difference; two empty texts never match.
  static bool sameDigest(const std::string& a, const std::string& b);

 private:
  std::string requestSalt_;
  std::string socialKey_;
};

}  // namespace devserver
