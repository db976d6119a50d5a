// The typed getters' conversion of each stored class, walked through KWMap, KWMapI and KWArray
// alike, and the defaults for missing keys.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWBool.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWDouble.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWFloat.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWIntU.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWNull.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWShort.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"

namespace {

// Runs one table of stored values through the typed getters of three containers and compares each
// result with the same expected row. Small reader structs give the containers' getters common
// names, so expectConverted can check a map, an integer-keyed map and an array with one body.
// Later tests cover absent keys, where the default must come back unaltered, and a 64-bit value
// that a detour through double would change. A present value is converted even if the result is
// just zero; only the string getter falls back to its default for values that are not strings.
const char* const kDefaultText = "<default>";

// One expected result per getter, in the order expectConverted reads them; the rows of kCases are
// positional, so a reordered field would silently shift their meaning. The long getter yields 32
// bits, which is why asLong matches asInt in each row while asLongLong may differ.
struct Expect {
  const char* text;  // string getter
  int32_t asInt;
  uint32_t asUInt;
  int32_t asLong;
  int64_t asLongLong;
  bool asBool;
  float asFloat;
  double asDouble;
};

// make returns a new object whose creation reference belongs to the caller, so each case gets a
// fresh value.
struct GetterCase {
  const char* name;
  std::function<KWObject*()> make;
  Expect expect;
};

// Equals 4294967297: its low 32 bits are 1, and the nearest float is 4294967296.
constexpr int64_t kTwo32Plus1 = (int64_t{1} << 32) + 1;

// Doubles are cut toward zero and then narrowed: -2.7 gives -2, which as unsigned is 4294967294.
// The bool result follows the cut value too, so 0.5 is false and 1.5 is true. Beyond the 64-bit
// range the value stops at the limit before its low 32 bits are taken: 1e300 becomes the int64
// maximum, whose low bits are all ones, hence -1 and 4294967295, while a huge negative becomes the
// minimum, whose low bits are 0. Strings convert by their leading number, so "42.5x" gives 42 or
// 42.5 and "yes" gives 0 and false.
const GetterCase kCases[] = {
    {"bool true", [] { return new KWBool(true); }, {kDefaultText, 1, 1, 1, 1, true, 1.0f, 1.0}},
    {"bool false", [] { return new KWBool(false); }, {kDefaultText, 0, 0, 0, 0, false, 0.0f, 0.0}},
    {"short", [] { return new KWShort(-5); }, {kDefaultText, -5, 4294967291u, -5, -5, true, -5.0f, -5.0}},
    {"int 256", [] { return new KWInt(256); }, {kDefaultText, 256, 256, 256, 256, true, 256.0f, 256.0}},
    {"int 0", [] { return new KWInt(0); }, {kDefaultText, 0, 0, 0, 0, false, 0.0f, 0.0}},
    {"uint max", [] { return new KWIntU(4294967295u); },
     {kDefaultText, -1, 4294967295u, -1, 4294967295LL, true, 4294967296.0f, 4294967295.0}},
    {"long", [] { return new KWLong(-7); }, {kDefaultText, -7, 4294967289u, -7, -7, true, -7.0f, -7.0}},
    {"long long 2^32+1 wraps", [] { return new KWLongLong(kTwo32Plus1); },
     {kDefaultText, 1, 1, 1, kTwo32Plus1, true, 4294967296.0f, 4294967297.0}},
    {"long long 3", [] { return new KWLongLong(3); }, {kDefaultText, 3, 3, 3, 3, true, 3.0f, 3.0}},
    {"double -2.7", [] { return new KWDouble(-2.7); },
     {kDefaultText, -2, 4294967294u, -2, -2, true, -2.7f, -2.7}},
    {"double 0.2", [] { return new KWDouble(0.2); }, {kDefaultText, 0, 0, 0, 0, false, 0.2f, 0.2}},
    {"double 0.5", [] { return new KWDouble(0.5); }, {kDefaultText, 0, 0, 0, 0, false, 0.5f, 0.5}},
    {"double 1.5", [] { return new KWDouble(1.5); }, {kDefaultText, 1, 1, 1, 1, true, 1.5f, 1.5}},
    {"double beyond float", [] { return new KWDouble(1e300); },
     {kDefaultText, -1, 4294967295u, -1, std::numeric_limits<int64_t>::max(), true,
      std::numeric_limits<float>::infinity(), 1e300}},
    // Rounds to the largest float, as narrowing does; only from halfway to 2^128 on is it infinite.
    {"double just above the largest float", [] { return new KWDouble(3.4028235e38); },
     {kDefaultText, -1, 4294967295u, -1, std::numeric_limits<int64_t>::max(), true,
      std::numeric_limits<float>::max(), 3.4028235e38}},
    {"double halfway past the largest float", [] { return new KWDouble(-0x1.ffffffp127); },
     {kDefaultText, 0, 0, 0, std::numeric_limits<int64_t>::min(), true,
      -std::numeric_limits<float>::infinity(), -0x1.ffffffp127}},
    {"float 2.5", [] { return new KWFloat(2.5f); }, {kDefaultText, 2, 2, 2, 2, true, 2.5f, 2.5}},
    {"string empty", [] { return new KWString(""); }, {"", 0, 0, 0, 0, false, 0.0f, 0.0}},
    {"string number", [] { return new KWString("42.5x"); }, {"42.5x", 42, 42, 42, 42, true, 42.5f, 42.5}},
    {"string word", [] { return new KWString("yes"); }, {"yes", 0, 0, 0, 0, false, 0.0f, 0.0}},
    {"null is present", [] { return new KWNull(); }, {kDefaultText, 0, 0, 0, 0, false, 0.0f, 0.0}},
    {"map is present", [] { return new KWMap(); }, {kDefaultText, 0, 0, 0, 0, false, 0.0f, 0.0}},
};

// The defaults a getter must not return for a present value.
constexpr int32_t kDInt = 99;
constexpr uint32_t kDUInt = 98;
constexpr int64_t kDLongLong = 97;
constexpr float kDFloat = 96.0f;
constexpr double kDDouble = 95.0;

// The numeric defaults occur nowhere in the table's expected results, so a getter that wrongly
// falls back fails the comparison.
template <typename Read>
void expectConverted(const Expect& e, Read&& read) {
  EXPECT_EQ(read.text(kDefaultText), e.text);
  EXPECT_EQ(read.asInt(kDInt), e.asInt);
  EXPECT_EQ(read.asUInt(kDUInt), e.asUInt);
  EXPECT_EQ(read.asLong(kDInt), e.asLong);
  EXPECT_EQ(read.asLongLong(kDLongLong), e.asLongLong);
  // A bool has no third value to act as a telltale default, so it is read with both: a getter that
  // merely returned its default would fail one of the two.
  EXPECT_EQ(read.asBool(false), e.asBool);
  EXPECT_EQ(read.asBool(true), e.asBool);
  EXPECT_EQ(read.asFloat(kDFloat), e.asFloat);
  EXPECT_EQ(read.asDouble(kDDouble), e.asDouble);
}

// Borrows the map without retaining it, so the reader must not outlive the container it was built
// from.
struct MapRead {
  const KWMap* m;
  std::string text(const std::string& d) const { return m->getStringValueForKey("k", d); }
  int32_t asInt(int32_t d) const { return m->getIntValueForKey("k", d); }
  uint32_t asUInt(uint32_t d) const { return m->getUIntValueForKey("k", d); }
  int32_t asLong(int32_t d) const { return m->getLongValueForKey("k", d); }
  int64_t asLongLong(int64_t d) const { return m->getLongLongValueForKey("k", d); }
  bool asBool(bool d) const { return m->getBoolValueForKey("k", d); }
  float asFloat(float d) const { return m->getFloatValueForKey("k", d); }
  double asDouble(double d) const { return m->getDoubleValueForKey("k", d); }
};

// The negative key also shows that integer keys keep their sign between storing and reading.
struct IntMapRead {
  const KWMapI* m;
  std::string text(const std::string& d) const { return m->getStringValueForKey(-4, d); }
  int32_t asInt(int32_t d) const { return m->getIntValueForKey(-4, d); }
  uint32_t asUInt(uint32_t d) const { return m->getUIntValueForKey(-4, d); }
  int32_t asLong(int32_t d) const { return m->getLongValueForKey(-4, d); }
  int64_t asLongLong(int64_t d) const { return m->getLongLongValueForKey(-4, d); }
  bool asBool(bool d) const { return m->getBoolValueForKey(-4, d); }
  float asFloat(float d) const { return m->getFloatValueForKey(-4, d); }
  double asDouble(double d) const { return m->getDoubleValueForKey(-4, d); }
};

// Reads index 1 because the test puts a KWNull at index 0; a getter that ignored the index would
// see the null and return zeros.
struct ArrayRead {
  const KWArray* a;
  std::string text(const std::string& d) const { return a->getStringValueAtIndex(1, d); }
  int32_t asInt(int32_t d) const { return a->getIntValueAtIndex(1, d); }
  uint32_t asUInt(uint32_t d) const { return a->getUIntValueAtIndex(1, d); }
  int32_t asLong(int32_t d) const { return a->getLongValueAtIndex(1, d); }
  int64_t asLongLong(int64_t d) const { return a->getLongLongValueAtIndex(1, d); }
  bool asBool(bool d) const { return a->getBoolValueAtIndex(1, d); }
  float asFloat(float d) const { return a->getFloatValueAtIndex(1, d); }
  double asDouble(double d) const { return a->getDoubleValueAtIndex(1, d); }
};

TEST(TypedGetters, ConversionTableInEveryContainer) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Declared before the containers and therefore destroyed after them, so the shared value stays
    // alive for all three whatever they do with their references.
    KWRef<KWObject> value = KWRef<KWObject>::adopt(c.make());
    KWRef<KWMap> map = KWRef<KWMap>::adopt(new KWMap());
    map->setKeyValue("k", value.get());
    KWRef<KWMapI> intMap = KWRef<KWMapI>::adopt(new KWMapI());
    intMap->setKeyValue(-4, value.get());
    KWRef<KWArray> array = KWRef<KWArray>::adopt(new KWArray());
    array->addValue(KWMakeRef<KWNull>().get());
    array->addValue(value.get());
    {
      SCOPED_TRACE("KWMap");
      expectConverted(c.expect, MapRead{map.get()});
    }
    {
      SCOPED_TRACE("KWMapI");
      expectConverted(c.expect, IntMapRead{intMap.get()});
    }
    {
      SCOPED_TRACE("KWArray");
      expectConverted(c.expect, ArrayRead{array.get()});
    }
    // These two getters are checked on KWMap alone and must agree with the long long and double
    // columns.
    EXPECT_EQ(map->getDiscreteValue("k", kDLongLong), c.expect.asLongLong);
    EXPECT_EQ(map->getRealValue("k", kDDouble), c.expect.asDouble);
  }
}

