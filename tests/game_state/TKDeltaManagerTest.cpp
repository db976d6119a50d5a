// The change set: where each kind of record is filed in each game mode, how changes and removals
// of one record merge between two posts, and the post body built from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameStateFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Backend/Models/TKObject.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Storage/TKStorageItemModel.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "platform/os/os.h"

namespace {

// A record whose change map also carries the keys that some removals copy.
class Record : public TKObject {
 public:
  // The record's own kind stays kObjectTypeNone, so the section a test sees can come only from the
  // type passed to addObject or removeObject. The x coordinate serves as a version number: it
  // comes out as "pos_x" in the change map and tells which of several records with one client id
  // was filed last.
  Record(const std::string& clientId, int x) : TKObject(clientId, makeGridPoint(x, 0), "1_1_1", kObjectTypeNone) {}
  // The base call hands over an owned map, which is extended and passed on, so the caller still
  // has exactly one reference to release. Both extra keys are in the map of each Record; a removal
  // that files "cid,maker_id" without "shop_id" therefore shows that the keys are picked by
  // section.
  KWMap* getMapR() override {
    KWMap* map = TKObject::getMapR();
    map->setKeyValue("maker_id", KWMakeRef<KWString>("m1").get());
    map->setKeyValue("shop_id", KWMakeRef<KWString>("s1").get());
    return map;
  }
};

// The manager and the game state are reached through shared accessors, so changes and the game
// mode carry over from one step to the next within a test. The table tests call resetDelta and set
// the mode again for each row for that reason.
class TKDeltaManagerTest : public gamestatetests::GameStateTest {
 protected:
  static TKDeltaManager* delta() { return TKDeltaManager::sharedDeltaManager(); }
  static TKGameState* state() { return TKGameState::sharedGameState(); }
};

// Both markers are negative so that they cannot be mistaken for an array length. Length 0 keeps a
// meaning of its own: the section's key is still in the map, but its array has been emptied.
constexpr int kAbsent = -1;  // the section is not in the map
constexpr int kSingle = -2;  // the section holds one change map, not an array

// Joins the keys in the map's iteration order. The expected strings are written alphabetically, as
// in "cid,maker_id", so a map that iterated in another order would fail these comparisons.
std::string keysOf(KWMap* map) {
  std::string keys;
  for (const auto& entry : *map) keys += (keys.empty() ? "" : ",") + entry.first;
  return keys;
}

// Entries of the section: kAbsent, kSingle or the array's length.
int shapeOf(KWMap* map, const char* name) {
  // The null check has to come first, because a failed cast to KWArray is what marks a section as
  // a single map. Any value that is not an array is reported as kSingle, without checking that it
  // is a map.
  KWObject* value = map->getValueForKey(name);
  if (!value) return kAbsent;
  if (auto* array = dynamic_cast<KWArray*>(value)) return array->count();
  return kSingle;
}

// Accepts both shapes of a section, an array or a single map. An absent section gives null, since
// dynamic_cast passes null through, so the table test asserts on the result before reading from
// it.
KWMap* firstEntry(KWMap* map, const char* name) {
  KWObject* value = map->getValueForKey(name);
  if (auto* array = dynamic_cast<KWArray*>(value)) return dynamic_cast<KWMap*>(array->getValueAtIndex(0));
  return dynamic_cast<KWMap*>(value);
}

// One row of the section table. For example {8, "+-", own, 'g', "trees", 1, 1, 1, "cid"} adds "a"
// at x = 1 and removes "a" with a record at x = 2. The grid map must then still hold the change
// with pos_x 1, and the delete map one entry whose sole key is "cid".
struct SectionCase {
  int type;
  const char* ops;  // one record: '+' change, '-' removal; the n-th op puts it at x = n
  tk_kGameMode mode;
  char map;             // where the section's changes lie: 'g' grid, 'p' put
  const char* section;  // null: nothing is recorded at all
  int changes;          // shape of the section in its change map
  int removals;         // shape of the section in the delete map
  int latestX;          // x of the filed change (0: not checked)
  const char* idKeys;   // keys of the filed id map (null: not checked)
};

// Runs each row against an emptied manager and compares the shape of the section in the change map
// and in the delete map. It also checks that the other change map stays empty, that no further
// sections appear, and, where the row asks for it, the position and the id keys that were filed.
TEST_F(TKDeltaManagerTest, SectionTableFilesAndMergesEachKind) {
  const tk_kGameMode own = kGameModeOwnFarm, home = kGameModeReturningHome, visit = kGameModeVisitingNeighbour;
  // The columns separate an emptied array from a missing section, and the kinds differ in this.
  // After "+-" the decorations leave an array of length 0 in the grid map, while maker_operations
  // leave no key at all. Where a kind files nothing in a mode, the section is null and the columns
  // after it are not read.
  const SectionCase cases[] = {
      {1, "+", own, 'g', "patches", 1, kAbsent, 1, nullptr},
      {1, "-", own, 'g', "patches", 1, kAbsent, 1, nullptr},
      {1, "+", visit, 'g', nullptr, 0, 0, 0, nullptr},
      {2, "++", own, 'g', "makers", 1, kAbsent, 2, nullptr},
      {2, "+", home, 'g', nullptr, 0, 0, 0, nullptr},
      {3, "-", own, 'g', "decorations", kAbsent, 1, 0, "cid"},
      {3, "+-", own, 'g', "decorations", 0, 1, 0, "cid"},
      // Placed again after a removal: the removal is withdrawn and the new place is sent.
      {3, "-+", own, 'g', "decorations", 1, kAbsent, 2, nullptr},
      {27, "+", own, 'g', "decorations", 1, kAbsent, 1, nullptr},
      {4, "+", own, 'g', "habitats", 1, kAbsent, 1, nullptr},
      {5, "+", own, 'p', "animals", 1, kAbsent, 1, nullptr},
      {5, "-+", own, 'p', "animals", 1, kAbsent, 2, nullptr},
      {6, "++", visit, 'g', "barn", kSingle, kAbsent, 2, nullptr},
      {7, "-", home, 'g', "silo", kSingle, kAbsent, 1, nullptr},
      // Tree changes lie in the grid map, which a removal never looks into.
      {8, "+-", own, 'g', "trees", 1, 1, 1, "cid"},
      {8, "-+", own, 'g', "trees", 1, kAbsent, 2, nullptr},
      {8, "--", own, 'g', "trees", kAbsent, 1, 0, "cid"},
      {10, "+", own, 'p', nullptr, 0, 0, 0, nullptr},
      {10, "-", own, 'p', "obstacles", kAbsent, 1, 0, "cid"},
      {10, "-", home, 'p', nullptr, 0, 0, 0, nullptr},
      {11, "+", own, 'p', "orders", 1, kAbsent, 1, nullptr},
      {12, "+-", own, 'p', "maker_outputs", kAbsent, kAbsent, 0, nullptr},
      {12, "-", own, 'p', "maker_outputs", kAbsent, 1, 0, "cid,maker_id"},
      // Goods and inventory entries are their own classes: a farm object of that kind files nothing.
      {13, "+", own, 'p', nullptr, 0, 0, 0, nullptr},
      {14, "+", own, 'p', nullptr, 0, 0, 0, nullptr},
      {15, "+-", own, 'p', "maker_operations", kAbsent, kAbsent, 0, nullptr},
      {15, "--", own, 'p', "maker_operations", kAbsent, 1, 0, "cid,maker_id"},
      {16, "+", own, 'g', "shop", kSingle, kAbsent, 1, nullptr},
      {18, "-+", own, 'p', "shop_items", 1, 0, 2, nullptr},
      {18, "+-", own, 'p', "shop_items", kAbsent, kAbsent, 0, nullptr},
      {18, "-", own, 'p', "shop_items", kAbsent, 1, 0, "cid,shop_id"},
      {19, "+-", own, 'p', "achievements", kAbsent, 0, 0, nullptr},
      {19, "-+", own, 'p', "achievements", 1, kAbsent, 2, nullptr},
      {20, "+", own, 'p', "truck", kSingle, kAbsent, 1, nullptr},
      {21, "+", own, 'g', "featured_items", 1, kAbsent, 1, nullptr},
      {22, "+", own, 'p', nullptr, 0, 0, 0, nullptr},
      {22, "+-", own, 'p', "expansions", kAbsent, 1, 0, "cid"},
      {24, "+", own, 'p', nullptr, 0, 0, 0, nullptr},
      {28, "+", visit, 'p', nullptr, 0, 0, 0, nullptr},
      {28, "+", own, 'p', "npc_visitors", 1, kAbsent, 1, nullptr},
      {29, "+-", visit, 'p', "local_notifications", kAbsent, kAbsent, 0, nullptr},
      {29, "-", visit, 'p', "local_notifications", kAbsent, 1, 0, "cid"},
      {30, "-", own, 'p', nullptr, 0, 0, 0, nullptr},
      {30, "+", visit, 'p', "mystery_box", kSingle, kAbsent, 1, nullptr},
      {32, "-", own, 'p', nullptr, 0, 0, 0, nullptr},
      {32, "+", own, 'p', "special_offer", kSingle, kAbsent, 1, nullptr},
      {33, "+-", own, 'p', "gift_boxes", kAbsent, 0, 0, nullptr},
      {34, "+-", visit, 'p', "tree_revival", kAbsent, 1, 0, "cid"},
      {34, "-+", own, 'p', "tree_revival", 1, kAbsent, 2, nullptr},
      {35, "+", visit, 'p', nullptr, 0, 0, 0, nullptr},
      {35, "+", home, 'p', "train_orders", 1, kAbsent, 1, nullptr},
      {36, "+", home, 'p', "train", kSingle, kAbsent, 1, nullptr},
      {36, "+", visit, 'p', nullptr, 0, 0, 0, nullptr},
      {38, "+", visit, 'p', nullptr, 0, 0, 0, nullptr},
      {38, "+", own, 'p', "mole_mine", kSingle, kAbsent, 1, nullptr},
      {40, "-", own, 'p', nullptr, 0, 0, 0, nullptr},
      {40, "+", visit, 'p', "special_item_sale", kSingle, kAbsent, 1, nullptr},
      {41, "+", own, 'p', "mystery_offer", kSingle, kAbsent, 1, nullptr},
      {43, "-", own, 'p', nullptr, 0, 0, 0, nullptr},
      {43, "+", own, 'p', "video_ads_ticket", kSingle, kAbsent, 1, nullptr},
      {9, "+", own, 'p', nullptr, 0, 0, 0, nullptr},
      {37, "+", own, 'p', nullptr, 0, 0, 0, nullptr},
  };
  for (const SectionCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.ops + " in mode " + std::to_string(c.mode));
    // Without this the changes of the previous row would still be pending, and the checks for
    // empty maps and for a single section would fail.
    delta()->resetDelta();
    state()->setGameMode(c.mode);
    int x = 0;
    for (const char* op = c.ops; *op; ++op) {
      // A new Record is made for each op, with the same client id "a". Merging can therefore
      // succeed only by comparing ids, not by recognising the object, and the rising x shows which
      // op the filed entry came from.
      KWRef<Record> record = KWMakeRef<Record>("a", ++x);
      if (*op == '+') {
        delta()->addObject(record.get(), c.type);
      } else {
        delta()->removeObject(record.get(), c.type);
      }
    }
    // The grid map and the put map are separate until a body is built; only then does the grid map
    // appear in the put map as "grid_objs". A row for a grid section can therefore expect an empty
    // put map here.
    KWMap* changes = c.map == 'g' ? delta()->getGridMap() : delta()->getPutMap();
    KWMap* other = c.map == 'g' ? delta()->getPutMap() : delta()->getGridMap();
    EXPECT_EQ(other->count(), 0) << "changes only in their own map";
    // A kind that the mode does not record must leave no trace in the change map or in the delete
    // map. The remaining columns of such a row are fillers.
    if (!c.section) {
      EXPECT_EQ(changes->count() + delta()->getDeleteDelatMap()->count(), 0);
      continue;
    }
    EXPECT_EQ(shapeOf(changes, c.section), c.changes);
    EXPECT_EQ(shapeOf(delta()->getDeleteDelatMap(), c.section), c.removals);
    // A section can have one key among the changes and one among the removals, which makes 2 the
    // upper bound. The trees row "+-" reaches it.
    EXPECT_LE(changes->count() + delta()->getDeleteDelatMap()->count(), 2) << "one section only";
    // The position can be read only if an entry is there. Rows that expect an emptied or missing
    // change section are left out, whatever their latestX says.
    if (c.latestX > 0 && (c.changes > 0 || c.changes == kSingle)) {
      ASSERT_NE(firstEntry(changes, c.section), nullptr);
      EXPECT_EQ(firstEntry(changes, c.section)->getIntValueForKey("pos_x", 0), c.latestX);
    }
    // Comparing the whole key list also proves what is not sent: a removal carries the ids but no
    // position or other state from the record's full map.
    if (c.idKeys) {
      ASSERT_NE(firstEntry(delta()->getDeleteDelatMap(), c.section), nullptr);
      EXPECT_EQ(keysOf(firstEntry(delta()->getDeleteDelatMap(), c.section)), c.idKeys);
    }
  }
}

