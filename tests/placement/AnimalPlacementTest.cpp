// Buying animals: the pen under the drop decides, the price is taken once per animal that joins a
// pen, and the shop reopens while the pen still has room for another.
#include <gtest/gtest.h>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "tests/support/StoreReadFixture.h"
#include "PlacementFixture.h"
#include "Classes/Backend/Models/TKHabitant.h"
#include "Classes/Farm/TKUIAnimal.h"
#include "Classes/Farm/TKUIHabitant.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Catalogue/FarmObjects/TKVGAnimalProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGHabitantProduct.h"

namespace placementtest {
namespace {

// Buys cows by dragging them from the shop onto pens and grass, then checks the pen's count, the
// coins, the currency records and the shop. SetUp writes a second catalogue for store 2, places
// one pen of each kind and only then notes the balance and the log position that later checks
// compare against. Each test goes through dropCow, which proposes a new cow and ends the drag on a
// cell.
const char* kCowPen = "2_2_1";
const char* kChickenPen = "2_2_2";
const char* kCow = "2_4_1";
constexpr int kCowPrice = 10;
// The pens are 3 by 3 cells and their cells lie 6 apart, so they cannot overlap; the grass cell is
// another 6 away on both axes.
const GridPoint kCowPenCell = makeGridPoint(14, 16);
const GridPoint kChickenPenCell = makeGridPoint(14, 22);
const GridPoint kGrass = makeGridPoint(20, 28);

class AnimalPlacementTest : public PlacementTest {
 protected:
  void SetUp() override {
    PlacementTest::SetUp();
    writeAnimals();
    cowPen = placePen(kCowPen, kCowPenCell);
    chickenPen = placePen(kChickenPen, kChickenPenCell);
    // Both marks are taken after the pens are placed, because the pens have a price of their own
    // that must not count as spending on cows.
    logMark = currencyLog().size();
    coins = user->getCoins();
  }

  void writeAnimals() {
    const std::vector<kVGLangugaeCode> english = {kVGLangugaeCodeEnglish};
    const std::string path = app.folder() + "2b.sqlite";
    {
      // The inner block destroys the builder before the same file is read back as a store.
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(2, "Build", "1,3,0,0");
      b.categoriesTable(2).category(2, 2, "Habitats", false, "1,5,1,0").category(2, 4, "Animals", false, "1,5,1,0");
      b.productsTable(2, 2, farmtest::ownColumnDeclarations<TKVGHabitantProduct, VGProduct>(english));
      b.productsTable(2, 4, farmtest::ownColumnDeclarations<TKVGAnimalProduct, VGProduct>(english));
      // Three cows fit the cow pen; the chicken pen takes chickens.
      b.sql("INSERT INTO store2cat2prods (_id, _name, _is_active, type_, width, height, is_movable, animal_count, "
            "animal_type, _buy_buckets) VALUES (1, 'Cow pen', 1, 4, 3, 3, 1, 3, 2, '2,1'), "
            "(2, 'Coop', 1, 4, 3, 3, 1, 3, 1, '2,1')");
      // Animal type 2 matches the cow pen's row, while the coop has type 1; that difference makes
      // the coop refuse this cow.
      b.sql("INSERT INTO store2cat4prods (_id, _name, _is_active, type_, animal_type, _buy_buckets) VALUES "
            "(1, 'Cow', 1, 5, 2, '2," + std::to_string(kCowPrice) + "')");
    }
    const KWSqliteStatus status = farmtest::readStoreAs<TKVGStore>(path, 2);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
    ASSERT_NE(VGObject::getObjectForKey(kCow), nullptr);
  }

  TKUIHabitant* placePen(const char* key, GridPoint cell) {
    TKUIObject* pen = TKUIObjectFactory::createObject(VGObject::getObjectForKey(key), makeGridPoint(255, 255),
                                                      engine::Point(0, 0), kObjectTypeHabitat);
    EXPECT_NE(pen, nullptr);
    controller->addAndProposeObject(pen);
    // The test gives up its own reference here, so the pen pointers kept in the fixture are
    // borrowed and must not be released again.
    pen->release();
    EXPECT_TRUE(dragAndDrop(cell));
    EXPECT_EQ(grid->getUIObjectAtModelPoint(cell), pen);
    return dynamic_cast<TKUIHabitant*>(pen);
  }
  // A cow dragged out of the shop and dropped on the cell; held by the test.
  engine::RefPtr<TKUIObject> dropCow(GridPoint cell) {
    TKUIObject* cow = TKUIObjectFactory::createObject(VGObject::getObjectForKey(kCow), makeGridPoint(255, 255),
                                                      engine::Point(0, 0), kObjectTypeAnimal);
    EXPECT_NE(cow, nullptr);
    // Adopting takes over the reference from creation without adding one. It keeps a refused cow
    // alive, so the test can still ask for its parent after the controller has let it go.
    engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::adopt(cow);
    controller->addAndProposeObject(cow);
    controller->applyCurrentActionOnTouchesMovedAtModelPoint(cell);
    controller->applyCurrentActionOnTouchesEndAfterMoveAtModelPoint(cell, false);
    return held;
  }
  static int animalsIn(TKUIHabitant* pen) {
    auto* model = dynamic_cast<TKHabitant*>(pen->getobjectModel());
    // A missing or different model gives -1, so it cannot pass for an empty pen, which gives 0.
    return model ? model->getAnimalCount() : -1;
  }
  // Opens the shop and closes it again, so a shop found open after the drop was opened by the
  // drop.
  void reopenableShop() {
    hud->openShop(4, "");
    hud->closeShopIfOpen(false);
  }

