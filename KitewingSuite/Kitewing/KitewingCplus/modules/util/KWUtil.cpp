// KWUtil: conversions and text helpers written natively; device facts and actions forwarded to
// their bridge functions.
#include "KWUtil.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "KWAppHooks.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWCollection.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KWUtilJni.h"
#include "platform/engine/Director.h"

namespace {

std::string hookedGameName() {
  const auto& name = KWAppHooks::shared().gameName;
  // Calling an empty std::function throws, so an unset hook is answered with an empty name here.
  return name ? name() : std::string();
}

// The longest prefix of `text`, after leading blanks, that reads as a number: sign, digits and,
// for reals, a decimal point and an exponent. Anything else (hex, inf, nan) is not a number here.
std::string numberPrefix(const std::string& text, bool real) {
  // With real set, " -1.5e3x" gives "-1.5e3" and ".5" stays ".5". Without it, "12.7" gives "12".
  // An empty result means that no number was found.
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (real && i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "-" and
  // "." do not.
  if (digits == 0) return std::string();
  if (real && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    // The exponent is read ahead with j and taken only if at least one digit follows: "2e+" gives
    // "2", "2e+1" gives the whole text.
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j, ++expDigits;
    if (expDigits > 0) i = j;
  }
  return text.substr(start, i - start);
}

int32_t parseInt32(const std::string& text) {
  const std::string number = numberPrefix(text, false);
  if (number.empty()) return 0;
  // strtoll stops at the limits of long long when the digits run past them, so the clamps below
  // still hold: "99999999999" and a number of thirty digits both give 2147483647.
  long long value = std::strtoll(number.c_str(), nullptr, 10);
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

std::string generalNotation(double value) {
  char buffer[64];
  // %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5" and 1234567 gives
  // "1.23457e+06". Large or precise values therefore do not survive a round trip through text.
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

// Field i (from 0) of a user-info text; empty when missing.
std::string userInfoField(const std::vector<std::string>& fields, size_t i) {
  return i < fields.size() ? fields[i] : std::string();
}

bool runsOnIOS() {
  const engine::TargetPlatform platform = engine::Director::getInstance()->getTargetPlatform();
  return platform == engine::TargetPlatform::kIphone || platform == engine::TargetPlatform::kIpad;
}

// UTF-8 continuation bytes have the bit pattern 10xxxxxx.
bool isContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

}  // namespace

// Pieces are appended, so whatever the vector already holds stays. "a,,b" gives "a", "" and "b"; a
// delimiter at the end adds no empty piece, so "a," gives only "a", and an empty text gives
// nothing.
std::vector<std::string>& split(const std::string& text, char delimiter, std::vector<std::string>& pieces) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(delimiter, start);
    if (end == std::string::npos) {
      pieces.push_back(text.substr(start));
      break;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::string KWUtil::boolToString(bool value) { return value ? "1" : "0"; }
std::string KWUtil::intToString(int32_t value) { return std::to_string(value); }
std::string KWUtil::intUToString(uint32_t value) { return std::to_string(value); }
std::string KWUtil::longToString(int32_t value) { return std::to_string(value); }
std::string KWUtil::longlongToString(int64_t value) { return std::to_string(value); }
std::string KWUtil::unsignedlongToString(uint32_t value) { return std::to_string(value); }
// Six significant digits also hide the noise of widening: 0.1f becomes 0.10000000149 as a double
// but still prints as "0.1".
std::string KWUtil::floatToString(float value) { return generalNotation(static_cast<double>(value)); }
std::string KWUtil::doubleToString(double value) { return generalNotation(value); }

int32_t KWUtil::stringToInt(const std::string& text) { return parseInt32(text); }
int32_t KWUtil::stringToLong(const std::string& text) { return parseInt32(text); }

float KWUtil::stringToFloat(const std::string& text) {
  const std::string number = numberPrefix(text, true);
  if (number.empty()) return 0.0f;
  // A value too large for a float comes back as infinity, for example from "1e50"; it is not
  // clamped as the integers are.
  return std::strtof(number.c_str(), nullptr);
}

int KWUtil::getCountOfCollection(KWCollection* collection) {
  return collection == nullptr ? 0 : collection->count();
}

// The result is a new array even for a null text, which gives an empty string. The caller owns it
// and frees it with delete[].
char* KWUtil::constCharPtrToCharPtrN(const char* text) { return strcatN(text, nullptr); }

// A null argument counts as empty. The caller owns the result and must free it with delete[], not
// free(). The lengths are tested before each memcpy because a null pointer may not be passed to
// it.
char* KWUtil::strcatN(const char* first, const char* second) {
  const size_t firstLength = first == nullptr ? 0 : std::strlen(first);
  const size_t secondLength = second == nullptr ? 0 : std::strlen(second);
  char* result = new char[firstLength + secondLength + 1];
  if (firstLength > 0) std::memcpy(result, first, firstLength);
  if (secondLength > 0) std::memcpy(result + firstLength, second, secondLength);
  result[firstLength + secondLength] = '\0';
  return result;
}

// Pairs come in the map's own order, joined as "a=1&b=2". Keys and values go in exactly as they
// stand, with no URL encoding. A null map gives an empty text.
std::string KWUtil::getQueryStringFromKWMap(KWMap* map) {
  std::string query;
  if (map == nullptr) return query;
  for (auto it = map->startLocation(); it != map->endLocation(); ++it) {
    if (!query.empty()) query += '&';
    query += it->first;
    query += '=';
    query += it->second->toStr();
  }
  return query;
}

std::string KWUtil::getCurrencyString(int64_t amount) {
  // The magnitude in unsigned arithmetic, so the most negative amount keeps all its digits.
  uint64_t magnitude = amount < 0 ? 0 - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
  const std::string digits = std::to_string(magnitude);
  // The longest result is that of the most negative amount: 19 digits, 6 commas and a sign make 26
  // characters. No terminator is needed, as the length is passed on below.
  char buffer[30];
  size_t out = 0;
  if (amount < 0) buffer[out++] = '-';
  // The first group takes the digits left over from groups of three. 1234567 has seven digits, so
  // the first group is 1 and commas go before positions 1 and 4: "1,234,567". For 123456 the
  // remainder is 0, so the group is 3: "123,456".
  size_t firstGroup = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (i == firstGroup || (i > firstGroup && (i - firstGroup) % 3 == 0))) buffer[out++] = ',';
    buffer[out++] = digits[i];
  }
  return std::string(buffer, out);
}

// Writes up to four bytes and a terminator, so out needs room for five. U+20AC falls in the
// three-byte range and becomes E2 82 AC. A value above 0x1FFFFF writes only the terminator and
// returns 0.
int KWUtil::w2utf8(uint32_t codePoint, char* out) {
  int length = 0;
  if (codePoint <= 0x7F) {
    out[length++] = static_cast<char>(codePoint);
  } else if (codePoint <= 0x7FF) {
    out[length++] = static_cast<char>(0xC0 | (codePoint >> 6));
    out[length++] = static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint <= 0xFFFF) {
    out[length++] = static_cast<char>(0xE0 | (codePoint >> 12));
    out[length++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out[length++] = static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint <= 0x1FFFFF) {
    out[length++] = static_cast<char>(0xF0 | (codePoint >> 18));
    out[length++] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out[length++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out[length++] = static_cast<char>(0x80 | (codePoint & 0x3F));
  }
  out[length] = '\0';
  return length;
}

std::string KWUtil::wstringToString(const std::wstring& wide, bool flag) {
  (void)flag;
  std::string text;
  // Three bytes per character is just a first estimate; four-byte characters make the string grow
  // as needed.
  text.reserve(wide.size() * 3);
  char bytes[5];
  for (wchar_t c : wide) {
    // Conversion ends at the first zero character, even if the wide string goes on. U+FEFF, the
    // byte order mark, is left out wherever it stands.
    if (c == 0) break;
    uint32_t codePoint = static_cast<uint32_t>(c);
    if (codePoint == 0xFEFF) continue;
    int length = w2utf8(codePoint, bytes);
    text.append(bytes, static_cast<size_t>(length));
  }
  return text;
}

std::wstring KWUtil::stringToWString(const std::string& text, bool decode) {
  std::wstring wide;
  const size_t end = std::strlen(text.c_str());  // up to the first zero byte
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t i = 0; i < end;) {
    const unsigned char lead = bytes[i];
    size_t continuation = 0;
    // Without decode each byte becomes one wide character of the same value. With it, the lead
    // byte gives the number of continuation bytes and its own low bits: C3 A9 starts with 3, then
    // (3 << 6) | 0x29 gives 0xE9.
    uint32_t codePoint = lead;
    if (decode) {
      if (lead >= 0xC0 && lead <= 0xDF) continuation = 1, codePoint = lead & 0x1F;
      else if (lead >= 0xE0 && lead <= 0xEF) continuation = 2, codePoint = lead & 0x0F;
      else if (lead >= 0xF0 && lead <= 0xF7) continuation = 3, codePoint = lead & 0x07;
    }
    // False from the start for plain ASCII, for stray bytes and when decode is off, so all of
    // these take the single-byte path below.
    bool wellFormed = continuation > 0;
    for (size_t k = 1; wellFormed && k <= continuation; ++k) {
      // The end is tested before the byte is read, so a sequence cut off at the end of the text
      // counts as malformed.
      if (i + k >= end || !isContinuation(bytes[i + k])) wellFormed = false;
    }
    if (!wellFormed) {
      // A broken sequence loses nothing: its lead byte is kept as a character and reading resumes
      // at the very next byte, which may begin a good sequence.
      wide.push_back(static_cast<wchar_t>(lead));
      ++i;
      continue;
    }
    for (size_t k = 1; k <= continuation; ++k) codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
    wide.push_back(static_cast<wchar_t>(codePoint));
    i += continuation + 1;
  }
  return wide;
}

bool KWUtil::validateEmail(const std::string& text) {
  if (text.size() <= 3) return false;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) return false;
  }
  const size_t at = text.find('@');
  if (at == std::string::npos) return false;
  return text.find('.', at + 1) != std::string::npos;
}

// Accepts three or more ASCII letters and digits and nothing else, so spaces, punctuation and
// accented letters are refused. The plain range tests do not depend on the locale, as isalnum
// would.
bool KWUtil::validatePassword(const std::string& text) {
  if (text.size() <= 2) return false;
  for (char c : text) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit) return false;
  }
  return true;
}

