// One achievement's progress: reading a saved entry, the change map and the JSON text, counting,
// and the sliding window of a timed achievement.
#include <gtest/gtest.h>

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "QuestFixture.h"

namespace questtest {
namespace {

// The fixture's clock stands at kStart, and the tests move it with at(). The saved entries spell
// the same moment out as 1700000000, so the literals and kStart have to change together.
class QuestModelTest : public QuestTest {
 protected:
  // "minute:count" of the slots in order.
  static std::string slots(const TKQuestModel& model) {
    // A null map and an empty one both give an empty string, so the text cannot tell a model
    // without a slot map from one whose slots have run out.
    std::string out;
    KWMapI* map = model.getTimeSlots();
    for (auto at = map ? map->begin() : KWMapI::Location(); map && at != map->end(); ++at)
      out += (out.empty() ? "" : " ") + std::to_string(at->first) + ":" +
             std::to_string(map->getIntValueForKey(at->first, -1));
    return out;
  }
};

// Slots are keyed by minutes since the start. At minute 65 a 60-minute window reaches back to
// minute 5, so slot 0 goes with its 2 units and the count falls from 6 to 4. Slot 10 becomes the
// new start, S + 600 seconds, and the keys are rebased: 10 to 0, 50 to 40. That last unit, earned
// at minute 50, expires by minute 110, so nothing is left at minute 120.
TEST_F(QuestModelTest, TheTimedWindowDropsWhatLeftItAndEndsWhenEmpty) {
  const int64_t start = kStart;
  KWRef<TKQuestModel> model = KWMakeRef<TKQuestModel>();
  ASSERT_TRUE(model->populate(map(R"({"cid": "2_3_4", "meta_id": "2_3_4", "stage": 1, "count": 6, "status": 1,)"
                                  R"( "started_at": 1700000000, "time_slots": [{"key": 0, "value": 2},)"
                                  R"( {"key": 10, "value": 3}, {"key": 50, "value": 1}]})")
                                  .get()));
  EXPECT_TRUE(model->isTimeBasedQuest());
  EXPECT_EQ(model->getQuestCompletionTime(), 60);
  at(start + 65 * 60);
  model->updateTimeSlotMap();
  EXPECT_EQ(model->getCount(), 4);
  EXPECT_EQ(model->getQuestStartTime(), start + 600);
  EXPECT_EQ(slots(*model), "0:3 40:1");
  EXPECT_EQ(model->getStatus(), kQuestStatusInProgress);
  EXPECT_EQ(model->getRemainingTime(), 5 * 60) << "the window now ends at S + 70 minutes";
  at(start + 120 * 60);
  model->updateTimeSlotMap();
  EXPECT_EQ(model->getCount(), 0);
  EXPECT_EQ(slots(*model), "");
  EXPECT_EQ(model->getStatus(), kQuestStatusWaiting);
  EXPECT_EQ(model->getRemainingTime(), 0);

  // A unit earned 95 minutes into a fresh 60-minute window lands in its last minute.
  at(start);
  // The window opens when the model is built, so the clock has to be back at the start before this
  // line.
  KWRef<TKQuestModel> fresh = KWMakeRef<TKQuestModel>(kRush);
  at(start + 95 * 60);
  fresh->incrementCount(1, false);
  EXPECT_EQ(slots(*fresh), "59:1");
  EXPECT_EQ(fresh->getCount(), 1);
  // With true the amount replaces the count instead of adding to it. The slot stays, holding 0.
  fresh->incrementCount(0, true);
  EXPECT_EQ(slots(*fresh), "59:0");
  EXPECT_EQ(fresh->getCount(), 0);
}

TEST_F(QuestModelTest, SavedEntriesAreReadWithTheirDefaultsOrRefused) {
  // The fourth case mixes bad slots with usable ones: the bare 7, the negative key and the slot
  // without a key are dropped, while a negative or absent value keeps its slot with 0. In the
  // third case the absent start is taken from the clock, and the text ends in a space because no
  // slots follow.
  struct Case {
    const char* entry;
    bool valid;
    const char* read;  // "status/stage/count", then " timed start slots" when timed
  } cases[] = {
      {R"({"cid": "c", "meta_id": "2_3_1", "status": 1})", true, "1/1/0"},
      {R"({"cid": "c", "meta_id": "2_3_1", "status": 2, "stage": 2, "count": -4})", true, "2/2/0"},
      {R"({"cid": "c", "meta_id": "2_3_4", "status": 1})", true, "1/1/0 timed 1700000000 "},
      {R"({"cid": "c", "meta_id": "2_3_4", "status": 1, "started_at": 5, "time_slots": [7, {"key": -2},)"
       R"( {"value": 3}, {"key": 4, "value": -1}, {"key": 6}]})",
       true, "1/1/0 timed 5 4:0 6:0"},
      {R"({"meta_id": "2_3_1", "status": 1})", false, ""},
      {R"({"cid": "c", "status": 1})", false, ""},
      {R"({"cid": "c", "meta_id": "2_3_1"})", false, ""},
      {R"({"cid": "c", "meta_id": "2_3_6", "status": 1, "stage": 2})", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    KWRef<TKQuestModel> model = KWMakeRef<TKQuestModel>();
    ASSERT_EQ(model->populate(map(c.entry).get()), c.valid);
    if (!c.valid) continue;
    std::string read = std::to_string(model->getStatus()) + "/" + std::to_string(model->getStage()) + "/" +
                       std::to_string(model->getCount());
    if (model->isTimeBasedQuest()) read += " timed " + std::to_string(model->getQuestStartTime()) + " " + slots(*model);
    EXPECT_EQ(read, c.read);
  }
  // The log is searched after the whole table has run, so these two lines do not tell which entry
  // caused which message.
  EXPECT_TRUE(os::testing::logContains("cannot be read, skipped"));
  EXPECT_TRUE(os::testing::logContains("read as 0"));
}

TEST_F(QuestModelTest, TheChangeMapAndTheJsonText) {
  KWRef<TKQuestModel> model = KWMakeRef<TKQuestModel>();
  ASSERT_TRUE(model->populate(map(R"({"cid": "2_3_4", "meta_id": "2_3_4", "count": 5, "status": 1})").get()));
  // getMapR hands over a reference, and adopt takes it without adding another. The map is a
  // snapshot, so it is fetched again after the count changes.
  KWRef<KWMap> change = KWRef<KWMap>::adopt(model->getMapR());
  EXPECT_EQ(change->getValueForKey("time_slots"), nullptr) << "no slot, no key";
  EXPECT_EQ(change->getIntValueForKey("started_at", 0), kStart);
  model->incrementCount(2, false);
  change = KWRef<KWMap>::adopt(model->getMapR());
  auto* slotList = dynamic_cast<KWArray*>(change->getValueForKey("time_slots"));
  ASSERT_NE(slotList, nullptr);
  // The slot holds 2 although the count is 7: the 5 saved units came without slots.
  EXPECT_EQ(static_cast<KWMap*>(slotList->getValueAtIndex(0))->getIntValueForKey("value", 0), 2);
  // The text leaves out the start and the slots, which the change map carries.
  EXPECT_EQ(model->getAsJSON(), R"({"cid":"2_3_4","meta_id":"2_3_4","stage":1,"count":7,"status":1})");

  // A stage in progress counts the ones before it (status 1, stage 2 gives 1), and a claimable
  // stage counts itself too (status 2, stage 2 gives 2).
  struct Stages {
    int status, stage, completed;
  } stages[] = {{0, 2, 0}, {1, 2, 1}, {2, 2, 2}, {3, 3, 3}, {4, 1, 0}};
  for (const Stages& c : stages) {
    model->setStage(c.stage);
    model->updateStatus(c.status);
    EXPECT_EQ(model->getCompletedStagesCount(), c.completed) << c.status << " " << c.stage;
  }
}

}  // namespace
}  // namespace questtest
