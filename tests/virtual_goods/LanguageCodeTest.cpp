// The language table: texts, column suffixes, the texts read as each language, and alignment.
#include <gtest/gtest.h>

#include "virtual_goods/VGUtil.h"

namespace {

// The table is checked in both directions: a code gives its text and column suffix, and the text,
// or a suffix other than English's empty one, gives the code back. The other two tests cover input
// outside the table, where both directions fall back to English, code 0.
struct LanguageCase {
  int code;
  const char* text;
  const char* suffix;
  bool leftAligned;
};

const LanguageCase kTable[] = {
    {0, "en", "", true},          {1, "ar", "_ar", false},   {2, "jp", "_jp", true},
    {3, "zh", "_zh", true},       {4, "fr", "_fr", true},    {5, "it", "_it", true},
    {6, "de", "_de", true},       {7, "es", "_es", true},    {8, "ru", "_ru", true},
    {9, "ko", "_ko", true},       {10, "hu", "_hu", true},   {11, "pt", "_pt", true},
    {12, "th", "_th", true},      {13, "zh_smpl", "_zh_smpl", true},
};

TEST(LanguageCode, EveryRowGivesItsTextSuffixAndAlignment) {
  for (const LanguageCase& row : kTable) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(VGUtil::getLanguageStringFromCode(row.code), row.text);
    EXPECT_EQ(VGUtil::getLanguageCode(row.code), row.suffix);
    EXPECT_EQ(VGUtil::isLanguageLeftAligned(row.suffix), row.leftAligned);
    EXPECT_EQ(VGUtil::getLanguageCodeFromString(row.text), row.code);
    if (row.code != 0) {
      EXPECT_EQ(VGUtil::getLanguageCodeFromString(row.suffix), row.code);
    }
  }
}

TEST(LanguageCode, ReadsEveryAcceptedTextAndNothingElse) {
  // Matching is exact: "FR", " fr" and "zh_" all read as 0. Japanese is read from "ja" as well as
  // "jp", though code 2 is written back only as "jp".
  const struct {
    const char* text;
    int code;
  } cases[] = {
      {"ja", 2},  {"_ja", 2}, {"jp", 2}, {"_jp", 2}, {"EN", 0}, {"", 0},      {"en", 0},
      {"_en", 0}, {"FR", 0},  {" fr", 0}, {"fr ", 0}, {"zh_", 0}, {"_zh_smpl", 13}, {"xx", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(VGUtil::getLanguageCodeFromString(c.text), c.code);
  }
}

TEST(LanguageCode, CodesOutsideTheTableAreEnglish) {
  // The table runs from 0 to 13, so -1 and 14 are its nearest neighbours.
  for (int code : {-1, 14, 100}) {
    EXPECT_EQ(VGUtil::getLanguageStringFromCode(code), "en");
    EXPECT_EQ(VGUtil::getLanguageCode(code), "");
  }
}

}  // namespace