bool KWUtil::isSimulator() { return false; }
void KWUtil::getFBProfilePictureForUser() {}

std::string KWUtil::getUDID() { return getUDIDJNI(); }
std::string KWUtil::getOSVersion() { return getOSVersionJNI(); }
std::string KWUtil::getDeviceName() { return getDeviceNameJNI(); }
std::string KWUtil::getAndroidID() { return getAndroidIDJNI(); }
std::string KWUtil::getMacAddress() { return getMacAddressJNI(); }
std::string KWUtil::getNetworkType() { return getNetworkTypeJNI(); }
float KWUtil::getBundledVersion() { return getBundledVersionJNI(); }
std::string KWUtil::getAppVersionName() { return getAppVersionNameJNI(); }
std::string KWUtil::getBuildNumber() { return getBuildNumberJNI(); }
std::string KWUtil::getGameConfigurations() { return getGameConfigurationsJNI(); }
std::string KWUtil::getformatedDateFromSeconds(int32_t seconds) {
  // The bridge function takes the seconds as decimal text, hence the conversion.
  return getformatedDateFromSecondsJNI(longToString(seconds));
}
std::string KWUtil::getSHA256(const std::string& text) { return getSHA256JNI(text); }
// The named parameter is an lvalue inside the body, so std::move is needed to pass the text on as
// an rvalue.
std::string KWUtil::getSHA256(std::string&& text) { return getSHA256JNI(std::move(text)); }
int KWUtil::getDevicePlatform() { return getDevicePlatformJNI(); }
float KWUtil::getScreenSizeInches() { return getScreenSizeInchesJNI(); }
std::string KWUtil::getAppStoreLink() { return getAppStoreHttpLinkJNI(); }
bool KWUtil::isLoadingDialogShowing() { return isLoadingDialogShowingJNI(); }