// The section table shows that a plain farm object under a goods kind files nothing. Here the
// storage item model itself is passed, and its change is accepted even in visiting mode, where
// kinds such as patches are ignored.
TEST_F(TKDeltaManagerTest, BarnGoodsAreFiledWhileVisiting) {
  state()->setGameMode(kGameModeVisitingNeighbour);
  KWRef<TKStorageItemModel> good = KWMakeRef<TKStorageItemModel>("3_2_1", 4, "b");
  delta()->addObject(good.get(), kObjectTypeBarnItem);
  EXPECT_EQ(shapeOf(delta()->getPutMap(), "barn_items"), 1);
}

// Covers two merge rules. A repeated client id updates the entry in place, so a, b, a2 give two
// entries with the first one now at x = 3. Records without a client id cannot be matched to each
// other, so they are neither merged nor cancelled.
TEST_F(TKDeltaManagerTest, RecordsOfOneSectionKeepTheirOrderAndRemovalsWithoutIdNeverCancel) {
  KWRef<Record> a = KWMakeRef<Record>("a", 1), b = KWMakeRef<Record>("b", 2), a2 = KWMakeRef<Record>("a", 3);
  for (Record* r : {a.get(), b.get(), a2.get()}) delta()->addObject(r, kObjectTypeAnimal);
  auto* animals = dynamic_cast<KWArray*>(delta()->getPutMap()->getValueForKey("animals"));
  ASSERT_EQ(animals->count(), 2);
  EXPECT_EQ(static_cast<KWMap*>(animals->getValueAtIndex(0))->getIntValueForKey("pos_x", 0), 3);

  // With an id, the sequence "+-" on achievements drops the pending change and leaves an empty
  // removal array, as the section table shows. With the empty id both changes stay and the removal
  // is filed beside them.
  KWRef<Record> noId = KWMakeRef<Record>("", 1);
  delta()->addObject(noId.get(), kObjectTypeQuest);
  delta()->addObject(noId.get(), kObjectTypeQuest);
  delta()->removeObject(noId.get(), kObjectTypeQuest);
  EXPECT_EQ(shapeOf(delta()->getPutMap(), "achievements"), 2) << "changes without a client id are appended";
  EXPECT_EQ(shapeOf(delta()->getDeleteDelatMap(), "achievements"), 1);
}

