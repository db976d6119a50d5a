// TKUtil: text and number helpers: case, replacement, quoting, base64, user kinds, percents and
// prices.
#include "Classes/Common/TKUtil.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "services/social/SLCUser.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/loader/VGGameLoader.h"

// ---- text and numbers ----

namespace {

// Stateless helpers that rewrite strings, convert bytes to and from base64, classify users and
// work out percentages and prices. Both base64 directions share one alphabet, where a character's
// position is its 6-bit value, so its order must not change. The user and timer checks read the
// social user and the server clock at the moment of the call.
const char* const kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

const char* const kBotUsers[] = {"50", "55", "60", "65"};

}  // namespace

std::string TKUtil::makeLower(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) {
    // Only ASCII letters change, whatever the locale, so the bytes of multi-byte UTF-8 characters
    // stay intact.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string TKUtil::replaceCharacters(const std::string& text, const std::string& search,
                                      const std::string& replacement) {
  // An empty search matches at every position, so the loop below would not end.
  if (search.empty()) return text;
  std::string result = text;
  size_t at = result.find(search);
  while (at != std::string::npos) {
    result.replace(at, search.size(), replacement);
    // Resuming behind the inserted text keeps a replacement that contains the search, such as ' to
    // '', from being matched again.
    at = result.find(search, at + replacement.size());
  }
  return result;
}

std::string TKUtil::handleSQLInjection(const std::string& text) { return replaceCharacters(text, "'", "''"); }

std::string TKUtil::base64_encode(const unsigned char* bytes, unsigned int length) {
  std::string out;
  if (bytes == nullptr) return out;
  out.reserve((length + 2) / 3 * 4);
  for (unsigned int i = 0; i < length; i += 3) {
    unsigned int remaining = length - i;
    uint32_t group = static_cast<uint32_t>(bytes[i]) << 16;
    if (remaining > 1) group |= static_cast<uint32_t>(bytes[i + 1]) << 8;
    if (remaining > 2) group |= bytes[i + 2];
    out += kBase64Alphabet[(group >> 18) & 63];
    out += kBase64Alphabet[(group >> 12) & 63];
    // Missing bytes are padded: the single byte "M" (77) gives the values 19 and 16, hence "TQ==".
    out += remaining > 1 ? kBase64Alphabet[(group >> 6) & 63] : '=';
    out += remaining > 2 ? kBase64Alphabet[group & 63] : '=';
  }
  return out;
}

std::string TKUtil::base64_decode(const std::string& text) {
  std::string out;
  uint32_t group = 0;
  int count = 0;
  for (char c : text) {
    // strchr also finds the terminating zero, which would pass as value 64, so a zero character is
    // ruled out first.
    const char* at = c == '\0' ? nullptr : std::strchr(kBase64Alphabet, c);
    if (at == nullptr) break;  // "=" and foreign characters end the data
    group = (group << 6) | static_cast<uint32_t>(at - kBase64Alphabet);
    if (++count == 4) {
      out += static_cast<char>((group >> 16) & 0xFF);
      out += static_cast<char>((group >> 8) & 0xFF);
      out += static_cast<char>(group & 0xFF);
      group = 0;
      count = 0;
    }
  }
  // Two leftover characters hold 12 bits: "TQ" gives 1232, and 1232 >> 4 is 77, "M". Three hold 18
  // bits, or two bytes; a single one holds too few bits and is dropped.
  if (count == 2) {
    out += static_cast<char>((group >> 4) & 0xFF);
  } else if (count == 3) {
    out += static_cast<char>((group >> 10) & 0xFF);
    out += static_cast<char>((group >> 2) & 0xFF);
  }
  return out;
}

std::string TKUtil::encodePathSegment(const std::string& id) {
  const bool dotsOnly = id == "." || id == "..";
  std::string encoded;
  for (unsigned char c : id) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            (c == '.' && !dotsOnly) || c == '_' || c == '~';
    if (unreserved) {
      encoded += static_cast<char>(c);
      continue;
    }
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", c);
    encoded += hex;
  }
  return encoded;
}

std::string TKUtil::userPath(const std::string& userId, const std::string& tail) {
  return "user/" + encodePathSegment(userId) + tail;
}

bool TKUtil::isBotUser(const std::string& userId) {
  for (const char* bot : kBotUsers) {
    if (userId == bot) return true;
  }
  return false;
}

bool TKUtil::isGuestLogin() {
  SLCUser* user = VGLoadUtil::getSocialUser();
  // Having no social user at all also counts as a guest.
  return user == nullptr || (user->getFBID().empty() && user->getUserEmail().empty());
}

float TKUtil::getPercentComplete(int startTime, int duration) {
  int64_t length = duration < 1 ? 1 : duration;
  int64_t gone = VGGameLoader::sharedInstance()->getServerTime() - startTime;
  // Multiplied before dividing, in 64 bits: 100 seconds gone of 300 gives 10000 / 300 = 33.
  int64_t percent = gone * 100 / length;
  return static_cast<float>(percent > 100 ? 100 : percent);
}

// 1.125 becomes 112.5, then floor(113) / 100 = 1.13; -1.125 becomes -1.12.
float TKUtil::roundUp(float value) { return std::floor(value * 100 + 0.5f) / 100; }

float TKUtil::getSalePrice(float price, int percent) { return price - percent * price / 100; }

float TKUtil::getInAppBonusAmount(float amount, int percent) {
  if (percent < 0) percent = 0;
  return std::ceil(amount + percent * amount / 100);
}

int32_t TKUtil::clampToInt32(int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

int32_t TKUtil::wholeNumber(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}
