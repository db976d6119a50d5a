// Class ids, string forms and ordering of the boxed values and the base object.
#include <gtest/gtest.h>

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

using Factory = std::function<KWObject*()>;

// Checks boxed values, containers and the plain base object through tables of factories, each call
// of which builds a fresh object that the test adopts into a KWRef. One table pairs objects with a
// class id and a string form, and is used again to confirm that two equal objects never order
// before each other. The other table feeds compare with pairs and flags. Separate tests cover
// debug texts and access to the raw stored value.
struct FormCase {
  const char* name;
  // Returns an object whose first reference belongs to the caller, so the result must be adopted
  // or it leaks.
  Factory make;
  int16_t cid;
  const char* text;
};

const FormCase kForms[] = {
    {"null", [] { return new KWNull(); }, 10, ""},
    {"bool true", [] { return new KWBool(true); }, 11, "1"},
    {"bool false", [] { return new KWBool(false); }, 11, "0"},
    {"short", [] { return new KWShort(-5); }, 12, "-5"},
    {"int", [] { return new KWInt(5); }, 13, "5"},
    {"int min", [] { return new KWInt(std::numeric_limits<int32_t>::min()); }, 13, "-2147483648"},
    {"uint max", [] { return new KWIntU(4294967295u); }, 14, "4294967295"},
    {"float big", [] { return new KWFloat(1234567.0f); }, 15, "1.23457e+06"},
    {"float tenth", [] { return new KWFloat(0.1f); }, 15, "0.1"},
    {"double integral", [] { return new KWDouble(100.0); }, 16, "100"},
    {"double half", [] { return new KWDouble(2.5); }, 16, "2.5"},
    {"double small", [] { return new KWDouble(0.00001); }, 16, "1e-05"},
    {"double 1e-4", [] { return new KWDouble(0.0001); }, 16, "0.0001"},
    {"double 999999", [] { return new KWDouble(999999.0); }, 16, "999999"},
    {"long", [] { return new KWLong(-2147483647 - 1); }, 17, "-2147483648"},
    {"long long", [] { return new KWLongLong(-9000000000LL); }, 18, "-9000000000"},
    {"string", [] { return new KWString("a%s b"); }, 19, "a%s b"},
    {"string from null", [] { return new KWString(static_cast<const char*>(nullptr)); }, 19, ""},
    {"array", [] { return new KWArray(); }, 50, ""},
    {"map", [] { return new KWMap(); }, 51, ""},
    {"int map", [] { return new KWMapI(); }, 52, ""},
    {"plain object", [] { return new KWObject(); }, -1, ""},
};

TEST(BoxedValue, ClassIdAndStringForm) {
  for (const auto& c : kForms) {
    SCOPED_TRACE(c.name);
    // adopt takes over the reference that new created, so the object dies with o at the end of the
    // round.
    KWRef<KWObject> o = KWRef<KWObject>::adopt(c.make());
    EXPECT_EQ(o->getCID(), c.cid);
    EXPECT_EQ(o->toStr(), c.text);
  }
}

TEST(BoxedValue, DebugValueShowsRetainCountOrMapSize) {
  KWRef<KWInt> i = KWRef<KWInt>::adopt(new KWInt(5));
  EXPECT_EQ(i->debugVal(), "retainCount = 1");
  i->retain();
  EXPECT_EQ(i->debugVal(), "retainCount = 2");
  // Balances the manual retain. KWRef gives back only its own reference, so the int would
  // otherwise never be destroyed.
  i->release();

  KWRef<KWMap> m = KWRef<KWMap>::adopt(new KWMap());
  m->setKeyValue("k", i.get());
  // Maps report their number of entries, whereas the array below keeps the base form with the
  // retain count.
  EXPECT_EQ(m->debugVal(), "size of Map is = 1");
  KWRef<KWMapI> mi = KWRef<KWMapI>::adopt(new KWMapI());
  EXPECT_EQ(mi->debugVal(), "size of Map is = 0");
  KWRef<KWArray> a = KWRef<KWArray>::adopt(new KWArray());
  EXPECT_EQ(a->debugVal(), "retainCount = 1");
}

TEST(BoxedValue, RawValuesThroughGetValueAndDynValue) {
  KWRef<KWShort> s = KWRef<KWShort>::adopt(new KWShort(-7));
  // getDynValue hands out an untyped pointer to the stored value, so the cast has to name the
  // class's own storage type, int16_t for a KWShort.
  EXPECT_EQ(*static_cast<const int16_t*>(s->getDynValue()), -7);
  KWRef<KWLong> l = KWRef<KWLong>::adopt(new KWLong(42));
  EXPECT_EQ(l->getValue(), 42);
  static_assert(sizeof(l->getValue()) == 4, "long is 32-bit as on the target");
  KWRef<KWString> t = KWRef<KWString>::adopt(new KWString(std::string("text")));
  EXPECT_EQ(t->getValue(), "text");
  // Comparing addresses shows that both accessors lead to the one stored string and neither makes
  // a copy.
  EXPECT_EQ(static_cast<const std::string*>(t->getDynValue()), &t->getValue());
}