// The client ids of the section's entries in order ("-" for an entry without one); "absent"
// when the section is not in the map.
std::string idsOf(KWMap* map, const char* name) {
  // A missing section and a section held as a single map both fail the cast and read as "absent".
  // The ids are joined without a separator, which stays readable because the tests use one-letter
  // ids: "a-" means entry "a" followed by an entry without an id.
  auto* array = dynamic_cast<KWArray*>(map->getValueForKey(name));
  if (!array) return "absent";
  std::string ids;
  for (int i = 0; i < array->count(); ++i) {
    auto* entry = dynamic_cast<KWMap*>(array->getValueAtIndex(i));
    const std::string id = entry ? entry->getStringValueForKey("cid", "") : "";
    ids += id.empty() ? "-" : id;
  }
  return ids;
}

// One row of the ordering table. For example "+a+b+c-b" on decorations numbers its ops 1 to 4. The
// change of b is dropped, so the changes read "ac" with xs "13", and the removal array reads "b".
struct SequenceCase {
  int type;
  const char* ops;  // pairs: '+' or '-' and a one-letter client id; the n-th op puts it at x = n
  char map;         // where the section's changes lie: 'g' grid, 'p' put
  const char* section;
  const char* changes;   // client ids of the change array in order
  const char* removals;  // client ids of the removal array in order
  const char* xs;        // x of each change entry in order, one digit each (null: not checked)
};

