// MD5 digests: the RFC 1321 test suite, updates in parts, files and the salted digest.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/digest/MD5.h"
#include "platform/os/os.h"

namespace {

// Checks an MD5 class against known digests and against itself, with one-shot hashing as the
// reference for the other routes. Plain digests are compared first with the published suite, then
// with the same bytes fed in pieces or read from a file. The salted digests are rebuilt by hand
// from the hex text and the salt and passed through plainMd5. The salt is shared by all MD5
// objects, so the fixture that covers it restores the built-in one after each test.
const unsigned char* bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

std::string plainMd5(const std::string& data) {
  MD5 md5;
  return md5.digestMemory(bytes(data), static_cast<int>(data.size()));
}

struct Vector {
  const char* message;
  const char* digest;
};

// Digests are compared as exact text, so they must stay in lowercase hex. The last two messages
// are 62 and 80 bytes long, so both take a second 64-byte block: one for its padding, the other
// for its data.
const Vector kRfc1321Suite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(MD5Test, Rfc1321Suite) {
  for (const Vector& v : kRfc1321Suite) {
    EXPECT_EQ(plainMd5(v.message), v.digest) << '"' << v.message << '"';
  }
}

TEST(MD5Test, UpdateInChunksMatchesOneUpdate) {
  // Long enough to cross several blocks with every chunk size, lengths around the padding edge too.
  for (size_t length : {55u, 56u, 63u, 64u, 65u, 127u, 128u, 1000u}) {
    std::string message;
    // The values repeat only after 256 bytes, so neighbouring 64-byte blocks differ: the first
    // starts with 3, the second with 451 mod 256 = 195. A block skipped or hashed twice would
    // change the digest.
    for (size_t i = 0; i < length; ++i) message.push_back(static_cast<char>(i * 7 + 3));
    const std::string whole = plainMd5(message);
    for (unsigned step : {1u, 63u, 64u, 65u}) {
      MD5 md5;
      for (size_t at = 0; at < message.size(); at += step) {
        // The last piece may be shorter than the step: 127 bytes in steps of 63 go in as 63, 63
        // and 1.
        md5.Update(bytes(message) + at, static_cast<unsigned>(std::min<size_t>(step, message.size() - at)));
      }
      md5.Final();
      EXPECT_EQ(md5.text(), whole) << "length " << length << ", chunks of " << step;
    }
  }
}

TEST(MD5Test, FinalClearsStateSoInitStartsAfresh) {
  MD5 md5;
  md5.Update(bytes("abc"), 3);
  md5.Final();
  // Init is needed before the object is used again. If anything of "abc" stayed behind, the result
  // would not be the digest of "a" alone.
  md5.Init();
  md5.Update(bytes("a"), 1);
  md5.Final();
  EXPECT_STREQ(md5.text(), "0cc175b9c0f1b6a831c399e269772661");
}

class MD5FileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The path is empty in a test that wrote no file, and then there is nothing to remove.
    if (!path_.empty()) std::remove(path_.c_str());
    os::testing::reset();
  }
  std::string writeFile(const std::string& content) {
    path_ = ::testing::TempDir() + "md5_test_file.bin";
    FILE* f = std::fopen(path_.c_str(), "wb");
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
    return path_;
  }
  std::string path_;
};

TEST_F(MD5FileTest, FileDigestEqualsMemoryDigest) {
  std::string content;
  for (int i = 0; i < 3000; ++i) content.push_back(static_cast<char>(i % 251));  // crosses 1 KB chunks, holds zeros
  MD5 md5;
  EXPECT_EQ(std::string(md5.digestFile(writeFile(content).c_str())), plainMd5(content));
}

TEST_F(MD5FileTest, MissingFileGivesEmptyTextAndALine) {
  os::testing::captureLog();
  MD5 md5;
  EXPECT_STREQ(md5.digestFile("/nonexistent/folder/file.db"), "");
  EXPECT_TRUE(os::testing::logContains("/nonexistent/folder/file.db can't be opened"));
}

class MD5SaltTest : public ::testing::Test {
 protected:
  void TearDown() override { MD5::resetSalt(); }
};

TEST_F(MD5SaltTest, BuiltInSaltIs79PrintableCharacters) {
  const std::string salt = MD5::salt();
  ASSERT_EQ(salt.size(), MD5::kSaltLength);
  for (char c : salt) EXPECT_TRUE(c > 32 && c < 127) << int(c);
}

TEST_F(MD5SaltTest, DigestStringIsMd5OfHexThenSaltWithoutLastCharThenZero) {
  const std::string data = "store contents \x01\x02";
  const std::string salt = MD5::salt();
  const std::string hex = plainMd5(data);
  // 32 hex characters, 78 of the 79 salt characters and the closing zero byte make the 111 bytes
  // asserted below.
  std::string input = hex + salt.substr(0, salt.size() - 1);
  input.push_back('\0');
  ASSERT_EQ(input.size(), 111u);

  MD5 md5;
  const std::string salted = md5.digestString(bytes(data), data.size());
  EXPECT_EQ(salted, plainMd5(input));
  EXPECT_NE(salted, plainMd5(hex + salt));
  EXPECT_EQ(salted.size(), 32u);
}

TEST_F(MD5SaltTest, SecureDigestOfText) {
  const std::string salt = MD5::salt();
  std::string input = "abc" + salt.substr(0, salt.size() - 1);
  input.push_back('\0');
  MD5 md5;
  EXPECT_EQ(std::string(md5.secureDigest("abc")), plainMd5(input));
}

TEST_F(MD5SaltTest, SameSaltForComputingAndCheckingAndOverridable) {
  const std::string data = "game state";
  MD5 writer, reader;
  const std::string stored = writer.digestString(bytes(data), data.size());
  EXPECT_EQ(stored, reader.digestString(bytes(data), data.size()));

  ASSERT_TRUE(MD5::setSalt("test-salt"));
  const std::string other = reader.digestString(bytes(data), data.size());
  EXPECT_NE(other, stored);
  // The zero byte takes the place of the salt's last character, so "test-salt" goes in as
  // "test-sal" and a zero.
  EXPECT_EQ(other, plainMd5(plainMd5(data) + "test-sal" + std::string(1, '\0')));
  // An empty salt is refused and the one set before stays in force.
  EXPECT_FALSE(MD5::setSalt(""));
  EXPECT_EQ(MD5::salt(), "test-salt");

  MD5::resetSalt();
  EXPECT_EQ(std::string(reader.digestString(bytes(data), data.size())), stored);
}

TEST_F(MD5SaltTest, DigestsShareTheObjectsText) {
  MD5 md5;
  const char* first = md5.digestString(bytes("one"), 3);
  // Copied at once, because the next digest overwrites the text that first points to.
  const std::string firstText = first;
  const char* second = md5.digestString(bytes("two"), 3);
  EXPECT_EQ(first, second);
  EXPECT_NE(firstText, second);
}

}  // namespace