  TKUIHabitant* cowPen = nullptr;
  TKUIHabitant* chickenPen = nullptr;
  int32_t coins = 0;
};

TEST_F(AnimalPlacementTest, ACowIsRefusedOutsideACowPenWithRoom) {
  struct Case {
    const char* name;
    GridPoint cell;
    const char* message;
  };
  // The cow pen is filled first, so the last case meets a full pen.
  for (int i = 0; i < 3; ++i) dropCow(kCowPenCell);
  ASSERT_EQ(animalsIn(cowPen), 3);
  // Filling the pen cost three cows, 30 coins, so the marks are taken again; from here a refusal
  // must leave both unchanged.
  logMark = currencyLog().size();
  coins = user->getCoins();
  const Case cases[] = {
      {"chicken pen", kChickenPenCell, "CAN_NOT_MANAGE ANIMAL_COW"},
      {"grass", kGrass, "PLACE_IN_PENS"},
      {"full cow pen", kCowPenCell, "ANIMAL_MAX_LIMIT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a message left from the previous case could be read as this one's.
    clearFloatingMessage();
    reopenableShop();
    engine::RefPtr<TKUIObject> cow = dropCow(c.cell);
    EXPECT_EQ(floatingMessage(), c.message);
    EXPECT_EQ(controller->getMovingObject(), nullptr);
    EXPECT_EQ(controller->getPurchaseObjInfo(), nullptr);
    EXPECT_NE(cow->getParent(), farmLayer);
    EXPECT_EQ(user->getCoins(), coins);
    EXPECT_TRUE(newCurrencyRecords().empty());
    EXPECT_FALSE(hud->getIsShopOpen());
    EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
  }
  EXPECT_EQ(animalsIn(cowPen), 3);
  EXPECT_EQ(animalsIn(chickenPen), 0);
}

TEST_F(AnimalPlacementTest, EachCowIsPaidOnceAndTheShopReopensWhileThePenHasRoom) {
  struct Case {
    // This number only labels failures. The room itself comes from the order of the cases, which
    // all drop into the same pen.
    int freeBefore;
    bool shopReopens;
  };
  // The shop depends on the room left after the drop: 3 free leaves 2 and it reopens, 1 free
  // leaves none and it stays closed.
  const Case cases[] = {{3, true}, {2, true}, {1, false}};
  int bought = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.freeBefore);
    reopenableShop();
    engine::RefPtr<TKUIObject> cow = dropCow(kCowPenCell);
    ++bought;
    EXPECT_EQ(cow->getParent(), cowPen);
    EXPECT_EQ(animalsIn(cowPen), bought);
    // The total is compared with the starting balance, so a double charge shows at once: after the
    // second cow exactly 20 coins are gone.
    EXPECT_EQ(user->getCoins(), coins - bought * kCowPrice);
    EXPECT_EQ(newCurrencyRecords().size(), static_cast<size_t>(bought));
    EXPECT_EQ(controller->getMovingObject(), nullptr);
    EXPECT_EQ(hud->getIsShopOpen(), c.shopReopens);
    EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
  }
  // The first record holds the amount taken, then the cow's catalogue key between the kind of
  // purchase and the action.
  EXPECT_EQ(newCurrencyRecords().front(), "-10 ANIMAL-2_4_1-BUY");
}

TEST_F(AnimalPlacementTest, DuringTheTutorialAfterTheAnimalStepTheShopStaysClosed) {
  user->updateTutorialFlag(1 << 9);  // the animal step done, the guided tutorial still running
  reopenableShop();
  // Two places are still free after this drop, which reopens the shop in the test above, so here
  // the tutorial flag makes the difference. The cow is still placed and paid for as usual.
  engine::RefPtr<TKUIObject> cow = dropCow(kCowPenCell);
  EXPECT_EQ(cow->getParent(), cowPen);
  EXPECT_EQ(user->getCoins(), coins - kCowPrice);
  EXPECT_FALSE(hud->getIsShopOpen());
}

}  // namespace
}  // namespace placementtest