// The order within a section matters as well as its content. An update must not move an entry, and
// dropping one must not reorder the rest, whether it stood at the front, in the middle or at the
// end.
TEST_F(TKDeltaManagerTest, ManyRecordsOfASectionKeepTheOrderOfTheirFirstChange) {
  // Two rows traced: "+a+b+c+b+a" ends with a at 5, b at 4 and c at 3, still in the order "abc",
  // hence "543". In "+a+b+c-c+c+d-a" the change of c is withdrawn and filed anew at 5, d follows
  // at 6 and a is dropped, which gives "bcd" and "256".
  const SequenceCase cases[] = {
      // Changes: a record changed again keeps its place and takes the newer state.
      {5, "+a+b+c+b+a", 'p', "animals", "abc", "absent", "543"},
      {5, "+a+b+c+d-b+e", 'p', "animals", "abcde", "absent", "15346"},
      // A removal withdrawn by a new change; the others keep their order.
      {3, "-a-b-c+b", 'g', "decorations", "b", "ac", "4"},
      {3, "-a-b-c+b-d+a+c", 'g', "decorations", "bac", "d", "467"},
      {3, "+a+b+c-b", 'g', "decorations", "ac", "b", "13"},
      {3, "+a+b+c-a-c+c", 'g', "decorations", "bc", "a", "26"},
      // Withdrawn changes leave the put map, from the front, the middle and the end.
      {15, "+a+b+c+d-b", 'p', "maker_operations", "acd", "absent", "134"},
      {15, "+a+b+c-a-c+d", 'p', "maker_operations", "bd", "absent", "26"},
      {15, "+a+b-b-a-c", 'p', "maker_operations", "absent", "c", nullptr},
      {15, "+a+b+c-c+c+d-a", 'p', "maker_operations", "bcd", "absent", "256"},
      // Trees: the grid changes stay, removals gather.
      {8, "+a+b-a+c-b-d", 'g', "trees", "abc", "abd", "124"},
      {8, "-a-b+a", 'g', "trees", "a", "b", "3"},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.ops);
    delta()->resetDelta();
    state()->setGameMode(kGameModeOwnFarm);
    int x = 0;
    // Holds the records until the row has been checked, so that none of them is destroyed between
    // two ops of the same sequence.
    std::vector<KWRef<Record>> records;
    // Advances by one pair of sign and id. Testing both characters ends the loop at the terminator
    // and also before an incomplete last pair, so the step of two cannot jump past the end of the
    // string.
    for (const char* op = c.ops; op[0] && op[1]; op += 2) {
      records.push_back(KWMakeRef<Record>(std::string(1, op[1]), ++x));
      if (op[0] == '+') {
        delta()->addObject(records.back().get(), c.type);
      } else {
        delta()->removeObject(records.back().get(), c.type);
      }
    }
    KWMap* changes = c.map == 'g' ? delta()->getGridMap() : delta()->getPutMap();
    EXPECT_EQ(idsOf(changes, c.section), c.changes);
    EXPECT_EQ(idsOf(delta()->getDeleteDelatMap(), c.section), c.removals);
    // The row without positions is the one whose change section is expected to be gone, so there
    // is nothing to read.
    if (!c.xs) continue;
    std::string xs;
    auto* array = dynamic_cast<KWArray*>(changes->getValueForKey(c.section));
    // If the section is missing, the loop body is skipped and xs stays empty, so the comparison
    // below reports a failure instead of the test crashing on a null array. One digit per entry is
    // enough as long as a row has fewer than ten ops.
    for (int i = 0; array && i < array->count(); ++i)
      xs += std::to_string(static_cast<KWMap*>(array->getValueAtIndex(i))->getIntValueForKey("pos_x", 0));
    EXPECT_EQ(xs, c.xs);
  }
}

