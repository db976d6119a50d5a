// Which operations of the three containers retain and release what, and in which order they
// keep and hand out their entries.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWIntU.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Probe.h"

namespace {

// Counts references to show what the array and the two maps retain, release and merely lend, and
// in which order they keep entries. The three probes start with one reference each, held by the
// fixture, so a count above 1 shows what containers hold. Values usually go in through get() on a
// temporary KWRef, leaving the container as their only owner. Two tests run pseudo-random edits
// against a simpler reference, and the last ones cover nesting, self-storage and destructors that
// write back into a map.
class Containers : public ::testing::Test {
 protected:
  // The counter is shared by all probes, and those of an earlier fixture die after its test body,
  // so it has to start again from zero.
  void SetUp() override { Probe::destroyed = 0; }
  KWRef<Probe> x_ = KWMakeRef<Probe>(), y_ = KWMakeRef<Probe>(), z_ = KWMakeRef<Probe>();
};

std::vector<std::string> texts(const KWArray* array) {
  std::vector<std::string> out;
  for (KWObject* o : *array) out.push_back(o->toStr());
  return out;
}

TEST_F(Containers, ArrayRetainsEachOccurrenceAndReleasesOnDrop) {
  {
    // The argument only reserves room. The array still starts empty, as the count of 2 after two
    // successful adds shows.
    KWRef<KWArray> a = KWRef<KWArray>::adopt(new KWArray(2));
    EXPECT_GE(a->countCapacity(), 2);
    a->addValue(x_.get());
    a->addValue(x_.get());
    a->addValue(nullptr);
    EXPECT_EQ(a->count(), 2);
    // One reference from the fixture plus one for each of the two entries; the null add was
    // ignored.
    EXPECT_EQ(x_->getRetainCount(), 3);
    a->insertValueAtIndex(0, y_.get());
    // Index 3 equals the count at this point, so inserting at the end is allowed. The array is now
    // y, x, x, z, and the null insert below leaves it so.
    a->insertValueAtIndex(3, z_.get());
    a->insertValueAtIndex(1, nullptr);
    ASSERT_EQ(a->count(), 4);
    EXPECT_EQ(a->getValueAtIndex(0), y_.get());
    EXPECT_EQ(a->getValueAtIndex(3), z_.get());
    EXPECT_THROW(a->insertValueAtIndex(6, z_.get()), std::out_of_range);
    EXPECT_EQ(a->getValueAtIndex(1)->getRetainCount(), 3) << "getters lend";
  }
  // Destroying the array gives back one reference per entry, so x_ loses two.
  EXPECT_EQ(x_->getRetainCount(), 1);
  EXPECT_EQ(y_->getRetainCount(), 1);
  EXPECT_EQ(z_->getRetainCount(), 1);
}

TEST_F(Containers, ArrayDeleteAndReplace) {
  KWRef<KWArray> a = KWRef<KWArray>::adopt(new KWArray());
  for (Probe* p : {x_.get(), y_.get(), z_.get()}) a->addValue(p);
  // Later entries move down by one: y goes from index 1 to 0 and z from 2 to 1.
  a->deleteValueAtIndex(0);
  ASSERT_EQ(a->count(), 2);
  EXPECT_EQ(a->getValueAtIndex(0), y_.get());
  EXPECT_EQ(a->getValueAtIndex(1), z_.get());
  EXPECT_EQ(x_->getRetainCount(), 1);

  a->replaceValueAtIndex(0, y_.get());  // already there: nothing changes
  // A null replacement is ignored and does not clear the slot, so y keeps its two references.
  a->replaceValueAtIndex(0, nullptr);
  EXPECT_EQ(y_->getRetainCount(), 2);
  a->replaceValueAtIndex(0, x_.get());
  EXPECT_EQ(a->getValueAtIndex(0), x_.get());
  EXPECT_EQ(x_->getRetainCount(), 2);
  EXPECT_EQ(y_->getRetainCount(), 1);

  a->emptyVector();
  EXPECT_EQ(a->count(), 0);
  EXPECT_EQ(x_->getRetainCount(), 1);
  EXPECT_EQ(z_->getRetainCount(), 1);
}

TEST_F(Containers, ArrayIndexesAreChecked) {
  KWRef<KWArray> a = KWRef<KWArray>::adopt(new KWArray());
  // The temporary reference ends with the statement, and the array's own retain keeps each number
  // alive.
  for (int v : {1, 2, 3}) a->addValue(KWMakeRef<KWInt>(v).get());
  // The default 7 does not cover a bad index: one past the end throws, just as -1 does.
  EXPECT_THROW(a->getIntValueAtIndex(3, 7), std::out_of_range);
  EXPECT_THROW(a->getIntValueAtIndex(-1, 7), std::out_of_range);
  EXPECT_THROW(a->getValueAtIndex(3), std::out_of_range);
  EXPECT_THROW(a->replaceValueAtIndex(3, x_.get()), std::out_of_range);
  EXPECT_THROW(a->deleteValueAtIndex(3), std::out_of_range);
  EXPECT_THROW(a->getStringValueAtIndex(5, ""), std::out_of_range);
  EXPECT_EQ(a->count(), 3);
  // The refused replacement must not have retained x_ on its way to the exception.
  EXPECT_EQ(x_->getRetainCount(), 1);
}

TEST_F(Containers, SortOrders) {
  struct Case {
    std::vector<const char*> items;
    bool useTwoFlags;
    // Used only together with useTwoFlags, because the one-flag sort always folds case.
    bool caseSensitive;
    bool descending;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{"apple", "Cherry", "banana"}, false, false, true, {"Cherry", "banana", "apple"}},
      {{"apple", "Cherry", "banana"}, false, false, false, {"apple", "banana", "Cherry"}},
      {{"apple", "Cherry", "banana"}, true, true, false, {"Cherry", "apple", "banana"}},
      {{"apple", "Cherry", "banana"}, true, true, true, {"banana", "apple", "Cherry"}},
  };
  for (const auto& c : cases) {
    KWRef<KWArray> a = KWRef<KWArray>::adopt(new KWArray());
    for (const char* item : c.items) a->addValue(KWMakeRef<KWString>(item).get());
    if (c.useTwoFlags) {
      a->sort(c.caseSensitive, c.descending);
    } else {
      // The single argument is the direction. Case is folded here, so "Cherry" sorts between or
      // after the lower-case words by letter instead of ahead of them by its byte value.
      a->sort(c.descending);
    }
    EXPECT_EQ(texts(a.get()), c.expected);
  }

