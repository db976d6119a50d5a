// The language table: one row per language with its text and the other texts read as it.
#include "VGUtil.h"

namespace {

struct LanguageRow {
  int code;
  const char* text;
  const char* accepted[4];  // besides `text`; unused slots are null
};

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

const char* const kRightToLeftSuffix = "_ar";

}  // namespace

int VGUtil::getLanguageCodeFromString(const std::string& text) {
  for (const LanguageRow& row : kLanguages) {
    // English is the fallback for every unknown text, so its own texts need no match.
    if (row.code == kVGLangugaeCodeEnglish) continue;
    if (text == row.text) return row.code;
    for (const char* other : row.accepted) {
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
  return suffix == "_en" ? std::string() : suffix;
}

bool VGUtil::isLanguageLeftAligned(const std::string& suffix) {
  return suffix != kRightToLeftSuffix;
}