// getPutMap hands out the live map, so a section can be replaced or edited between two calls to
// the manager. Each merge must look for the id in the array as it stands at that moment; a
// position remembered from an earlier call would update or drop the wrong entry.
TEST_F(TKDeltaManagerTest, SectionsChangedFromOutsideAreMergedWithAsTheyAreNow) {
  KWRef<Record> a = KWMakeRef<Record>("a", 1), b = KWMakeRef<Record>("b", 2), c = KWMakeRef<Record>("c", 3);
  delta()->addObject(a.get(), kObjectTypeAnimal);
  delta()->addObject(b.get(), kObjectTypeAnimal);
  // Another section array put in place of the one filed so far.
  delta()->getPutMap()->setKeyValue(
      "animals", KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(R"([{"cid": "c"}, {"cid": "b"}])")).get());
  // The array now holds c and b. The change of b finds its entry in second place, and a, which was
  // in the array that got replaced, has to be appended as a new entry. That gives "cba".
  delta()->addObject(b.get(), kObjectTypeAnimal);
  delta()->addObject(a.get(), kObjectTypeAnimal);
  EXPECT_EQ(idsOf(delta()->getPutMap(), "animals"), "cba");

  // An entry replaced in the array from outside, the length unchanged.
  auto* animals = dynamic_cast<KWArray*>(delta()->getPutMap()->getValueForKey("animals"));
  // The length stays 3, so a check on the length alone would not notice that c has gone. The next
  // change of c must be appended, giving "dbac", and the one after it must find that new entry
  // instead of adding a fifth.
  animals->replaceValueAtIndex(0, KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(R"({"cid": "d"})")).get());
  delta()->addObject(c.get(), kObjectTypeAnimal);
  EXPECT_EQ(idsOf(delta()->getPutMap(), "animals"), "dbac");
  delta()->addObject(c.get(), kObjectTypeAnimal);
  EXPECT_EQ(idsOf(delta()->getPutMap(), "animals"), "dbac");

  // A section with an id twice: a change finds the first, a withdrawal then finds the second.
  delta()->getPutMap()->setKeyValue(
      "maker_operations",
      KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(R"([{"cid": "a"}, {"cid": "b"}, {"cid": "a"}])")).get());
  delta()->removeObject(a.get(), kObjectTypeMakerOperation);
  EXPECT_EQ(idsOf(delta()->getPutMap(), "maker_operations"), "ba");
  delta()->removeObject(a.get(), kObjectTypeMakerOperation);
  EXPECT_EQ(idsOf(delta()->getPutMap(), "maker_operations"), "b");
  // No pending change with the id "a" is left after two withdrawals, so this third removal is the
  // first one that reaches the delete map.
  delta()->removeObject(a.get(), kObjectTypeMakerOperation);
  EXPECT_EQ(idsOf(delta()->getDeleteDelatMap(), "maker_operations"), "a");
}

