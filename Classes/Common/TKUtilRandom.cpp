// TKUtil: random draws from the os layer's seeded generator, shuffles and weighted picks.
#include "Classes/Common/TKUtil.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "platform/os/os.h"

// ---- random draws ----

namespace {

// Turns the os layer's 31-bit lrand48 draws into bounded integers, real numbers, shuffled arrays
// and weighted picks. Shuffles draw their slots through the integer getRandomNumberInRange, which
// rests on uniformBelow. A weighted pick draws a point below a range, shuffles the keys and adds
// up weights until the running sum passes that point. Nothing is kept here between calls, but the
// generator advances with each draw, so an added or dropped draw changes the results that follow.
constexpr uint64_t kDrawRange = 1ull << 31;  // lrand48 yields 0 .. 2^31 - 1

// Uniform over 0 .. span - 1 for a span of 1 to 2^32, by rejecting the uneven top of the draws.
uint64_t uniformBelow(uint64_t span) {
  if (span <= kDrawRange) {
    // The largest multiple of span that fits; a plain remainder would favour small results. For
    // span 10 the limit is 2147483640, so the eight draws from there up are repeated.
    uint64_t limit = kDrawRange - kDrawRange % span;
    uint64_t r;
    do {
      r = static_cast<uint64_t>(os::lrand48());
    } while (r >= limit);
    return r % span;
  }
  constexpr uint64_t kWide = kDrawRange * kDrawRange;  // two draws: 62 bits
  uint64_t limit = kWide - kWide % span;
  uint64_t r;
  do {
    r = static_cast<uint64_t>(os::lrand48()) * kDrawRange + static_cast<uint64_t>(os::lrand48());
  } while (r >= limit);
  return r % span;
}

// Uniform in [0, range) with 53 random bits.
double realBelow(double range) {
  uint64_t high = static_cast<uint64_t>(os::lrand48());       // 31 bits
  uint64_t low = static_cast<uint64_t>(os::lrand48()) >> 9;   // 22 bits
  double unit = static_cast<double>((high << 22) | low) / 9007199254740992.0;  // 2^53
  double r = unit * range;
  // The product can round up to range itself; stepping to the next lower double keeps the upper
  // end excluded.
  return r < range ? r : std::nextafter(range, 0.0);
}

// A boxed number's value; 0 for no value, a non-number or a negative number.
double weightOf(const KWMap* weights, const std::string& key) {
  const KWObject* value = weights->getValueForKey(key);
  // Relies on the numeric class ids lying together from Bool to LongLong.
  if (value == nullptr || value->getCID() < kKWClassIdBool || value->getCID() > kKWClassIdLongLong) return 0.0;
  double weight = weights->getDoubleValueForKey(key, 0.0);
  return weight > 0 ? weight : 0.0;
}

}  // namespace

int TKUtil::getRandomNumberInRange(int minimum, int maximum, int salt) {
  (void)salt;
  if (minimum >= maximum) return minimum;
  // Widened before subtracting, since the full int range gives a span of 2^32.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maximum) - minimum) + 1;
  return static_cast<int>(static_cast<int64_t>(minimum) + static_cast<int64_t>(uniformBelow(span)));
}

int TKUtil::getServerMixedNumberInRange(int minimum, int maximum, int salt) {
  if (minimum >= maximum) return minimum;
  const int64_t span = static_cast<int64_t>(maximum) - minimum + 1;
  const float r = static_cast<float>(os::lrand48());
  const int64_t serverTime = VGGameLoader::sharedInstance()->getServerTime();
  const float m = salt == 0 ? 0.0f : static_cast<float>(serverTime % salt);
  int64_t v = 0;
  if (m == 0.0f) {
    // Stands in for the division by zero: a positive draw saturates, and 0 / 0 counts as 0.
    v = r > 0.0f ? INT32_MAX : 0;
  } else {
    // With server time modulo salt 37 and a draw of 740, this is 20 + 37 = 57; for 1 to 10 the
    // result is 1 + 57 % 10 = 8.
    const float mixed = r / m + m;
    v = mixed >= 2147483648.0f || mixed < -2147483648.0f ? INT32_MAX : static_cast<int64_t>(mixed);
  }
  int64_t result = minimum + v % span;
  // The remainder keeps the sign of v, so a negative v could fall below minimum; a plain draw
  // replaces it.
  if (result < minimum) result = minimum + static_cast<int64_t>(os::lrand48()) % span;
  return static_cast<int>(result);
}

float TKUtil::getRandomNumberInRange(float minimum, float maximum) {
  if (!(minimum < maximum)) return minimum;
  return minimum + (maximum - minimum) * (static_cast<float>(os::lrand48()) / 2147483648.0f);
}

void TKUtil::shuffleArray(KWArray* array) {
  if (array == nullptr) return;
  int n = array->count();
  for (int pass = 1; pass < n; ++pass) {
    int j = getRandomNumberInRange(0, n - 1, 99 + pass);
    if (j >= n - 1) continue;
    // Both references are held so that neither object can be freed while its slot is overwritten.
    KWRef<KWObject> atJ = KWRef<KWObject>::retain(array->getValueAtIndex(j));
    KWRef<KWObject> last = KWRef<KWObject>::retain(array->getValueAtIndex(n - 1));
    array->replaceValueAtIndex(j, last.get());
    array->replaceValueAtIndex(n - 1, atJ.get());
  }
}

std::string TKUtil::getByProbability(KWMap* weights) {
  if (weights == nullptr || weights->count() == 0) return "0";
  double total = 0;
  for (const auto& entry : *weights) {
    if (!entry.first.empty()) total += weightOf(weights, entry.first.str());
  }
  if (!(total > 0)) return "0";
  return getByProbability(weights, total);
}

std::string TKUtil::getByProbability(KWMap* weights, double range) {
  if (!(range > 0)) return "0";
  double r = realBelow(range);
  KWLog::log("\n LOG: Q-A Log --- {Rand Number : %f --- Total Range: %f}", r, range);
  KWRef<KWArray> keys = KWRef<KWArray>::adopt(weights != nullptr ? weights->getAllKeysN() : nullptr);
  if (!keys || keys->count() == 0) return "0";
  shuffleArray(keys.get());
  double runningSum = 0;
  for (int i = 0; i < keys->count(); ++i) {
    std::string key = keys->getStringValueAtIndex(i, "");
    runningSum += weightOf(weights, key);
    // Strictly below, so a key of weight 0 is not picked here. With A = 2 then B = 3, a draw of
    // 2.0 passes A and picks B.
    if (r < runningSum) return key;
  }
  // Reached when range exceeds the sum of the weights, or when rounding leaves the sum just short
  // of it.
  return keys->getStringValueAtIndex(0, "");
}
