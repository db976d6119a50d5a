// The JSON reader on any text, then the printer and the reader again: what was read must print
// to text that reads back to the same tree, numbers within the printer's precision.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "fuzz/support/FuzzEnvironment.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/JSONConverter.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWDouble.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWBool.h"
#include "platform/engine/Dictionary.h"

namespace {

// A double outside the int64_t range must not reach the cast, which would be undefined, so both
// ends are cut off first. The upper literal rounds to 2^63, one more than the largest int64_t,
// hence >= and not >. 1e19 gives the maximum, -1e19 the minimum. NaN passes both comparisons, so
// callers must rule it out, as checkNumber does with isfinite.
int64_t saturated(double d) {
  if (d >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (d <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(d);
}

// A double read back from its printed text: scientific (7 significant digits) below 1e-6 and
// above 1e9, six decimals in between, integral values exact (saturated when read as integers).
void checkNumber(double before, const KWObject* after, const std::string& where) {
  // A double may change kind on the way, since 5.0 can come back as the integer 5. That is
  // accepted only for a finite whole value, and then no tolerance applies.
  if (after->getCID() == kKWClassIdLongLong) {
    int64_t n = static_cast<const KWLongLong*>(after)->getValue();
    FUZZ_CHECK(std::isfinite(before) && before == std::trunc(before), where + ": a fraction came back whole");
    FUZZ_CHECK(n == saturated(before), where + ": a whole number changed");
    return;
  }
  FUZZ_CHECK(after->getCID() == kKWClassIdDouble, where + ": a number came back as another kind");
  double d = static_cast<const KWDouble*>(after)->getValue();
  double magnitude = std::fabs(before);
  // Outside the middle range the error allowed is relative: 2.5e12 may move by 2.5e6. Inside it is
  // absolute: 0.1234567 printed as 0.123457 moves by 3e-7 and passes. Zero gets a tolerance of 0
  // and must come back as zero.
  double tolerance = (magnitude < 1e-6 || magnitude > 1e9) ? magnitude * 1e-6 : 1e-6;
  // A NaN on either side makes the comparison false, so it fails here too.
  FUZZ_CHECK(std::fabs(d - before) <= tolerance, where + ": a number moved beyond the printed precision");
}

// Walks both trees in step, with the kind of the value first read choosing the rule. The path in
// where grows with the depth, as in "$.a[].b"; array steps carry no index. Only after is checked
// for null, so before must be a real object.
void checkSame(const KWObject* before, const KWObject* after, const std::string& where) {
  FUZZ_CHECK(after != nullptr, where + ": a value was lost");
  switch (before->getCID()) {
    case kKWClassIdLongLong:
      // Unlike a double, an integer may not change its kind, and its value must be exact.
      FUZZ_CHECK(after->getCID() == kKWClassIdLongLong &&
                     static_cast<const KWLongLong*>(after)->getValue() ==
                         static_cast<const KWLongLong*>(before)->getValue(),
                 where + ": an integer changed");
      return;
    case kKWClassIdDouble:
      return checkNumber(static_cast<const KWDouble*>(before)->getValue(), after, where);
    case kKWClassIdBool:
      FUZZ_CHECK(after->getCID() == kKWClassIdBool &&
                     static_cast<const KWBool*>(after)->getValue() == static_cast<const KWBool*>(before)->getValue(),
                 where + ": a boolean changed");
      return;
    case kKWClassIdString:
      FUZZ_CHECK(after->getCID() == kKWClassIdString &&
                     static_cast<const KWString*>(after)->getValue() == static_cast<const KWString*>(before)->getValue(),
                 where + ": a text changed");
      return;
    case kKWClassIdArray: {
      FUZZ_CHECK(after->getCID() == kKWClassIdArray, where + ": an array changed kind");
      auto* a = static_cast<const KWArray*>(before);
      auto* b = static_cast<const KWArray*>(after);
      // Must come before the loop, which takes its bound from a but also indexes b.
      FUZZ_CHECK(a->count() == b->count(), where + ": an array changed length");
      for (int i = 0; i < a->count(); ++i) checkSame(a->getValueAtIndex(i), b->getValueAtIndex(i), where + "[]");
      return;
    }
    case kKWClassIdMap: {
      FUZZ_CHECK(after->getCID() == kKWClassIdMap, where + ": an object changed kind");
      auto* a = static_cast<const KWMap*>(before);
      auto* b = static_cast<const KWMap*>(after);
      // Equal counts, with each key of a then looked up in b, also rule out extra members in b,
      // whatever the order of the entries.
      FUZZ_CHECK(a->count() == b->count(), where + ": an object changed its members");
      for (const auto& entry : *a) checkSame(entry.second, b->getValueForKey(entry.first), where + "." + entry.first);
      return;
    }
    default:
      FUZZ_CHECK(false, where + ": the reader made an unexpected kind");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzenv::setUp();
  const char* text = reinterpret_cast<const char*>(data);

  // The fuzzer's bytes have no closing zero, so the size goes along. The array is only read and
  // freed; the round trip is checked on the map.
  auto array = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(text, size));
  auto map = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(text, size));
  if (map) {
    std::string printed = KWJsonUtil::getStringFromMap(map.get());
    auto again = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(printed));
    FUZZ_CHECK(again, "printed text does not read back: " + printed);
    checkSame(map.get(), again.get(), "$");
  }

  // The engine's converter reads through the same reader and prints in its own way.
  std::string terminated(text, size);
  // This reader takes C text without a length, hence the copy with a closing zero. Only the
  // success of the second read is checked here, not that the trees are equal.
  if (engine::Dictionary* dictionary = JSONConverter::dictionaryFrom(terminated.c_str())) {
    std::string printed = JSONConverter::strFrom(dictionary);
    engine::Dictionary* again = JSONConverter::dictionaryFrom(printed.c_str());
    FUZZ_CHECK(again != nullptr, "the converter's text does not read back: " + printed);
    // Both dictionaries are plain pointers here, so each is released by hand; otherwise they would
    // pile up over the runs.
    again->release();
    dictionary->release();
  }
  fuzzenv::endInput();
  return 0;
}