void KWUtil::showAlertDialog(const std::string& first, const std::string& second) { showAlertDialogJNI(first, second); }
void KWUtil::showExitDialog() { showExitDialogJNI(); }
void KWUtil::showProgressDialog(const std::string& first, const std::string& second) {
  showProgressDialogJNI(first, second);
}
void KWUtil::hideProgressDialog() { hideProgressDialogJNI(); }
void KWUtil::openURL(const std::string& url) { openURLJNI(url); }
void KWUtil::openAppStore() { openAppStoreJNI(); }
void KWUtil::openFanPage(const std::string& link) { openFanPageJNI(link); }
void KWUtil::quitGame() { quitGameJNI(); }
void KWUtil::saveUserLanguage(const std::string& code) { saveUserLanguageJNI(code); }
void KWUtil::tapjoyPPEActionComplete(const std::string& value) { tapjoyPPEActionCompleteJNI(value); }
void KWUtil::smsShare(const std::string& text) { smsShareJNI(text); }
void KWUtil::emailShare(const std::string& subject, const std::string& body) {
  emailShareJNI(subject, body);
  KWLog::log("\n LOG: emailShare JNI");
}

// Expects comma-separated fields in the order level, nick, id and three more values. "7,Ann,42"
// gives User Nick Ann, User Id 42 and User Level 7, with V1 to V3 empty. A comma inside a field
// shifts all those after it.
std::string KWUtil::getFeedbackBody(const std::string& userInfo) {
  KWLog::log("\n DEBUG: KWUtil::getFeedbackBody userInfo %s", userInfo.c_str());
  std::vector<std::string> fields;
  split(userInfo, ',', fields);
  const bool ios = runsOnIOS();
  const std::string gameName = hookedGameName();
  std::string body = "\n\n*****Do not change below*****\n";
  body += "DEVICE: " + getDeviceName();
  body += ", OS: " + getOSVersion();
  if (!ios) body += ", MEID: " + getUDID();
  body += ", GAME: " + gameName;
  body += ", BUILD: " + getBuildNumber();
  body += ", VERSION: " + getAppVersionName();
  body += ", User Nick: " + userInfoField(fields, 1);
  body += ", User Id: " + userInfoField(fields, 2);
  body += ", User Level: " + userInfoField(fields, 0);
  // On iOS these three fields are left out even when userInfo holds them, as the MEID is above.
  if (!ios) {
    body += ", V1: " + userInfoField(fields, 3);
    body += ", V2: " + userInfoField(fields, 4);
    body += ", V3: " + userInfoField(fields, 5);
  }
  body += ", Network: " + getNetworkType();
  return body;
}

// The field order differs from getFeedbackBody(): field 0 is the download link and field 1 the
// invite code. Missing fields leave their place empty, and the labels are still written.
std::string KWUtil::getIviteEmailBody(const std::string& userInfo) {
  KWLog::log("\n DEBUG: KWUtil::getIviteEmailBody userInfo %s", userInfo.c_str());
  std::vector<std::string> fields;
  split(userInfo, ',', fields);
  const std::string gameName = hookedGameName();
  std::string body = "*****" + gameName + "*****";
  body += "\n Join me in " + gameName + " & get a reward by entering my \n";
  body += "code: " + userInfoField(fields, 1);
  body += ", Link to download: " + userInfoField(fields, 0);
  return body;
}
