// SHA-256 of files: the standard's test value, data with zero bytes, and files that cannot be read.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/digest/KWFileDigest.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(KWFileDigestTest, DigestsWholeFilesAndComparesInEitherCase) {
  testsupport::TempFolder folder;
  const std::string abc = folder.path() + "abc";
  std::ofstream(abc, std::ios::binary) << "abc";
  const std::string digest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  EXPECT_EQ(KWFileDigest::sha256Hex(abc), digest);
  EXPECT_TRUE(KWFileDigest::matches(abc, digest));
  EXPECT_TRUE(KWFileDigest::matches(abc, "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"));
  EXPECT_FALSE(KWFileDigest::matches(abc, digest.substr(1)));
  EXPECT_FALSE(KWFileDigest::matches(abc, ""));

  // Zero bytes and a file longer than one read are digested whole.
  const std::string binary = folder.path() + "binary";
  std::string bytes(40000, '\0');
  bytes[39999] = 'x';
  std::ofstream(binary, std::ios::binary) << bytes;
  const std::string shorter = folder.path() + "shorter";
  std::ofstream(shorter, std::ios::binary) << bytes.substr(0, 39999);
  EXPECT_EQ(KWFileDigest::sha256Hex(binary).size(), 64u);
  EXPECT_NE(KWFileDigest::sha256Hex(binary), KWFileDigest::sha256Hex(shorter));

  EXPECT_EQ(KWFileDigest::sha256Hex(folder.path() + "absent"), "");
  EXPECT_FALSE(KWFileDigest::matches(folder.path() + "absent", digest));
}

}  // namespace