  // Unsigned values need their own check: read as signed, 4294967295 would be -1 and come first.
  KWRef<KWArray> u = KWRef<KWArray>::adopt(new KWArray());
  u->addValue(KWMakeRef<KWIntU>(4294967295u).get());
  u->addValue(KWMakeRef<KWIntU>(1u).get());
  u->sort(false);
  EXPECT_EQ(texts(u.get()), (std::vector<std::string>{"1", "4294967295"}));
}

TEST_F(Containers, SortOfMixedClassesGroupsByClassId) {
  KWRef<KWArray> a = KWRef<KWArray>::adopt(new KWArray());
  a->addValue(KWMakeRef<KWString>("b").get());
  a->addValue(KWMakeRef<KWInt>(3).get());
  a->addValue(x_.get());
  a->addValue(KWMakeRef<KWString>("a").get());
  a->addValue(KWMakeRef<KWInt>(-1).get());
  a->sort(false);
  ASSERT_EQ(a->count(), 5);
  EXPECT_EQ(a->getValueAtIndex(0), x_.get());  // class id -1 first
  // The ids put the probe (-1) before the ints (13) and the strings (19), and values are ordered
  // within each class. The empty text is the probe's string form.
  EXPECT_EQ(texts(a.get()), (std::vector<std::string>{"", "-1", "3", "a", "b"}));
}

TEST_F(Containers, MapKeepsByteOrderOfKeys) {
  KWRef<KWMap> m = KWRef<KWMap>::adopt(new KWMap());
  for (const char* key : {"b", "a", "ab", "B", "\xC3\xA9", ""}) m->setKeyValue(key, x_.get());
  // getAllKeysN returns a new array owned by the caller, hence adopt. Its entries are KWString
  // objects made from the keys.
  KWRef<KWArray> keys = KWRef<KWArray>::adopt(m->getAllKeysN());
  ASSERT_TRUE(keys);
  EXPECT_EQ(keys->getCID(), 50);
  // Plain byte order without case folding: 'B' is 66, 'a' is 97, and the first byte of the last
  // key is 195, so it must be compared as unsigned.
  EXPECT_EQ(texts(keys.get()), (std::vector<std::string>{"", "B", "a", "ab", "b", "\xC3\xA9"}));
  EXPECT_EQ(keys->getValueAtIndex(0)->getCID(), 19);

  std::vector<std::string> walked;
  for (auto it = m->startLocation(); it != m->endLocation(); ++it) walked.push_back(it->first.str());
  EXPECT_EQ(walked, texts(keys.get()));
  EXPECT_EQ(m->findLocationOfKey("ab")->first, "ab");
  EXPECT_EQ(m->findLocationOfKey("zz"), m->endLocation());
}

