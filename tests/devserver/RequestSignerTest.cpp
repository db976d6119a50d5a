// The signatures hash their parts one after another without joining them: each must equal the
// SHA-256 of the joined text, as the client computes it, for empty and large parts alike.
#include <gtest/gtest.h>

#include <string>

#include "devserver/Digest.h"
#include "devserver/RequestSigner.h"
#include "platform/java/UtilHelper.h"

namespace {

using devserver::Digest;
using devserver::RequestSigner;

// The digest of no bytes at all, expected both for two empty parts and for an empty list of parts.
const char kEmptyDigest[] = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
const char kAbcDigest[] = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

TEST(DigestTest, PartsHashAsTheirJoinedText) {
  struct Case {
    std::string first, second;
    const char* expected;  // a published digest, when there is one
  };
  // The text "abc" is split at different places and must keep one digest. The large part has 1
  // MiB, and the strings with zero bytes are given their length so that they are not cut short.
  const Case cases[] = {
      {"", "", kEmptyDigest}, {"abc", "", kAbcDigest}, {"", "abc", kAbcDigest}, {"a", "bc", kAbcDigest},
      {"salt", std::string(1 << 20, 'x'), nullptr}, {std::string("a\0b", 3), std::string("\0", 1), nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first.substr(0, 8) + "|" + c.second.substr(0, 8));
    const std::string joined = Digest::sha256Hex(c.first + c.second);
    EXPECT_EQ(Digest::sha256Hex({c.first, c.second}), joined);
    // The client's own hash is the second opinion: without it, a mistake shared by both ways of
    // hashing on the server would go unnoticed in the cases with no published digest.
    EXPECT_EQ(joined, javaside::UtilHelper::sha256Hex(c.first + c.second));
    if (c.expected) {
      EXPECT_EQ(joined, c.expected);
    }
  }
  EXPECT_EQ(Digest::sha256Hex({}), kEmptyDigest);
}

TEST(RequestSignerTest, SignaturesEqualTheHashOfTheJoinedFields) {
  struct Keys {
    std::string salt, socialKey;
  };
  const Keys keysCases[] = {{"salt-0123456789ab", "social-key"}, {"", ""}};
  // The last body has 716800 bytes, to cover a reply far larger than the short ones.
  const std::string bodies[] = {"", R"({"status":true})", std::string(700 * 1024, 'r')};
  for (const Keys& keys : keysCases) {
    const RequestSigner signer(keys.salt, keys.socialKey);
    for (const std::string& body : bodies) {
      SCOPED_TRACE(keys.salt + " / " + std::to_string(body.size()));
      auto client = [](const std::string& text) { return javaside::UtilHelper::sha256Hex(text); };
      EXPECT_EQ(signer.responseHash(body), client(keys.salt + body));
      const devserver::SignedFields fields{"farm", "1750000000", "1", "guest-7", "0", "1", body};
      // The salt comes first and the fields follow in their declared order with nothing between
      // them, so changing the order of the struct's members changes the signature.
      EXPECT_EQ(signer.gameChecksum(fields),
                client(keys.salt + "farm" + "1750000000" + "1" + "guest-7" + "0" + "1" + body));
      // The social signature is built the other way round: its key comes last, and the request
      // salt has no part in it.
      EXPECT_EQ(signer.socialChecksum("guest-7", body, "1750000000"),
                client("guest-7" + body + "1750000000" + keys.socialKey));
    }
  }
}

}  // namespace