// Plays through a post that did not get out: the body is taken, the manager is reset, a new change
// arrives, and then the old body is put back. The older entries a and b must come before the newer
// c, and a later change of a must find its restored entry.
TEST_F(TKDeltaManagerTest, AnUnsentBodyRestoredInFrontIsMergedWithAfterwards) {
  KWRef<Record> a = KWMakeRef<Record>("a", 1), b = KWMakeRef<Record>("b", 2), c = KWMakeRef<Record>("c", 3);
  delta()->addObject(a.get(), kObjectTypeAnimal);
  delta()->addObject(b.get(), kObjectTypeAnimal);
  KWRef<KWMap> body = KWRef<KWMap>::adopt(delta()->getGameStateDeltaR());
  delta()->resetDelta();
  delta()->addObject(c.get(), kObjectTypeAnimal);
  // This has to follow the change of c. Restoring into an empty manager would not show whether the
  // old entries go in front of the newer ones or behind them.
  delta()->restoreUnsentBody(body.get());
  EXPECT_EQ(idsOf(delta()->getPutMap(), "animals"), "abc");
  KWRef<Record> a2 = KWMakeRef<Record>("a", 7);
  delta()->addObject(a2.get(), kObjectTypeAnimal);
  EXPECT_EQ(idsOf(delta()->getPutMap(), "animals"), "abc");
  EXPECT_EQ(firstEntry(delta()->getPutMap(), "animals")->getIntValueForKey("pos_x", 0), 7);
}

TEST_F(TKDeltaManagerTest, DroppingAPendingEntryWithoutAnIdTakesTheFirstWithoutOne) {
  delta()->getPutMap()->setKeyValue(
      "shop_items",
      KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(R"([{"cid": "a"}, {"n": 1}, {"n": 2}])")).get());
  // Unlike removeObject, which cancels nothing for a record without an id, this call treats the
  // empty id as a match for entries that lack one. It drops one entry per call and leaves the
  // second match in place.
  delta()->deleteArrayObjectFromPutData("shop_items", "");
  EXPECT_EQ(idsOf(delta()->getPutMap(), "shop_items"), "a-");
  EXPECT_EQ(firstEntry(delta()->getPutMap(), "shop_items")->getStringValueForKey("cid", ""), "a");
  auto* items = dynamic_cast<KWArray*>(delta()->getPutMap()->getValueForKey("shop_items"));
  // idsOf shows "-" for either of the two entries without an id, so the number is what tells them
  // apart: n = 2 is left, which means n = 1 was dropped.
  EXPECT_EQ(static_cast<KWMap*>(items->getValueAtIndex(1))->getIntValueForKey("n", 0), 2);
}