// Mixed stores, replacements and deletions in every order keep the map equal to an ordered
// model: same keys in byte order, same values, one reference per entry.
TEST_F(Containers, MapMatchesAnOrderedModelUnderMixedEdits) {
  const std::string kKeys[] = {"", "a", "ab", "abc", "B", "b", "ba", "\xC3\xA9", "\xFF", "z", "zz", "a\x01"};
  KWObject* const kValues[] = {x_.get(), y_.get(), z_.get()};
  KWRef<KWMap> m = KWRef<KWMap>::adopt(new KWMap());
  std::map<std::string, KWObject*> model;
  // A fixed seed makes every run produce the same edits, so the step number in a failure message
  // is enough to reproduce it.
  uint32_t seed = 7;
  for (int step = 0; step < 2000; ++step) {
    // Unsigned arithmetic wraps by definition. The lowest bits of such a generator repeat soonest,
    // so the choices below use higher bits, with a different range for key, action and value.
    seed = seed * 1103515245u + 12345u;
    const std::string& key = kKeys[(seed >> 8) % 12];
    // About one step in four deletes, often a key that is absent, which must change nothing in
    // either map.
    if ((seed >> 4) % 4 == 0) {
      m->deleteValueForKey(key);
      model.erase(key);
    } else {
      KWObject* value = kValues[(seed >> 16) % 3];
      m->setKeyValue(key, value);
      model[key] = value;
    }
    // Fatal, because the walk below advances both iterators and checks only the map's end.
    ASSERT_EQ(m->count(), static_cast<int>(model.size())) << step;
    auto expected = model.begin();
    for (auto it = m->startLocation(); it != m->endLocation(); ++it, ++expected) {
      ASSERT_EQ(it->first, expected->first) << step;
      ASSERT_EQ(it->second, expected->second) << step;
    }
    // Goes through all twelve keys, so lookups that must miss are checked as well as those that
    // must hit.
    for (const std::string& k : kKeys) {
      const auto found = model.find(k);
      ASSERT_EQ(m->getValueForKey(k), found == model.end() ? nullptr : found->second) << step << " " << k;
      ASSERT_EQ(m->findLocationOfKey(k) == m->endLocation(), found == model.end()) << step << " " << k;
    }
  }
  for (KWObject* value : kValues) {
    int stored = 0;
    for (const auto& entry : model) stored += entry.second == value;
    EXPECT_EQ(value->getRetainCount(), 1 + stored);  // the fixture's and one per entry
  }
}

// setKeyValues must end exactly where setKeyValue pair by pair would, counts included.
TEST_F(Containers, MapBulkStoreMatchesOneByOneStores) {
  const std::string kKeys[] = {"", "a", "ab", "B", "b", "\xFF", "z", "1_1_10", "1_1_2"};
  KWObject* const kValues[] = {x_.get(), y_.get(), z_.get(), nullptr};
  uint32_t seed = 11;
  for (int round = 0; round < 200; ++round) {
    KWRef<KWMap> bulk = KWRef<KWMap>::adopt(new KWMap());
    KWRef<KWMap> single = KWRef<KWMap>::adopt(new KWMap());
    for (int step = 0; step < 6; ++step) {  // what both held before
      seed = seed * 1103515245u + 12345u;
      // Modulo 3 leaves out the null in the fourth slot, so each of these stores really takes
      // effect, in both maps alike.
      bulk->setKeyValue(kKeys[(seed >> 8) % 9], kValues[(seed >> 16) % 3]);
      single->setKeyValue(kKeys[(seed >> 8) % 9], kValues[(seed >> 16) % 3]);
    }
    std::vector<KWMap::Entry> pairs;
    for (int step = 0; step < 12; ++step) {  // repeats, nulls and the map itself among them
      seed = seed * 1103515245u + 12345u;
      // Roughly one pair in thirteen carries the bulk map itself. The one-by-one side then stores
      // its own map, so both face the same attempt at self-storage.
      KWObject* value = (seed >> 4) % 13 == 0 ? bulk.get() : kValues[(seed >> 16) % 4];
      pairs.emplace_back(kKeys[(seed >> 8) % 9], value);
      single->setKeyValue(pairs.back().first, value == bulk.get() ? single.get() : value);
    }
    bulk->setKeyValues(pairs);
    // setKeyValues takes the pairs by reference and leaves the vector empty, so a caller cannot
    // reuse it without filling it again.
    EXPECT_TRUE(pairs.empty());
    ASSERT_EQ(bulk->count(), single->count()) << round;
    for (auto b = bulk->startLocation(), s1 = single->startLocation(); b != bulk->endLocation(); ++b, ++s1) {
      ASSERT_EQ(b->first, s1->first) << round;
      ASSERT_EQ(b->second, s1->second) << round;
    }
  }
  // All maps of the 200 rounds are gone here, so any count above 1 would be a reference the bulk
  // store took and never returned.
  for (const KWRef<Probe>* value : {&x_, &y_, &z_}) EXPECT_EQ((*value)->getRetainCount(), 1);
}

