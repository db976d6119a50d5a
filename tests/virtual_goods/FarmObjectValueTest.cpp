// Value objects parsed from one piece of a farm-object composite column: tools, slot prices,
// sizes, upgrade steps, feeds, outputs, recipes, maker slots, walk points and expansion needs;
// with the piece splitting and item keys they share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Catalogue/FarmObjects/ObstacleOperation.h"
#include "Classes/Common/Settings/TKPoint.h"
#include "Classes/Catalogue/FarmObjects/TKVGContentSize.h"
#include "Classes/Catalogue/FarmObjects/TKVGFeedInfo.h"
#include "Classes/Catalogue/FarmObjects/TKVGMakerOperations.h"
#include "Classes/Backend/Models/TKVGOperationInformation.h"
#include "Classes/Catalogue/FarmObjects/TKVGOutputInfo.h"
#include "Classes/Catalogue/FarmObjects/TKVGPathPoints.h"
#include "Classes/Catalogue/FarmObjects/TKVGRowUtil.h"
#include "Classes/Catalogue/FarmObjects/TKVGSlotsInfo.h"
#include "Classes/Catalogue/FarmObjects/TKVGUnlockInfo.h"
#include "Classes/Catalogue/FarmObjects/TKVGUpgradeInfo.h"

namespace {

// Each bar ends a piece, and text after the last bar counts only when there is some. So "||" gives
// two empty pieces, one per bar, and "1||2" keeps the empty piece in the middle.
TEST(FarmObjectPieces, SplitAtBars) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"", {}},
      {"1,2", {"1,2"}},
      {"1,2|3,4", {"1,2", "3,4"}},
      {"1,2|", {"1,2"}},  // a final bar adds no empty piece
      {"1||2", {"1", "", "2"}},
      {"|", {""}},
      {"||", {"", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(TKVGRowUtil::pieces(c.text), c.pieces) << "'" << c.text << "'";
}

// Takes the text before the first bar, even when that is empty: "|3,5,3" gives an empty string and
// does not skip ahead to the next piece. Empty text gives an empty string here, where pieces gives
// no piece at all.
TEST(FarmObjectPieces, FirstPiece) {
  EXPECT_EQ(TKVGRowUtil::firstPiece("3,5,2|3,5,3"), "3,5,2");
  EXPECT_EQ(TKVGRowUtil::firstPiece("3,5,2"), "3,5,2");
  EXPECT_EQ(TKVGRowUtil::firstPiece("|3,5,3"), "");
  EXPECT_EQ(TKVGRowUtil::firstPiece(""), "");
}

// Store, category and product ids as the tool, output and recipe keys join them.
struct KeyCase {
  const char* text;
  // Unsigned 16-bit like the values under test, so larger ids are expected in their reduced form.
  uint16_t store, category, product;
  const char* key;
};
// A zero category or product is left out of the key together with its underscore, so "3,0,7" gives
// "3_7". A zero store leaves the underscore of the next id in place, as in "_4_1". A field that
// does not start with a number reads 0, so "a5" drops out, while "2|3" still reads 2.
const KeyCase kKeyCases[] = {
    {"3,4,1", 3, 4, 1, "3_4_1"},
    {"3,0,7", 3, 0, 7, "3_7"},
    {"0,4,1", 0, 4, 1, "_4_1"},
    {"3,5", 3, 5, 0, "3_5"},
    {"", 0, 0, 0, ""},
    {"x,y,z", 0, 0, 0, ""},
    {"3,a5,2", 3, 0, 2, "3_2"},
    {"65539,1,1", 3, 1, 1, "3_1_1"},  // ids keep their low 16 bits
    {"3,5,2|3,5,3", 3, 5, 2, "3_5_2"},  // a bar ends the last number
};

// The constructor gets the whole text and does no splitting at bars, which is why the table
// includes a text with two pieces.
TEST(FarmObjectValues, ObstacleOperation) {
  for (const KeyCase& c : kKeyCases) {
    ObstacleOperation* op = new ObstacleOperation(c.text);
    EXPECT_EQ(op->getStoreId(), c.store) << c.text;
    EXPECT_EQ(op->getCategoryId(), c.category) << c.text;
    EXPECT_EQ(op->getProductId(), c.product) << c.text;
    EXPECT_EQ(op->getKey(), c.key) << c.text;
    op->release();
  }
}

// Outputs and recipes read the same four fields: store, category, product and quantity. One table
// therefore serves both classes, and a change to the grammar of one has to be matched in the
// other. The quantity is cut to 16 bits, so 70000 becomes 70000 - 65536 = 4464.
TEST(FarmObjectValues, OutputsAndRecipesCarryKeyAndQuantity) {
  struct Case {
    const char* text;
    const char* key;
    uint16_t quantity;
  } cases[] = {
      {"3,2,1,1", "3_2_1", 1},
      {"3,0,5,1", "3_5", 1},
      {"3,1,6,2,99", "3_1_6", 2},  // fields beyond the fourth are ignored
      {"3,1,6", "3_1_6", 0},
      {"3,1,6,70000", "3_1_6", 4464},
      {"", "", 0},
      {"a,b,c,d", "", 0},
  };
  for (const Case& c : cases) {
    TKVGOutputInfo* output = new TKVGOutputInfo(c.text);
    EXPECT_EQ(output->getId(), c.key) << c.text;
    EXPECT_EQ(output->getQuantity(), c.quantity) << c.text;
    output->release();
    TKVGMakerOperations* recipe = new TKVGMakerOperations(c.text);
    EXPECT_EQ(recipe->getId(), c.key) << c.text;
    EXPECT_EQ(recipe->getQuantity(), c.quantity) << c.text;
    recipe->release();
  }
  // The table above checks the ids only through the joined key. Here the three getters are read
  // one by one, with different numbers so that swapped fields would show.
  TKVGOutputInfo* output = new TKVGOutputInfo("3,1,5,1");
  EXPECT_EQ(output->getStoreId(), 3);
  EXPECT_EQ(output->getCatId(), 1);
  EXPECT_EQ(output->getProdId(), 5);
  output->release();
  TKVGMakerOperations* recipe = new TKVGMakerOperations("3,4,2,9");
  EXPECT_EQ(recipe->getStoreId(), 3);
  EXPECT_EQ(recipe->getCatId(), 4);
  EXPECT_EQ(recipe->getProdId(), 2);
  recipe->release();
}

// Feeds use the same order of fields but are checked by their separate ids. Missing fields read 0,
// and -1 stored in an unsigned 16-bit field wraps to 65535.
TEST(FarmObjectValues, FeedInfo) {
  struct Case {
    const char* text;
    uint16_t store, category, product, quantity;
  } cases[] = {
      {"3,2,1,1", 3, 2, 1, 1},
      {"3,2", 3, 2, 0, 0},
      {"", 0, 0, 0, 0},
      {"-1,2,3,4", 65535, 2, 3, 4},
  };
  for (const Case& c : cases) {
    TKVGFeedInfo* feed = new TKVGFeedInfo(c.text);
    EXPECT_EQ(feed->getStoreId(), c.store) << c.text;
    EXPECT_EQ(feed->getCategoryId(), c.category) << c.text;
    EXPECT_EQ(feed->getProductId(), c.product) << c.text;
    EXPECT_EQ(feed->getQuantity(), c.quantity) << c.text;
    feed->release();
  }
}

// Fields are found by position: in "2,x,7" the unreadable price becomes 0 and the level after it
// is still 7.
TEST(FarmObjectValues, MakerSlotPrices) {
  struct Case {
    const char* text;
    uint16_t type, price, level;
  } cases[] = {
      {"1,10,5", 1, 10, 5},
      {"1,20", 1, 20, 0},
      {"", 0, 0, 0},
      {"2,x,7", 2, 0, 7},
  };
  for (const Case& c : cases) {
    TKVGSlotsInfo* slot = new TKVGSlotsInfo(c.text);
    EXPECT_EQ(slot->getPriceType(), c.type) << c.text;
    EXPECT_EQ(slot->getPrice(), c.price) << c.text;
    EXPECT_EQ(slot->getUnlockLevel(), c.level) << c.text;
    slot->release();
  }
}

// The three two-integer values read the same grammar.
TEST(FarmObjectValues, IntegerPairs) {
  struct Case {
    const char* text;
    // Signed 32-bit, unlike the ids above, so -5 stays negative and 100000 is not cut.
    int32_t first, second;
  } cases[] = {
      {"12,34", 12, 34},
      {"-5,7", -5, 7},
      {"12", 12, 0},
      {"", 0, 0},
      {",9", 0, 9},
      {"a,b", 0, 0},
      {"100000,3,4", 100000, 3},
  };
  // Every text goes through all three classes, so a difference in how one of them parses shows up
  // beside the other two. An empty first field keeps its place, as in ",9", and a third field is
  // ignored.
  for (const Case& c : cases) {
    TKVGUnlockInfo* unlock = new TKVGUnlockInfo(c.text);
    EXPECT_EQ(unlock->getCurrancyType(), c.first) << c.text;
    EXPECT_EQ(unlock->getCost(), c.second) << c.text;
    unlock->release();
    TKVGContentSize* size = new TKVGContentSize(c.text);
    EXPECT_EQ(size->getWidth(), c.first) << c.text;
    EXPECT_EQ(size->getHeight(), c.second) << c.text;
    size->release();
    TKVGPathPoints* point = new TKVGPathPoints(c.text);
    EXPECT_EQ(point->getX(), c.first) << c.text;
    EXPECT_EQ(point->getY(), c.second) << c.text;
    point->release();
  }
  // A walk point can also be built straight from two numbers, without any text to parse.
  TKVGPathPoints* built = new TKVGPathPoints(34, 57);
  EXPECT_EQ(built->getX(), 34);
  EXPECT_EQ(built->getY(), 57);
  built->release();
}

// A step has nine fields: level, capacity, three pairs of item key and count, and the image flag.
// Empty fields keep their places, so in "x,,3_4_1,y,,,,,2" the final 2 is still the ninth field.
// Any nonzero flag means true, but 65536 has low 16 bits of 0 and so reads false.
TEST(FarmObjectValues, UpgradeStep) {
  struct Case {
    const char* text;
    int32_t level, capacity;
    const char* key1;
    int32_t count1;
    const char* key2;
    int32_t count2;
    const char* key3;
    int32_t count3;
    bool imageChange;
  } cases[] = {
      {"2,75,3_4_1,1,3_4_2,1,3_4_3,1,0", 2, 75, "3_4_1", 1, "3_4_2", 1, "3_4_3", 1, false},
      {"3,100,3_4_1,2,3_4_2,3,3_4_3,4,1", 3, 100, "3_4_1", 2, "3_4_2", 3, "3_4_3", 4, true},
      {"4,125,3_4_1,2", 4, 125, "3_4_1", 2, "", 0, "", 0, false},
      {"", 0, 0, "", 0, "", 0, "", 0, false},
      {"x,,3_4_1,y,,,,,2", 0, 0, "3_4_1", 0, "", 0, "", 0, true},
      {"5,1,a,1,b,1,c,1,65536", 5, 1, "a", 1, "b", 1, "c", 1, false},  // the flag is held in 16 bits
  };
  for (const Case& c : cases) {
    TKVGUpgradeInfo* step = new TKVGUpgradeInfo(c.text);
    EXPECT_EQ(step->getUpgradeLevel(), c.level) << c.text;
    EXPECT_EQ(step->getUpgradeCapacity(), c.capacity) << c.text;
    // Item keys arrive already joined and are kept as text; even "a" is accepted as it stands.
    EXPECT_EQ(step->getItem1Key(), c.key1) << c.text;
    EXPECT_EQ(step->getItem1Count(), c.count1) << c.text;
    EXPECT_EQ(step->getItem2Key(), c.key2) << c.text;
    EXPECT_EQ(step->getItem2Count(), c.count2) << c.text;
    EXPECT_EQ(step->getItem3Key(), c.key3) << c.text;
    EXPECT_EQ(step->getItem3Count(), c.count3) << c.text;
    EXPECT_EQ(step->isImageUpdateRequired(), c.imageChange) << c.text;
    step->release();
  }
}

// The key is everything before the first comma and is not checked or rebuilt from ids. A missing
// or unreadable quantity reads 0 and leaves the key intact, and fields after the second are
// ignored.
TEST(FarmObjectValues, ExpansionNeed) {
  struct Case {
    const char* text;
    const char* key;
    int32_t quantity;
  } cases[] = {
      {"3_4_1,5", "3_4_1", 5},
      {"3_4_1", "3_4_1", 0},
      {"", "", 0},
      {",7", "", 7},
      {"3_4_1,x", "3_4_1", 0},
      {"3_4_1,5,9", "3_4_1", 5},
  };
  for (const Case& c : cases) {
    TKVGOperationInformation* need = new TKVGOperationInformation(c.text);
    EXPECT_EQ(need->getKey(), c.key) << c.text;
    EXPECT_EQ(need->getQuantity(), c.quantity) << c.text;
    need->release();
  }
}

TEST(FarmObjectValues, Point) {
  TKPoint* point = new TKPoint(1.5f, -2.0f);
  EXPECT_FLOAT_EQ(point->x, 1.5f);
  EXPECT_FLOAT_EQ(point->y, -2.0f);
  point->setPoint(3.0f, 4.0f);
  EXPECT_FLOAT_EQ(point->x, 3.0f);
  EXPECT_FLOAT_EQ(point->y, 4.0f);
  // A new object starts with one reference, owned by whoever created it. That is why each object
  // in these tests is released exactly once.
  EXPECT_EQ(point->getRetainCount(), 1);
  point->release();
  // The constructor without arguments must set both coordinates to 0 rather than leave them unset.
  TKPoint* empty = new TKPoint();
  EXPECT_FLOAT_EQ(empty->x, 0.0f);
  EXPECT_FLOAT_EQ(empty->y, 0.0f);
  empty->release();
}

// The text splits into "1,10,5", an empty piece and "1,20,10", and the final bar adds nothing, so
// three values are expected. The empty piece becomes a slot with all zeros, which keeps each index
// equal to the position of its piece.
TEST(FarmObjectValues, ListHoldsOneValuePerPieceEmptyOnesToo) {
  KWArray* list = TKVGRowUtil::readListN<TKVGSlotsInfo>("1,10,5||1,20,10|");
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(static_cast<TKVGSlotsInfo*>(list->getValueAtIndex(0))->getPrice(), 10);
  EXPECT_EQ(static_cast<TKVGSlotsInfo*>(list->getValueAtIndex(1))->getPrice(), 0);
  EXPECT_EQ(static_cast<TKVGSlotsInfo*>(list->getValueAtIndex(2))->getPrice(), 20);
  EXPECT_EQ(list->getValueAtIndex(0)->getRetainCount(), 1);  // the list owns its values
  // The caller owns the returned list and releases it; the values are not released separately,
  // since their one reference is the list's.
  list->release();
  // Empty text gives an empty list rather than null, so callers can ask for its count without a
  // check.
  KWArray* none = TKVGRowUtil::readListN<TKVGSlotsInfo>("");
  EXPECT_EQ(none->count(), 0);
  none->release();
}

}  // namespace