// Availability has several sources: entries in the maps, the changed mark of the user and the flag
// of the user stats. Each mark is set while the maps are empty, so it must be enough by itself.
TEST_F(TKDeltaManagerTest, PendingAvailabilityFollowsTheMapsAndTheChangedMarks) {
  EXPECT_FALSE(delta()->isDeltaAvailable());
  state()->getUser()->setIsUserChanged(true);
  EXPECT_TRUE(delta()->isDeltaAvailable());
  // Building the delta clears the user's mark but moves the user's data into the put map. The
  // answer therefore stays true until resetDelta, although its cause has changed.
  KWRef<KWMap> body = KWRef<KWMap>::adopt(delta()->getCurrentDelta());
  EXPECT_FALSE(state()->getUser()->getIsUserChanged());
  EXPECT_TRUE(delta()->isDeltaAvailable()) << "the body left \"grid_objs\" and \"user\" in the put map";
  delta()->resetDelta();
  EXPECT_FALSE(delta()->isDeltaAvailable());
  state()->getUserStats()->setStatsFlag(true);
  EXPECT_TRUE(delta()->isDeltaAvailable());
}

TEST_F(TKDeltaManagerTest, VoucherTimeAndDroppingAPendingShopItem) {
  delta()->updateVouchersTimeStamp(5);
  // The second call overwrites the first. The value 2^40 does not fit into 32 bits, so a narrower
  // type anywhere on the way would show up as a different number.
  delta()->updateVouchersTimeStamp(int64_t{1} << 40);
  EXPECT_EQ(delta()->getPutMap()->getLongLongValueForKey("vouchers_ts", 0), int64_t{1} << 40);

  KWRef<Record> a = KWMakeRef<Record>("a", 1), b = KWMakeRef<Record>("b", 2);
  delta()->addObject(a.get(), kObjectTypeShopSlot);
  delta()->addObject(b.get(), kObjectTypeShopSlot);
  delta()->deleteArrayObjectFromPutData("shop_items", "a");
  ASSERT_EQ(shapeOf(delta()->getPutMap(), "shop_items"), 1);
  EXPECT_EQ(firstEntry(delta()->getPutMap(), "shop_items")->getStringValueForKey("cid", ""), "b");
  // An unknown id and an unknown section are both ignored. The call after them drops the last
  // entry, and the section's key must go with it, so that no empty array stays behind.
  delta()->deleteArrayObjectFromPutData("shop_items", "x");
  delta()->deleteArrayObjectFromPutData("missing", "b");
  delta()->deleteArrayObjectFromPutData("shop_items", "b");
  EXPECT_EQ(shapeOf(delta()->getPutMap(), "shop_items"), kAbsent);
}

class TKDeltaBodyTest : public TKDeltaManagerTest {
 protected:
  // The base set-up has to run first. The constants are then loaded with a session id of 77, which
  // the body tests expect to find again under "session_id".
  void SetUp() override {
    TKDeltaManagerTest::SetUp();
    KWRef<KWMap> config = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(R"({"GlobalConfig": {"session_id": 77}})"));
    TKGameConstants::sharedGameConstants()->populateCustomObj(config.get());
  }
  // The body as the server reads it.
  static KWMap* bodyJsonR() {
    // Writes the body out as JSON and parses it again, so the checks see what survives the text
    // form, including number ranges and signs. The returned map belongs to the caller, which is
    // why the tests adopt it.
    KWRef<KWMap> body = KWRef<KWMap>::adopt(delta()->getGameStateDeltaR());
    return KWJsonUtil::createKWMapFromString(KWJsonUtil::getStringFromMap(body.get()));
  }
};

// No change is recorded, yet the body must hold its full frame: an empty "delete_data", and a
// "put_data" whose sole entry is an empty "grid_objs". The like and follow times appear because
// the test starts in own-farm mode.
TEST_F(TKDeltaBodyTest, UnchangedOwnFarmCarriesTheFixedKeys) {
  KWRef<KWMap> body = KWRef<KWMap>::adopt(bodyJsonR());
  ASSERT_TRUE(body);
  EXPECT_EQ(keysOf(body.get()), "delete_data,last_followed_time,last_liked_time,put_data,session_id");
  auto* put = dynamic_cast<KWMap*>(body->getValueForKey("put_data"));
  ASSERT_TRUE(put);
  EXPECT_EQ(keysOf(put), "grid_objs");
  auto* grid = dynamic_cast<KWMap*>(put->getValueForKey("grid_objs"));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->count(), 0);
  EXPECT_EQ(dynamic_cast<KWMap*>(body->getValueForKey("delete_data"))->count(), 0);
  EXPECT_EQ(body->getIntValueForKey("session_id", 0), 77);
}

