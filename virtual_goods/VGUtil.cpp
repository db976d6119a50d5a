// The language table: one row per language with its text and the other texts read as it;
// the catalogue folders and the field readers of catalogue text columns.
#include "VGUtil.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <charconv>
#include <limits>
#include <string_view>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"

namespace {

// Maps language numbers to texts and column suffixes through one table, builds the two catalogue
// folders on first request and keeps their paths in static strings, and parses comma-separated
// text columns. The number readers take the next field from a stream or a cursor and hand it to
// the same leading-number parsers, so both sources read alike. A malformed number gives the digits
// read so far, or 0, rather than an error.
struct LanguageRow {
  int code;
  const char* text;
  const char* accepted[4];  // besides `text`; unused slots are null
};

// The first text of a row also makes the suffix that getLanguageCode returns, so the order of
// texts matters: "ja" and "_ja" are read as Japanese, but its suffix is "_jp".
const LanguageRow kLanguages[] = {
    {kVGLangugaeCodeEnglish, "en", {}},
    {kVGLangugaeCodeArabic, "ar", {"_ar"}},
    {kVGLangugaeCodeJapanese, "jp", {"ja", "_ja", "_jp"}},
    {kVGLangugaeCodeChinese, "zh", {"_zh"}},
    {kVGLangugaeCodeFrench, "fr", {"_fr"}},
    {kVGLangugaeCodeItalian, "it", {"_it"}},
    {kVGLangugaeCodeGerman, "de", {"_de"}},
    {kVGLangugaeCodeSpanish, "es", {"_es"}},
    {kVGLangugaeCodeRussian, "ru", {"_ru"}},
    {kVGLangugaeCodeKorean, "ko", {"_ko"}},
    {kVGLangugaeCodeHungarian, "hu", {"_hu"}},
    {kVGLangugaeCodePortuguese, "pt", {"_pt"}},
    {kVGLangugaeCodeThai, "th", {"_th"}},
    {kVGLangugaeCodeChineseSimplified, "zh_smpl", {"_zh_smpl"}},
};

// Must stay "_" plus the text of the Arabic row, since it is compared with the suffix
// getLanguageCode builds.
const char* const kRightToLeftSuffix = "_ar";

}  // namespace

int VGUtil::getLanguageCodeFromString(const std::string& text) {
  for (const LanguageRow& row : kLanguages) {
    // English is the fallback for every unknown text, so its own texts need no match.
    if (row.code == kVGLangugaeCodeEnglish) continue;
    if (text == row.text) return row.code;
    for (const char* other : row.accepted) {
      // Unused slots are null, and comparing a std::string with a null pointer is undefined, so
      // the null test comes first.
      if (other != nullptr && text == other) return row.code;
    }
  }
  return kVGLangugaeCodeEnglish;
}

std::string VGUtil::getLanguageStringFromCode(int code) {
  for (const LanguageRow& row : kLanguages) {
    if (row.code == code) return row.text;
  }
  return "en";
}

std::string VGUtil::getLanguageCode(int code) {
  std::string suffix = "_" + getLanguageStringFromCode(code);
  // English columns carry no suffix. An unknown code such as 99 gets the text "en" and so ends up
  // with the empty suffix too.
  return suffix == "_en" ? std::string() : suffix;
}

bool VGUtil::isLanguageLeftAligned(const std::string& suffix) {
  return suffix != kRightToLeftSuffix;
}

// ---- catalogue folders ----

std::string VGUtil::sStorePath_;
std::string VGUtil::sResourcePath_;

std::string VGUtil::getStoresPath() {
  // An empty path means not built yet. Once it is set the folder is not created again, even if it
  // has been deleted since.
  if (sStorePath_.empty()) {
    sStorePath_ = KWFileUtil::getDocumentDirectoryPath() + "_meta/";
    KWFileUtil::createDirectoryStructure(sStorePath_);
  }
  return sStorePath_;
}

// Returns the static string itself, so a caller that holds the reference sees a later change of
// the path.
const std::string& VGUtil::getResourcesPath() {
  if (sResourcePath_.empty()) {
    sResourcePath_ = KWFileUtil::getCacheDirectoryPath() + "_resources/";
    KWFileUtil::createDirectoryStructure(sResourcePath_);
  }
  return sResourcePath_;
}

// ---- catalogue text columns ----