TEST(TypedGetters, MissingKeysGiveTheDefaultUnchanged) {
  KWRef<KWMap> map = KWRef<KWMap>::adopt(new KWMap());
  // An unrelated entry makes this a failed lookup in a filled map, while intMap below stays empty.
  map->setKeyValue("other", KWMakeRef<KWInt>(1).get());
  KWRef<KWMapI> intMap = KWRef<KWMapI>::adopt(new KWMapI());
  // 2^53 + 1 is 9007199254740993, which a double would round to ...992; the default must not pass
  // through one.
  const int64_t beyondDouble = (int64_t{1} << 53) + 1;
  // Likewise 16777217 would become 16777216 as a float.
  const int32_t beyondFloat = (1 << 24) + 1;

  EXPECT_EQ(map->getStringValueForKey("k", "dflt"), "dflt");
  EXPECT_EQ(map->getIntValueForKey("k", beyondFloat), beyondFloat);
  EXPECT_EQ(map->getUIntValueForKey("k", 4294967295u), 4294967295u);
  EXPECT_EQ(map->getLongValueForKey("k", -2147483647 - 1), -2147483647 - 1);
  EXPECT_EQ(map->getLongLongValueForKey("k", beyondDouble), beyondDouble);
  EXPECT_EQ(map->getDiscreteValue("k", beyondDouble), beyondDouble);
  EXPECT_TRUE(map->getBoolValueForKey("k", true));
  EXPECT_FALSE(map->getBoolValueForKey("k", false));
  EXPECT_EQ(map->getFloatValueForKey("k", 0.1f), 0.1f);
  EXPECT_EQ(map->getDoubleValueForKey("k", 0.1), 0.1);
  // NaN compares unequal even to itself, so EXPECT_EQ could not check this default.
  EXPECT_TRUE(std::isnan(map->getRealValue("k", std::nan(""))));

  EXPECT_EQ(intMap->getStringValueForKey(3, "dflt"), "dflt");
  EXPECT_EQ(intMap->getLongLongValueForKey(3, beyondDouble), beyondDouble);
  EXPECT_EQ(intMap->getIntValueForKey(3, beyondFloat), beyondFloat);
  EXPECT_EQ(intMap->getFloatValueForKey(3, 0.1f), 0.1f);
}

TEST(TypedGetters, LongLongKeepsAll64Bits) {
  KWRef<KWMap> map = KWRef<KWMap>::adopt(new KWMap());
  // This is 0x7FFFFFFFFFFFFFFE; a double would round it up to 2^63, and its low 32 bits are the
  // 0xFFFFFFFE expected from the unsigned getter.
  const int64_t big = std::numeric_limits<int64_t>::max() - 1;
  map->setKeyValue("k", KWMakeRef<KWLongLong>(big).get());
  EXPECT_EQ(map->getLongLongValueForKey("k", 0), big);
  EXPECT_EQ(map->getUIntValueForKey("k", 0), 0xFFFFFFFEu);
}

}  // namespace
