// Static helpers of the virtual-goods framework: the language numbers with their texts and
// catalogue column suffixes, the catalogue folders and the readers of catalogue text fields.
#pragma once

#include <cstdint>
#include <istream>
#include <string>

#include "VGFields.h"

// The languages a build can offer, by the number the server and the build configuration use.
enum kVGLangugaeCode {
  kVGLangugaeCodeEnglish = 0,
  kVGLangugaeCodeArabic = 1,
  kVGLangugaeCodeJapanese = 2,
  kVGLangugaeCodeChinese = 3,
  kVGLangugaeCodeFrench = 4,
  kVGLangugaeCodeItalian = 5,
  kVGLangugaeCodeGerman = 6,
  kVGLangugaeCodeSpanish = 7,
  kVGLangugaeCodeRussian = 8,
  kVGLangugaeCodeKorean = 9,
  kVGLangugaeCodeHungarian = 10,
  kVGLangugaeCodePortuguese = 11,
  kVGLangugaeCodeThai = 12,
  kVGLangugaeCodeChineseSimplified = 13,
};

class VGUtil {
 public:
  // The code whose accepted texts hold `text` exactly (no trimming, no case folding); 0 otherwise.
  static int getLanguageCodeFromString(const std::string& text);
  // The language text of a code; "en" for 0 and for any value outside the table.
  static std::string getLanguageStringFromCode(int code);
  // The catalogue column suffix: "_" and the language text, empty for English.
  static std::string getLanguageCode(int code);
  // Only Arabic ("_ar") is laid out from the right.
  static bool isLanguageLeftAligned(const std::string& suffix);

  // ---- catalogue folders, created on first request ----
  // The documents folder followed by "_meta/": the store databases.
  static std::string getStoresPath();
  // The cache folder followed by "_resources/": the downloaded resources.
  static const std::string& getResourcesPath();

  // ---- reading catalogue text columns ----
  // The text with every backslash removed (JSON held in text columns).
  static std::string removeEscapeCharactors(const std::string& text);
  // Each reader consumes the next field up to "," (and the ","); past the end the field is empty
  // and numbers read 0. Numbers are leading decimal digits with an optional sign.
  static std::string getStrField(std::istream& fields);
  static int32_t getIntField(std::istream& fields);
  static int32_t getLongField(std::istream& fields);  // the target's long is 32 bits
  static int64_t getLongLongField(std::istream& fields);
  static float getFloatField(std::istream& fields);
  // The same readers over a field cursor, which reads the text in place.
  static std::string getStrField(VGFields& fields);
  static int32_t getIntField(VGFields& fields);
  static int32_t getLongField(VGFields& fields);
  static int64_t getLongLongField(VGFields& fields);
  static float getFloatField(VGFields& fields);

  static std::string sStorePath_;
  static std::string sResourcePath_;
};
