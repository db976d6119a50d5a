// The object kinds: every number from -1 to 45 against the names and delta sections the game
// files its changes under.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Common/TKUtil.h"

namespace {

// Compares the table of object kinds with a hand-written map, number by number and then as a
// whole. The first loop sends each number through TKObjectTypes::find and
// TKUtil::getTKUIObjectType and checks the row's fields; a number missing from the map must be
// missing from the table too. The second loop walks the rows themselves, so it also catches a row
// whose number lies outside the first loop's range. Keep both loops and the map in step when a
// kind is added.
struct Expected {
  const char* name;
  const char* put;  // "" : not recorded
  bool inGrid;
  const char* remove;  // "" : removals not recorded
};

// Building a std::string from a null pointer is undefined, so null becomes empty text here. A null
// section and an empty one therefore compare as equal.
std::string text(const char* value) { return value ? value : ""; }

TEST(TKObjectTypesTest, NamesAndDeltaSections) {
  const std::map<int, Expected> expected = {
      {0, {"NONE", "", false, ""}},
      {1, {"CROP", "patches", true, ""}},
      {2, {"MAKER", "makers", true, ""}},
      {3, {"DECORATION", "decorations", true, "decorations"}},
      {4, {"ANIMAL", "habitats", true, ""}},
      {5, {"ANIMAL", "animals", false, ""}},
      {6, {"BARN", "barn", true, ""}},
      {7, {"SILO", "silo", true, ""}},
      {8, {"TREE", "trees", true, "trees"}},
      {9, {"HOME", "", false, ""}},
      {10, {"OBSTACLE", "", false, "obstacles"}},
      {11, {"ORDERBOARD", "orders", false, ""}},
      {12, {"OUTPUT", "maker_outputs", false, "maker_outputs"}},
      {13, {"SILOITEM", "silo_items", false, ""}},
      {14, {"BARNITEM", "barn_items", false, ""}},
      {15, {"MAKEROPERATION", "maker_operations", false, "maker_operations"}},
      {16, {"ROADSIDESHOP", "shop", true, ""}},
      {17, {"MAILBOX", "", false, ""}},
      {18, {"SHOPSLOT", "shop_items", false, "shop_items"}},
      {19, {"QUEST", "achievements", false, "achievements"}},
      {20, {"TRUCK", "truck", false, ""}},
      {21, {"FEATUREDITEM", "featured_items", true, ""}},
      {22, {"EXPANSION", "", false, "expansions"}},
      {23, {"EXPANSIONBORDER", "", false, ""}},
      {24, {"", "inventory", false, ""}},
      {25, {"ORDER", "", false, ""}},
      {26, {"SHOP", "", false, ""}},
      {27, {"DECORATION", "decorations", true, "decorations"}},  // filed like 3
      {28, {"NPC", "npc_visitors", false, ""}},
      {29, {"", "local_notifications", false, "local_notifications"}},
      {30, {"", "mystery_box", false, ""}},
      {31, {"GIFT_SHOP", "", false, ""}},
      {32, {"", "special_offer", false, ""}},
      {33, {"", "gift_boxes", false, "gift_boxes"}},
      {34, {"", "tree_revival", false, "tree_revival"}},
      {35, {"TRAINORDER", "train_orders", false, ""}},
      {36, {"", "train", false, ""}},
      {38, {"", "mole_mine", false, ""}},
      {40, {"", "special_item_sale", false, ""}},
      {41, {"", "mystery_offer", false, ""}},
      {42, {"", "", false, ""}},
      {43, {"", "video_ads_ticket", false, ""}},
  };
  for (int type = -1; type <= 45; ++type) {
    const TKObjectTypes::Row* row = TKObjectTypes::find(type);
    auto want = expected.find(type);
    if (want == expected.end()) {
      EXPECT_EQ(row, nullptr) << type;  // 37, 39 and the numbers outside 0..43 name nothing
      EXPECT_EQ(TKUtil::getTKUIObjectType(type), "") << type;
      continue;
    }
    // Stops the test at a missing row, because the checks below dereference it.
    ASSERT_NE(row, nullptr) << type;
    EXPECT_EQ(static_cast<int>(row->type), type);
    EXPECT_EQ(TKUtil::getTKUIObjectType(type), want->second.name) << type;
    EXPECT_EQ(text(row->putSection), want->second.put) << type;
    EXPECT_EQ(row->inGrid, want->second.inGrid) << type;
    // Checked apart from the put section because the two differ: kinds 10 and 22 record removals
    // but no puts, while kind 1 does the reverse.
    EXPECT_EQ(text(row->deleteSection), want->second.remove) << type;
  }
  // The walk a recorder does sees each kind once, in order.
  int rows = 0, previous = -1;
  // Each number must be strictly greater than the one before, which rules out duplicates; starting
  // from -1 lets kind 0 pass.
  for (const TKObjectTypes::Row* row = TKObjectTypes::begin(); row != TKObjectTypes::end(); ++row, ++rows) {
    EXPECT_GT(static_cast<int>(row->type), previous);
    previous = row->type;
  }
  // The map holds 42 kinds: the 44 numbers from 0 to 43 without 37 and 39.
  EXPECT_EQ(rows, static_cast<int>(expected.size()));
}

}  // namespace