TEST_F(Containers, IntMapKeepsSignedOrderOfKeys) {
  KWRef<KWMapI> m = KWRef<KWMapI>::adopt(new KWMapI());
  for (int key : {-3, 10, 2}) m->setKeyValue(key, KWMakeRef<KWInt>(key * 100).get());
  KWRef<KWArray> keys = KWRef<KWArray>::adopt(m->getAllKeysN());
  ASSERT_TRUE(keys);
  // Signed numeric order: an unsigned comparison would put -3 last, and a comparison by text would
  // put 10 before 2.
  EXPECT_EQ(texts(keys.get()), (std::vector<std::string>{"-3", "2", "10"}));
  EXPECT_EQ(keys->getValueAtIndex(0)->getCID(), 13);
  KWRef<KWArray> values = KWRef<KWArray>::adopt(m->getAllValuesN());
  EXPECT_EQ(texts(values.get()), (std::vector<std::string>{"-300", "200", "1000"}));
  // Values come in the order of their keys, and the array holds the same objects as the map, not
  // copies.
  EXPECT_EQ(m->findLocationOfKey(2)->second, values->getValueAtIndex(1));
  EXPECT_EQ(m->getIntValueForKey(10, 0), 1000);
}

TEST_F(Containers, EmptyMapsGiveNoKeyOrValueArrays) {
  KWRef<KWMap> m = KWRef<KWMap>::adopt(new KWMap());
  // An empty map yields null and not an empty array, so callers have to check before using the
  // result.
  EXPECT_EQ(m->getAllKeysN(), nullptr);
  EXPECT_EQ(m->getAllValuesN(), nullptr);
  KWRef<KWMapI> mi = KWRef<KWMapI>::adopt(new KWMapI());
  EXPECT_EQ(mi->getAllKeysN(), nullptr);
  EXPECT_EQ(mi->getAllValuesN(), nullptr);
}

TEST_F(Containers, MapSetReplaceDeleteOwnership) {
  KWRef<KWMap> m = KWRef<KWMap>::adopt(new KWMap());
  m->setKeyValue("k", x_.get());
  EXPECT_EQ(x_->getRetainCount(), 2);
  m->setKeyValue("k", x_.get());
  EXPECT_EQ(x_->getRetainCount(), 2) << "same value: unchanged";
  // A null value is ignored. It neither removes the key nor replaces x_; only deleteValueForKey
  // takes an entry out.
  m->setKeyValue("k", nullptr);
  EXPECT_EQ(m->getValueForKey("k"), x_.get());
  m->setKeyValue(std::string("k"), y_.get());
  // Replacing releases the old value and retains the new one, while the number of entries stays
  // the same.
  EXPECT_EQ(x_->getRetainCount(), 1);
  EXPECT_EQ(y_->getRetainCount(), 2);
  EXPECT_EQ(m->count(), 1);

  {
    KWRef<KWArray> values = KWRef<KWArray>::adopt(m->getAllValuesN());
    // The values array retains what it lists, which adds a third reference to the fixture's and
    // the map's until the block ends.
    EXPECT_EQ(y_->getRetainCount(), 3);
  }
  EXPECT_EQ(y_->getRetainCount(), 2);

  m->deleteValueForKey("absent");
  m->deleteValueForKey("k");
  EXPECT_EQ(m->count(), 0);
  EXPECT_EQ(m->getValueForKey("k"), nullptr);
  EXPECT_EQ(y_->getRetainCount(), 1);

  m->setKeyValue("a", x_.get());
  m->setKeyValue("b", y_.get());
  m->emptyMap();
  EXPECT_EQ(m->count(), 0);
  EXPECT_EQ(x_->getRetainCount(), 1);
  EXPECT_EQ(y_->getRetainCount(), 1);
}

