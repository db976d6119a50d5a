// KWLocaleManager: table loading, key lookup and the safe filling of localised templates.
#include "KWLocaleManager.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"

namespace {

KWLocaleManager* sInstance = nullptr;
// Keys already reported as having no text: each is reported once per run, across restarts.
// Before any table is loaded there is no language to lack a text in, so nothing is reported.
std::set<std::string>* sUntexted = nullptr;

// An empty key names no text (a caption left blank), so it is not reported.
const std::string& noText(const std::string& key) {
  if (key.empty()) return key;
  if (!sUntexted) sUntexted = new std::set<std::string>();
  if (sUntexted->insert(key).second) KWLog::log("no text for \"%s\"", key.c_str());
  return key;
}

// No blank flag: "50% off" is prose, not a conversion.
const char* const kFlags = "-+#0";
const char* const kLengths = "hlLqjzt";
const char* const kConversions = "diouxXeEfFgGaAcsp@";

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Parses one conversion starting after a '%' at text[i]; on success sets its end and its
// 1-based argument position (0 for "the next one").
bool parseConversion(const std::string& text, size_t i, size_t& end, size_t& position) {
  position = 0;
  size_t j = i;
  size_t digitsEnd = j;
  while (digitsEnd < text.size() && isDigit(text[digitsEnd])) ++digitsEnd;
  if (digitsEnd > j && digitsEnd < text.size() && text[digitsEnd] == '$') {
    for (size_t k = j; k < std::min<size_t>(digitsEnd, j + 6); ++k) position = position * 10 + (text[k] - '0');
    if (position == 0) return false;
    j = digitsEnd + 1;
  }
  while (j < text.size() && std::strchr(kFlags, text[j]) != nullptr) ++j;
  while (j < text.size() && isDigit(text[j])) ++j;
  if (j < text.size() && text[j] == '.') {
    ++j;
    while (j < text.size() && isDigit(text[j])) ++j;
  }
  while (j < text.size() && std::strchr(kLengths, text[j]) != nullptr) ++j;
  if (j >= text.size() || std::strchr(kConversions, text[j]) == nullptr) return false;
  end = j + 1;
  return true;
}

}  // namespace

KWLocaleManager* KWLocaleManager::sharedInstance() {
  if (sInstance == nullptr) sInstance = new KWLocaleManager();
  return sInstance;
}

void KWLocaleManager::purgeSharedInstance() {
  if (sInstance == nullptr) return;
  sInstance->release();
  sInstance = nullptr;
}

KWLocaleManager::~KWLocaleManager() {
  if (table_ != nullptr) table_->release();
}

void KWLocaleManager::configure(const std::string& path) {
  if (!KWFileUtil::doFileExist(path)) return;
  const std::string text = KWFileUtil::getStringFromFile(path);
  if (table_ != nullptr) table_->release();
  table_ = KWJsonUtil::createKWMapFromString(text);
}

std::string KWLocaleManager::getValueForKey(const std::string& key) const {
  if (table_ == nullptr) return key;
  KWObject* value = table_->getValueForKey(key);
  if (value == nullptr || value->getCID() != kKWClassIdString) return noText(key);
  return static_cast<KWString*>(value)->getValue();
}

std::string KWLocaleManager::formatText(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    size_t end = 0;
    size_t position = 0;
    if (!parseConversion(format, i + 1, end, position)) {
      out += '%';
      continue;
    }
    const size_t index = position > 0 ? position - 1 : next++;
    if (index < args.size()) {
      out += args[index];
    } else {
      out.append(format, i, end - i);
    }
    i = end - 1;
  }
  return out;
}