TEST_F(TKDeltaBodyTest, LikeAndFollowTimesOnlyOnTheOwnFarm) {
  // The manager is not reset between the modes, so the two times must depend on the mode at the
  // moment the body is built and not on what an earlier body contained.
  for (tk_kGameMode mode : {kGameModeOwnFarm, kGameModeReturningHome, kGameModeVisitingNeighbour}) {
    state()->setGameMode(mode);
    KWRef<KWMap> body = KWRef<KWMap>::adopt(delta()->getGameStateDeltaR());
    const bool own = mode == kGameModeOwnFarm;
    EXPECT_EQ(body->getValueForKey("last_liked_time") != nullptr, own) << mode;
    EXPECT_EQ(body->getValueForKey("last_followed_time") != nullptr, own) << mode;
    EXPECT_NE(body->getValueForKey("session_id"), nullptr);
  }
}

// The two values fail in opposite ways. 2147483649 is 2^31 + 1 and would become -2147483647 in a
// signed 32-bit field, while -5 would become 4294967291 in an unsigned one.
TEST_F(TKDeltaBodyTest, TimesKeepTheirSignedness) {
  KWRef<KWMap> info = KWRef<KWMap>::adopt(
      KWJsonUtil::createKWMapFromString(R"({"last_liked_time": 2147483649, "last_followed_time": -5})"));
  ASSERT_TRUE(state()->getUserStats()->loadFromServerMap(info.get()));
  KWRef<KWMap> body = KWRef<KWMap>::adopt(bodyJsonR());
  EXPECT_EQ(body->getLongLongValueForKey("last_liked_time", 0), 2147483649LL);
  EXPECT_EQ(body->getLongLongValueForKey("last_followed_time", 0), -5);
}

TEST_F(TKDeltaBodyTest, UserChangesTakenByTheFileWriteAreStillPosted) {
  state()->getUser()->setCoins(321);
  state()->getUser()->setIsUserChanged(true);
  state()->getUserStats()->setStatsFlag(true);
  KWRef<Record> maker = KWMakeRef<Record>("m", 1), rock = KWMakeRef<Record>("r", 1);
  delta()->addObject(maker.get(), kObjectTypeMaker);
  delta()->removeObject(rock.get(), kObjectTypeObstacle);
  // Taking the delta for the file clears both changed marks before any body for the server exists.
  // The later body can therefore not rely on the marks and must find "user" and "user_info" in the
  // put map, where this call left them.
  KWRef<KWMap> forFile = KWRef<KWMap>::adopt(delta()->getCurrentDelta());
  EXPECT_FALSE(state()->getUser()->getIsUserChanged());
  EXPECT_FALSE(state()->getUserStats()->isStatsChanged());

  KWRef<KWMap> body = KWRef<KWMap>::adopt(bodyJsonR());
  auto* put = dynamic_cast<KWMap*>(body->getValueForKey("put_data"));
  ASSERT_TRUE(put);
  EXPECT_EQ(keysOf(put), "grid_objs,user,user_info");
  EXPECT_NE(dynamic_cast<KWMap*>(put->getValueForKey("user")), nullptr);
  EXPECT_NE(dynamic_cast<KWMap*>(put->getValueForKey("user_info")), nullptr);
  EXPECT_EQ(shapeOf(dynamic_cast<KWMap*>(put->getValueForKey("grid_objs")), "makers"), 1);
  EXPECT_EQ(shapeOf(dynamic_cast<KWMap*>(body->getValueForKey("delete_data")), "obstacles"), 1);
}

// A body taken before the reset shares its maps with the manager, so resetDelta has to start new
// maps. Emptying the old ones in place would take "grid_objs" out of a body that may still be
// waiting to be sent.
TEST_F(TKDeltaBodyTest, ATakenBodyKeepsItsMapsAfterTheReset) {
  KWRef<Record> maker = KWMakeRef<Record>("m", 1);
  delta()->addObject(maker.get(), kObjectTypeMaker);
  KWRef<KWMap> body = KWRef<KWMap>::adopt(delta()->getGameStateDeltaR());
  delta()->resetDelta();
  delta()->addObject(maker.get(), kObjectTypeMaker);
  auto* put = static_cast<KWMap*>(body->getValueForKey("put_data"));
  EXPECT_EQ(shapeOf(static_cast<KWMap*>(put->getValueForKey("grid_objs")), "makers"), 1);
  EXPECT_NE(put, delta()->getPutMap());
  EXPECT_EQ(delta()->getPutMap()->count(), 0) << "the new maps wait for the next body";
}

}  // namespace