struct CompareCase {
  const char* name;
  Factory a;
  Factory b;
  bool caseSensitive;
  bool descending;
  // True when a has to come strictly before b under the given flags. False therefore covers both
  // "after" and "no order between them".
  bool expected;
};

// Unsigned values must not be read as signed, or 4294967295 would sort as -1. Strings compare as
// unsigned bytes when case counts: 'B' (66) precedes 'a' (97), and the byte C3 (195) follows 'z'
// (122). Between classes only the id matters, so a double (16) does not come before a float (15)
// even though 0.0 is less than 1.0. The descending flag reverses that order as well.
const CompareCase kCompares[] = {
    {"bool false<true", [] { return new KWBool(false); }, [] { return new KWBool(true); }, false, false, true},
    {"bool true<false", [] { return new KWBool(true); }, [] { return new KWBool(false); }, false, false, false},
    {"bool true desc", [] { return new KWBool(true); }, [] { return new KWBool(false); }, false, true, true},
    {"int signed", [] { return new KWInt(-1); }, [] { return new KWInt(1); }, false, false, true},
    {"int desc", [] { return new KWInt(-1); }, [] { return new KWInt(1); }, false, true, false},
    {"short signed", [] { return new KWShort(-3); }, [] { return new KWShort(2); }, false, false, true},
    {"long signed", [] { return new KWLong(-3); }, [] { return new KWLong(2); }, false, false, true},
    {"long long", [] { return new KWLongLong(1LL << 40); }, [] { return new KWLongLong(1); }, false, true, true},
    {"uint unsigned", [] { return new KWIntU(4294967295u); }, [] { return new KWIntU(1); }, false, false, false},
    {"uint desc", [] { return new KWIntU(4294967295u); }, [] { return new KWIntU(1); }, false, true, true},
    {"float", [] { return new KWFloat(0.5f); }, [] { return new KWFloat(0.75f); }, false, false, true},
    {"double desc", [] { return new KWDouble(0.5); }, [] { return new KWDouble(0.75); }, false, true, false},
    {"apple<Banana folded", [] { return new KWString("apple"); }, [] { return new KWString("Banana"); }, false, false, true},
    {"apple>Banana bytes", [] { return new KWString("apple"); }, [] { return new KWString("Banana"); }, true, false, false},
    {"bytes desc", [] { return new KWString("apple"); }, [] { return new KWString("Banana"); }, true, true, true},
    {"high byte after z", [] { return new KWString("\xC3\xA9"); }, [] { return new KWString("z"); }, true, false, false},
    {"prefix first", [] { return new KWString("ab"); }, [] { return new KWString("abc"); }, true, false, true},
    {"null never", [] { return new KWNull(); }, [] { return new KWNull(); }, false, false, false},
    {"object never", [] { return new KWObject(); }, [] { return new KWObject(); }, false, true, false},
    {"array never", [] { return new KWArray(); }, [] { return new KWArray(); }, false, false, false},
    // Different classes order by class id instead of reading one as the other.
    {"int before string", [] { return new KWInt(9); }, [] { return new KWString("1"); }, false, false, true},
    {"string after int", [] { return new KWString("1"); }, [] { return new KWInt(9); }, false, false, false},
    {"string desc first", [] { return new KWString("1"); }, [] { return new KWInt(9); }, false, true, true},
    {"model before int", [] { return new KWObject(); }, [] { return new KWInt(0); }, false, false, true},
    {"int after model", [] { return new KWInt(0); }, [] { return new KWObject(); }, false, false, false},
    {"double vs float", [] { return new KWDouble(0.0); }, [] { return new KWFloat(1.0f); }, false, false, false},
};

TEST(BoxedValue, CompareTable) {
  for (const auto& c : kCompares) {
    SCOPED_TRACE(c.name);
    KWRef<KWObject> a = KWRef<KWObject>::adopt(c.a());
    KWRef<KWObject> b = KWRef<KWObject>::adopt(c.b());
    EXPECT_EQ(a->compare(b.get(), c.caseSensitive, c.descending), c.expected);
  }
}

TEST(BoxedValue, EqualValuesNeverOrder) {
  for (const auto& c : kForms) {
    SCOPED_TRACE(c.name);
    KWRef<KWObject> a = KWRef<KWObject>::adopt(c.make());
    // A second object with the same content, so the test covers equality of value and not just of
    // address.
    KWRef<KWObject> b = KWRef<KWObject>::adopt(c.make());
    for (bool cs : {false, true}) {
      for (bool desc : {false, true}) {
        // Sorting needs a strict order. If equal items each claimed to come first, std::sort would
        // have undefined behaviour, and reversing the direction must not turn "equal" into
        // "before".
        EXPECT_FALSE(a->compare(b.get(), cs, desc));
        EXPECT_FALSE(a->compare(a.get(), cs, desc));
      }
    }
    // Null is accepted as the other side and never ordered after the object.
    EXPECT_FALSE(a->compare(nullptr, false, false));
  }
}

}  // namespace
