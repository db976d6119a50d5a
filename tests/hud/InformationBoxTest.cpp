// The information bubble's three views over a small goods catalogue: the free text, a recipe
// with the player's stock of each ingredient, the description with its picture, the unlock text
// for items above the player's level, and currency packs.
#include <gtest/gtest.h>

#include "tests/support/CatalogueBuilder.h"
#include "HudFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbManager.h"
#include "tests/support/StoreReadFixture.h"
#include "Classes/Storage/TKBarnManager.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/InformationBox/TKInformationBox.h"
#include "Classes/Backend/Models/TKStorage.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"

namespace {

using hudtests::HudTest;

// The recipe test expects red on a stock count below the quantity the recipe asks for, and brown
// from the exact quantity upwards: 0 of 1 is red, 2 of 2 is brown.
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kBrown(102, 53, 0);

// Each test reads a small goods store from a SQLite file into the catalogue, then refreshes one
// bubble and looks at which labels and pictures are visible. The bubble's parts are read directly,
// so no scene or tap is involved.
class InformationBoxTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // The language is set before the goods are read and matches the one the product columns are
    // declared for in writeAndReadGoods.
    VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeEnglish);
    writeAndReadGoods();
    // Level 5 lies between bread's level 2 and cake's level 9, so one item is unlocked and the
    // other is not. At the base fixture's level 1 both would be locked.
    user->setLevel(5);
    // The fixture holds its own reference because it does not add the bubble to a scene. If this
    // or an assertion in writeAndReadGoods fails, GoogleTest skips the test body but still runs
    // TearDown.
    box = engine::RefPtr<TKInformationBox>::retain(TKInformationBox::getInstance("", kInformationViewMessage));
    ASSERT_TRUE(box);
  }
  void TearDown() override {
    // The bubble is let go first, while the shared instances that the base TearDown purges still
    // exist. The barn manager and the goods access map are cleared here because the base does not
    // touch them.
    box.reset();
    TKBarnManager::purgeSharedInstance();
    VGObject::freeAccessMap();
    HudTest::TearDown();
  }

  // Store 3, category 1: bread needs five goods (ids 2 to 6) and shows from level 2; cake shows
  // from level 9.
  void writeAndReadGoods() {
    std::string path = app.folder() + "3.sqlite";
    {
      // The inner block destroys the builder before the store is read from the same file.
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(3, "Goods", "1,6,0,0");
      b.categoriesTable(3).category(3, 1, "goods", false, "1,2,0,0");
      b.productsTable(3, 1, farmtest::ownColumnDeclarations<TKVGBarnProduct, VGProduct>({kVGLangugaeCodeEnglish}));
      // Each input entry is store, category, id and quantity, with entries separated by a bar:
      // "3,1,2,2" asks for two of the goods with key 3_1_2. The fifth entry asks for 9, a quantity
      // no other entry has, so it would be noticed if it landed in one of the four slots.
      row(b, 1, "Bread",
          ", description_, output_count, processing_time, input, _visible_from_level",
          ", 'Fresh bread', 2, 300, '3,1,2,2|3,1,3,1|3,1,4,1|3,1,5,1|3,1,6,9', 2");
      for (int id = 2; id <= 6; ++id) row(b, id, "good" + std::to_string(id), ", storage_type_", ", 1");
      row(b, 7, "Cake", ", description_, output_count, processing_time, input, _visible_from_level",
          ", 'Sweet cake', 1, 600, '3,1,2,1', 9");
    }
    const KWSqliteStatus status = farmtest::readStoreAs<TKVGOperationsStore>(path, 3);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
    // Keys are store, category and id joined by underscores. Checking bread here makes a failed
    // read show up in the set-up rather than as an empty bubble later.
    ASSERT_NE(VGObject::getObjectForKey("3_1_1"), nullptr);
  }
  // Both columns and values must begin with a comma, as they are appended after the id and name.
  // For id 2 the statement ends in "(_id, _name, storage_type_) VALUES (2, 'good2', 1);".
  static void row(farmtest::CatalogueBuilder& b, int id, const std::string& name, const std::string& columns,
                  const std::string& values) {
    b.sql("INSERT INTO store3cat1prods (_id, _name" + columns + ") VALUES (" + std::to_string(id) + ", '" + name +
          "'" + values + ");");
  }

  static std::string text(engine::LabelTTF* label) { return label->getString(); }
  int shownSlots() const {
    int shown = 0;
    for (const engine::RefPtr<engine::Sprite>& image : box->ingrediantItemImage) shown += image->isVisible() ? 1 : 0;
    return shown;
  }

  engine::RefPtr<TKInformationBox> box;
};

TEST_F(InformationBoxTest, MessageViewShowsOnlyTheText) {
  box->refreshView("REGISTRATION_INFO_MSG", kInformationViewMessage);
  EXPECT_TRUE(box->msgLabel->isVisible());
  EXPECT_EQ(text(box->msgLabel.get()), "REGISTRATION_INFO_MSG");
  // The list is typed as Node pointers because it mixes labels with a sprite.
  for (engine::Node* node : std::initializer_list<engine::Node*>{
           box->descLabel.get(), box->timeLabel.get(), box->itemImageIcon.get(), box->ingrediantItemNameLabel.get()})
    EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(shownSlots(), 0);
  box->refreshView("anything", static_cast<kInformationView>(7));  // another view: an empty bubble
  EXPECT_FALSE(box->msgLabel->isVisible());
}