TEST_F(Containers, DestroyingNestedContainersReleasesEverything) {
  {
    // Declared first, so destroyed last: when the locals list and byId let go, the tree below root
    // still holds them. Releasing root then frees list, which frees byId.
    KWRef<KWMap> root = KWRef<KWMap>::adopt(new KWMap());
    KWRef<KWArray> list = KWRef<KWArray>::adopt(new KWArray());
    KWRef<KWMapI> byId = KWRef<KWMapI>::adopt(new KWMapI());
    list->addValue(x_.get());
    byId->setKeyValue(7, y_.get());
    list->addValue(byId.get());
    root->setKeyValue("list", list.get());
    root->setKeyValue("z", z_.get());
  }
  EXPECT_EQ(x_->getRetainCount(), 1);
  EXPECT_EQ(y_->getRetainCount(), 1);
  EXPECT_EQ(z_->getRetainCount(), 1);
  x_.reset();
  y_.reset();
  z_.reset();
  // The fixture held the last reference to each probe, so a remaining hidden one would leave this
  // count short of 3.
  EXPECT_EQ(Probe::destroyed, 3);
}

// A container never holds itself: that reference could never be let go and the tree never
// printed.
TEST_F(Containers, AContainerIsNotStoredIntoItself) {
  KWRef<KWArray> a = KWRef<KWArray>::adopt(new KWArray());
  a->addValue(a.get());
  a->insertValueAtIndex(0, a.get());
  EXPECT_EQ(a->count(), 0);
  a->addValue(x_.get());
  // Refusing the replacement must also leave the old entry in place, not drop x_ first.
  a->replaceValueAtIndex(0, a.get());
  EXPECT_EQ(a->getValueAtIndex(0), x_.get());
  // Still only the local reference, so none of the three refused attempts retained the array.
  EXPECT_EQ(a->getRetainCount(), 1);

  KWRef<KWMap> m = KWRef<KWMap>::adopt(new KWMap());
  m->setKeyValue("self", m.get());
  m->setKeyValue("k", x_.get());
  m->setKeyValue("k", m.get());
  EXPECT_EQ(m->count(), 1);
  // The refused store under an existing key keeps the earlier value.
  EXPECT_EQ(m->getValueForKey("k"), x_.get());
  EXPECT_EQ(m->getRetainCount(), 1);

  KWRef<KWMapI> mi = KWRef<KWMapI>::adopt(new KWMapI());
  mi->setKeyValue(1, mi.get());
  EXPECT_EQ(mi->count(), 0);
  EXPECT_EQ(mi->getRetainCount(), 1);
}

// A value whose destructor stores into the map that is being emptied.
template <class Map, class Key>
struct StoresOnDestruction : KWObject {
  // Not retained: the map owns this object, and a reference back would form a cycle that keeps
  // both alive.
  Map* target;
  Key key;
  StoresOnDestruction(Map* t, Key k) : target(t), key(k) {}
  // Runs while the map is releasing this very value, so the map must accept a store in the middle
  // of emptying or destroying itself.
  ~StoresOnDestruction() override { target->setKeyValue(key, KWMakeRef<KWInt>(1).get()); }
};

TEST_F(Containers, EmptyingLeavesNothingThatADestructorStoredMeanwhile) {
  {
    KWRef<KWMap> m = KWRef<KWMap>::adopt(new KWMap());
    m->setKeyValue("a", KWMakeRef<StoresOnDestruction<KWMap, const char*>>(m.get(), "b").get());
    m->setKeyValue("c", x_.get());
    // Releasing the value under "a" runs its destructor, which stores an int under "b". The map
    // must end empty all the same.
    m->emptyMap();
    EXPECT_EQ(m->count(), 0);
    // Puts a second such value in and leaves it there, so the same store now happens during the
    // map's destruction.
    m->setKeyValue("a", KWMakeRef<StoresOnDestruction<KWMap, const char*>>(m.get(), "b").get());
  }  // the destructor's store is released too, or the leak check reports it
  {
    KWRef<KWMapI> mi = KWRef<KWMapI>::adopt(new KWMapI());
    mi->setKeyValue(1, KWMakeRef<StoresOnDestruction<KWMapI, int>>(mi.get(), 2).get());
    mi->emptyMap();
    EXPECT_EQ(mi->count(), 0);
  }
  EXPECT_EQ(x_->getRetainCount(), 1);
}

}  // namespace
