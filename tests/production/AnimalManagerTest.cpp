// The animals filed by pen: the server read, adding, the analytics list and the counts.
#include <string>

#include "ProductionFixture.h"
#include "Classes/Backend/Models/TKAnimal.h"
#include "Classes/Animals/TKAnimalManager.h"

namespace production {
namespace {

// Groups animals by pen, from server JSON or from objects built by hand, and reads them back as
// pen lists, totals and analytics entries. Each test reaches the manager through the shared game
// state, and animals() looks it up on every call, so it stays usable after the singletons are
// reset. Loading from the server leaves the change set alone, while addAnimal also puts a record
// in it.
class AnimalManagerTest : public ProductionTest {
 protected:
  TKAnimalManager* animals() { return state()->getAnimalManager(); }

  static KWRef<TKAnimal> animal(const std::string& cid, const std::string& pen, const std::string& key) {
    KWRef<TKAnimal> a = KWRef<TKAnimal>::adopt(new TKAnimal(cid, makeGridPoint(0, 0), key, kObjectTypeAnimal));
    a->setHabitateCid(pen);
    return a;
  }
  // The values are pasted in without escaping, so they must not contain quotes or backslashes.
  static std::string serverAnimal(const std::string& cid, const std::string& pen, const std::string& key) {
    return R"({"cid":")" + cid + R"(","meta_id":")" + key + R"(","habitat_id":")" + pen + R"(","pos_x":1,"pos_y":2})";
  }
};

TEST_F(AnimalManagerTest, AnEmptyManagerAnswersNothing) {
  KWRef<KWArray> list = KWRef<KWArray>::adopt(animals()->getAllAnimalsJsonR());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(animals()->getAllAnimalsCount(), 0);
  EXPECT_EQ(animals()->getAnimalsCountByKey("1_4_1"), 0);
  // An unknown pen answers null, unlike the full list above, which is an empty array.
  EXPECT_EQ(animals()->getAnimalsOfHabitat("h"), nullptr);
}

TEST_F(AnimalManagerTest, ServerAnimalsAreFiledByPenWithoutBeingRecorded) {
  KWRef<KWArray> entries = arrayFromJson("[" + serverAnimal("a1", "h1", "1_4_1") + "," +
                                         serverAnimal("a2", "h2", "1_4_1") + "," + serverAnimal("a3", "h1", "1_4_2") +
                                         "]");
  ASSERT_TRUE(animals()->loadAnimalsArrayFromServer(entries.get()));
  ASSERT_NE(animals()->getAnimalsOfHabitat("h1"), nullptr);
  EXPECT_EQ(animals()->getAnimalsOfHabitat("h1")->count(), 2);
  // h1 receives a1 and then a3, so index 1 shows that a pen keeps the order of the server array.
  EXPECT_EQ(static_cast<TKAnimal*>(animals()->getAnimalsOfHabitat("h1")->getValueAtIndex(1))->getClientId(), "a3");
  EXPECT_EQ(animals()->getAllAnimalsCount(), 3);
  EXPECT_EQ(pendingPut("animals"), 0);

  KWRef<TKAnimal> bought = animal("a4", "h2", "1_4_1");
  animals()->addAnimal(bought.get());
  EXPECT_EQ(animals()->getAnimalsOfHabitat("h2")->count(), 2);
  EXPECT_EQ(pendingPut("animals"), 1) << "an added animal is recorded once";
}

TEST_F(AnimalManagerTest, AnUnreadableAnimalStopsTheLoadAndKeepsThoseBefore) {
  const struct {
    std::string bad;
    const char* logged;  // the line names the record
  } cases[] = {
      {R"({"cid":"b","meta_id":"1_4_1","pos_x":1,"pos_y":2})", "animal 1 (b) cannot be read"},        // no pen
      {R"({"cid":"b","meta_id":"1_4_1","habitat_id":"h","pos_y":2})", "animal 1 (b) cannot be read"},  // no x
      {"7", "animal 1 (no map) cannot be read"},
  };
  for (const auto& c : cases) {
    // Every case needs an empty manager, or a1 from the case before would raise the count. The log
    // is cleared too, because the first two cases expect the same line.
    TKSingletons::resetForTests();
    os::testing::clearLog();
    KWRef<KWArray> entries = arrayFromJson("[" + serverAnimal("a1", "h", "1_4_1") + "," + c.bad + "," +
                                           serverAnimal("a3", "h", "1_4_1") + "]");
    EXPECT_FALSE(animals()->loadAnimalsArrayFromServer(entries.get())) << c.bad;
    // Only a1 is filed: reading stops at the bad entry, so a3 is not reached. The logged position
    // counts from 0, which makes the second entry "animal 1".
    EXPECT_EQ(animals()->getAllAnimalsCount(), 1) << c.bad;
    EXPECT_TRUE(os::testing::logContains(c.logged)) << c.bad;
  }
  EXPECT_FALSE(animals()->loadAnimalsArrayFromServer(nullptr));
}

TEST_F(AnimalManagerTest, TheAnalyticsListHasOneEntryPerNonEmptyPen) {
  const char* const pens[][2] = {{"h1", "1_4_1"}, {"h1", "1_4_1"}, {"h1", "1_4_1"}, {"h2", "1_4_1"},
                                 {"h2", "1_4_1"}, {"h3", "1_4_2"}, {"h3", "1_4_1"}, {"h4", "1_4_1"}};
  int n = 0;
  for (const auto& pen : pens) {
    KWRef<TKAnimal> a = animal("a" + std::to_string(++n), pen[0], pen[1]);
    animals()->addAnimalFromServer(a.get());
  }
  // Emptying the list leaves h4 known but without animals, so 7 of the 8 added remain and h4 must
  // give no entry.
  animals()->getAnimalsOfHabitat("h4")->emptyVector();

  KWRef<KWArray> list = KWRef<KWArray>::adopt(animals()->getAllAnimalsJsonR());
  ASSERT_EQ(list->count(), 3);
  // An entry carries the key of the pen's first animal and the size of the whole pen. h3 holds
  // 1_4_2 and then 1_4_1, so it reports 1_4_2 with 2.
  const std::pair<const char*, int> expected[] = {{"1_4_1", 3}, {"1_4_1", 2}, {"1_4_2", 2}};
  for (int i = 0; i < 3; ++i) {
    auto* entry = static_cast<KWMap*>(list->getValueAtIndex(i));
    EXPECT_EQ(entry->getStringValueForKey("animal_id", ""), expected[i].first) << i;
    EXPECT_EQ(entry->getIntValueForKey("animal_num", 0), expected[i].second) << i;
  }
  EXPECT_EQ(animals()->getAllAnimalsCount(), 7);
  // This count goes by each animal's own key, across pens: 3 in h1, 2 in h2 and 1 in h3.
  EXPECT_EQ(animals()->getAnimalsCountByKey("1_4_1"), 6);
  EXPECT_EQ(animals()->getAnimalsCountByKey("1_4_2"), 1);
  // A key must match whole; the prefix 1_4 finds nothing.
  EXPECT_EQ(animals()->getAnimalsCountByKey("1_4"), 0);
}

}  // namespace
}  // namespace production