TEST_F(InformationBoxTest, RecipeShowsFourIngredientsWithTheStockColoured) {
  // The goods are barn goods: the barn holds them.
  KWRef<TKStorage> barn = KWMakeRef<TKStorage>("3", GridPoint{1, 1}, "1_7_1", kObjectTypeBarn);
  TKGameState::sharedGameState()->getOwnFarmManager()->addObject(barn.get(), kObjectTypeBarn);
  // Goods 3, 5 and 6 are given no stock, so their counts must read 0.
  TKCentralStorageWrapper* storage = TKCentralStorageWrapper::sharedStorageWrapper();
  storage->addItem("3_1_2", 2);  // exactly the quantity
  storage->addItem("3_1_4", 5);  // more than needed
  box->refreshView("3_1_1", kInformationViewIngredients);

  // The "x2" comes from bread's output_count of 2.
  EXPECT_EQ(text(box->ingrediantItemNameLabel.get()), "Bread x2");
  EXPECT_TRUE(box->ingrediantItemNameLabel->isVisible());
  EXPECT_EQ(text(box->timeLabel.get()), TKUtil::getFormattedTime(300));
  EXPECT_TRUE(box->itemImageIcon->isVisible());
  EXPECT_FALSE(box->descLabel->isVisible());
  ASSERT_EQ(shownSlots(), 4);
  // Slots follow the order of the recipe's input. The first entry asks for 2 and the barn has 2,
  // giving "/2", "2" and brown; the second asks for 1 and there is none, giving "/1", "0" and red.
  struct Slot {
    const char* required;
    const char* stock;
    engine::Color3B colour;
  } slots[] = {{"/2", "2", kBrown}, {"/1", "0", kRed}, {"/1", "5", kBrown}, {"/1", "0", kRed}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(text(box->ingrediantItemRequiredCount[i].get()), slots[i].required);  // the fifth never covers the first
    EXPECT_EQ(text(box->ingrediantItemInventoryCount[i].get()), slots[i].stock);
    EXPECT_EQ(box->ingrediantItemInventoryCount[i]->getColor(), slots[i].colour);
  }
}

TEST_F(InformationBoxTest, AnItemAboveThePlayersLevelShowsTheUnlockText) {
  box->refreshView("3_1_7", kInformationViewIngredients);
  EXPECT_EQ(text(box->ingrediantItemNameLabel.get()), "Cake");
  EXPECT_TRUE(box->timeLabel->isVisible());
  EXPECT_TRUE(box->itemImageIcon->isVisible());
  EXPECT_TRUE(box->descLabel->isVisible());
  // The number is cake's _visible_from_level. The ingredient slots stay hidden although cake has
  // an input.
  EXPECT_EQ(text(box->descLabel.get()), "UNLOCK_AT_LEVEL 9");
  EXPECT_EQ(shownSlots(), 0);

  // The description view must also give the unlock text, not "Sweet cake".
  box->refreshView("3_1_7", kInformationViewDescription);
  EXPECT_EQ(text(box->descLabel.get()), "UNLOCK_AT_LEVEL 9");
}

TEST_F(InformationBoxTest, DescriptionViewShowsTheGoodsDescription) {
  box->refreshView("3_1_1", kInformationViewDescription);
  EXPECT_EQ(text(box->descLabel.get()), "Fresh bread");
  EXPECT_EQ(text(box->ingrediantItemNameLabel.get()), "Bread");
  // The name sits at 50 in this view and at 61 in the recipe view, so a refresh has to set the
  // position back as well as the text.
  EXPECT_FLOAT_EQ(box->ingrediantItemNameLabel->getPosition().y, 50);
  EXPECT_TRUE(box->itemImageIcon->isVisible());
  EXPECT_FALSE(box->timeLabel->isVisible());

  box->refreshView("3_1_1", kInformationViewIngredients);  // the reset puts the name back
  EXPECT_FLOAT_EQ(box->ingrediantItemNameLabel->getPosition().y, 61);
}

TEST_F(InformationBoxTest, CurrencyPacksShowTheirIconAndOtherKeysNothing) {
  engine::TextureCache* textures = engine::TextureCache::getInstance();
  // The first two keys differ only in their category, which decides the icon. The others are a
  // category 3 key in the same store, a store that was not loaded, a missing id in a loaded
  // category and an empty key.
  struct Case {
    const char* key;
    const char* picture;  // none: nothing shown
  } cases[] = {{"2_2_5", "coin_info_icon.png"}, {"2_1_5", "gem_info_icon.png"}, {"2_3_1", nullptr},
               {"9_1_1", nullptr},              {"3_1_99", nullptr},          {"", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // One bubble serves all the cases, so the keys that show nothing also prove that the gem
    // picture before them was cleared.
    box->refreshView(c.key, kInformationViewDescription);
    EXPECT_EQ(box->itemImageIcon->isVisible(), c.picture != nullptr);
    EXPECT_EQ(box->descLabel->isVisible(), c.picture != nullptr);
    if (c.picture) {
      // Textures are compared by pointer, which relies on the cache handing out the same texture
      // for the same file name.
      EXPECT_EQ(box->itemImageIcon->getTexture(), textures->addImage(c.picture));
      EXPECT_EQ(text(box->descLabel.get()), "");  // no pack of that key in the catalogue
    }
  }
}

}  // namespace