std::string VGUtil::removeEscapeCharactors(const std::string& text) {
  std::string result = text;
  // remove only moves the kept characters forward; erase then cuts off the leftover tail.
  result.erase(std::remove(result.begin(), result.end(), '\\'), result.end());
  return result;
}

std::string VGUtil::getStrField(std::istream& fields) {
  std::string field;
  // An empty field between two commas and a stream already at its end both give an empty string;
  // only the stream's state tells them apart.
  std::getline(fields, field, ',');
  return field;
}

namespace {

// isspace is undefined for negative values, which a plain char above 127 can have, hence the cast.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Leading blanks, an optional sign and decimal digits; saturates at the type's range.
int64_t leadingInteger(std::string_view field, int64_t lowest, int64_t highest) {
  size_t i = 0;
  while (i < field.size() && isBlank(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  int64_t value = 0;
  for (; i < field.size() && isDigit(field[i]); ++i) {
    int digit = field[i] - '0';
    if (negative) {
      // Negative numbers are built downwards, because the magnitude of the lowest value does not
      // fit the type. The limit is tested before multiplying, so the step cannot overflow: for 32
      // bits and digit 9 the bound is -214748363, so -214748364 followed by 9 gives the lowest
      // value.
      value = value < (lowest + digit) / 10 ? lowest : value * 10 - digit;
    } else {
      // The mirror case: for 32 bits and digit 8 the bound is 214748363, so "2147483648" stops at
      // 2147483647. Further digits leave it there.
      value = value > (highest - digit) / 10 ? highest : value * 10 + digit;
    }
  }
  return value;
}

int32_t leadingInt32(std::string_view field) {
  // The cast loses nothing, since the limits passed in are those of int32_t.
  return static_cast<int32_t>(
      leadingInteger(field, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int64_t leadingInt64(std::string_view field) {
  return leadingInteger(field, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

// Leading blanks, then a decimal real: an optional sign, digits with an optional point, an
// optional exponent. Anything else ("nan", "inf", "0x10" past its 0) is not read.
float leadingFloat(std::string_view field) {
  auto digitAt = [&field](size_t at) { return at < field.size() && isDigit(field[at]); };
  size_t i = 0;
  while (i < field.size() && isBlank(field[i])) ++i;
  size_t start = i;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) ++i;
  bool digits = false;
  for (; digitAt(i); ++i) digits = true;
  if (i < field.size() && field[i] == '.') {
    for (++i; digitAt(i); ++i) digits = true;
  }
  // A field with no digit before the exponent, such as "-", "." or "e5", reads 0.
  if (!digits) return 0.0f;
  if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
    size_t exponent = i + 1;
    if (exponent < field.size() && (field[exponent] == '-' || field[exponent] == '+')) ++exponent;
    // The exponent counts only if a digit follows it; "2e" and "2e+" read 2.
    if (digitAt(exponent)) {
      i = exponent;
      while (digitAt(i)) ++i;
    }
  }
  // strtof's rounding and range, without a copy of the text.
  if (field[start] == '+') ++start;
  float value = 0.0f;
  // from_chars accepts no leading "+", which is why it was stepped over, and needs no terminating
  // zero, so it can read the field in place.
  const std::from_chars_result r = std::from_chars(field.data() + start, field.data() + i, value);
  // from_chars leaves the value untouched when out of range, while strtof gives infinity or a
  // value near zero. It needs a terminated text, hence the copy in this rare case.
  if (r.ec == std::errc::result_out_of_range) return std::strtof(std::string(field.substr(start, i - start)).c_str(), nullptr);
  return value;
}

}  // namespace

int32_t VGUtil::getIntField(std::istream& fields) { return leadingInt32(getStrField(fields)); }

int32_t VGUtil::getLongField(std::istream& fields) { return getIntField(fields); }

int64_t VGUtil::getLongLongField(std::istream& fields) { return leadingInt64(getStrField(fields)); }

float VGUtil::getFloatField(std::istream& fields) { return leadingFloat(getStrField(fields)); }

// The caller gets a string of its own; the number readers below parse the cursor's text without
// copying it.
std::string VGUtil::getStrField(VGFields& fields) { return std::string(fields.next()); }

int32_t VGUtil::getIntField(VGFields& fields) { return leadingInt32(fields.next()); }

int32_t VGUtil::getLongField(VGFields& fields) { return getIntField(fields); }

int64_t VGUtil::getLongLongField(VGFields& fields) { return leadingInt64(fields.next()); }

float VGUtil::getFloatField(VGFields& fields) { return leadingFloat(fields.next()); }
