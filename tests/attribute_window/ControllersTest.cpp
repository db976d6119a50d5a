// The smaller kind controllers: the help icons of a withered tree, the basket of a decoration,
// an obstacle without a removal tool, and the mole mine's timer with its own title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttributeWindowFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/UI/Operations/TKDecorationOperationController.h"
#include "Classes/Backend/Models/TKMoleMineModel.h"
#include "Classes/UI/Operations/TKMoleMineOperationController.h"
#include "Classes/Backend/Models/TKObstacle.h"
#include "Classes/UI/Operations/TKObstacleOperationController.h"
#include "Classes/UI/Operations/TKTreeOperationController.h"
#include "Classes/Social/TKHelpModel.h"
#include "Classes/Social/TKTreeRevivalManager.h"
#include "Classes/Backend/Models/TKTrees.h"
#include "Classes/UI/MoleMine/TKUIMoleMine.h"
#include "Classes/Catalogue/Configuration/TKVGConfigurationStore.h"
#include "Classes/Constants/TKVGGameConstants.h"
#include "virtual_goods/catalogue/VGItem.h"

namespace attributewindow {
namespace {

// The fixture owns the sprites that its tests select. The controller is handed plain pointers, so
// a sprite has to stay in the list for as long as it can be the selected object.
class ControllersTest : public AttributeWindowTest {
 protected:
  void TearDown() override {
    // The sprites go before the base fixture is torn down, so none of them outlives the layer it
    // was made with.
    objects.clear();
    AttributeWindowTest::TearDown();
  }

  // Selects a sprite of the model, made as loading makes it.
  void select(TKObject* model) {
    // The reference that the factory returns is adopted, so the list takes it over without adding
    // a second one. A failed ASSERT leaves only this helper; the calling test runs on.
    objects.push_back(engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createUIObjectFromModelR(model, layer)));
    ASSERT_NE(objects.back().get(), nullptr);
    controller->setSelectedObject(objects.back().get());
  }
  // Gives the same empty list for a null map, for a map without "Inputs" and for empty inputs. A
  // test that has to tell these apart must look at the map itself.
  static std::vector<std::string> inputKeys(KWMap* items) {
    std::vector<std::string> keys;
    KWMap* inputs = items ? asKWMap(items->getValueForKey("Inputs")) : nullptr;
    if (!inputs) return keys;
    for (const auto& entry : *inputs) keys.push_back(entry.first.str());
    return keys;
  }

  // Store 2 with the game constants row carrying the mole mine's group.
  void writeMineConstants(const char* mine) {
    // The argument is raw JSON, spliced in unquoted as the value of "mole_mine", so it has to be a
    // complete JSON value of its own.
    const std::string path = app.folder() + "2.sqlite";
    {
      // The block ends the builder's life before readStoreAs opens the same path.
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(2, "Configuration", "1,2,0,0");
      b.categoriesTable(2).category(2, 5, "Constants", true, "1,4,0,0");
      b.itemsTable(2, 5, "items",
                   farmtest::ownColumnDeclarations<TKVGGameConstants, VGItem>({kVGLangugaeCodeEnglish}));
      // With {"wait_time": 60} as argument the column holds {"max_npc": 4, "mole_mine":
      // {"wait_time": 60}}.
      const std::string group = std::string(R"({"max_npc": 4, "mole_mine": )") + mine + "}";
      b.sql("INSERT INTO store2cat5items (_id, _name, npc_constants) VALUES (1, 'Constants', " +
            farmtest::CatalogueBuilder::quote(group.c_str()) + ")");
    }
    KWSqliteStatus status = farmtest::readStoreAs<TKVGConfigurationStore>(path, 2);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }

  std::vector<engine::RefPtr<TKUIObject>> objects;
};

TEST_F(ControllersTest, WitheredTreeOffersHelpUntilFriendsWereAsked) {
  struct Case {
    int helpStatus;  // -1: no request recorded
    int revivals;
    std::vector<std::string> keys;
  };
  // With no revival behind the tree, the help status alone decides: none or 0 offers the request,
  // 1 the announcement, 2 nothing. The last row has no request either, so its empty list can only
  // come from the revival count.
  const Case cases[] = {
      {-1, 0, {"revival_request"}},
      {0, 0, {"revival_request"}},
      {1, 0, {"revival_announcement"}},
      {2, 0, {}},
      // Revived once already: no more help.
      {-1, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.helpStatus);
    // The catalogue's tree is withered after 3 harvests plus one per revival.
    KWRef<TKTrees> tree = KWRef<TKTrees>::adopt(new TKTrees());
    // The harvest count follows the revivals to keep each tree withered: 3 harvests with 0
    // revivals, 4 harvests with 1.
    KWRef<KWMap> map = farmobjects::mapFromJson(
        "{\"cid\":\"t1\",\"meta_id\":\"" + std::string(farmobjects::kTree) +
        "\",\"pos_x\":8,\"pos_y\":20,\"harvest_count\":" + std::to_string(3 + c.revivals) +
        ",\"revive_count\":" + std::to_string(c.revivals) + ",\"started_at\":" + std::to_string(serverNow()) + "}");
    ASSERT_TRUE(tree->populate(map.get()));
    // A tree in another state might offer no help for its own reasons, and the cases that expect
    // an empty list would then pass without testing anything.
    ASSERT_EQ(tree->getState(), TKTrees::kStateWithered);
    // For status -1 the array stays empty, which stands for a server that knows of no request.
    KWRef<KWArray> requests = KWMakeRef<KWArray>();
    if (c.helpStatus >= 0) {
      requests->addValue(farmobjects::mapFromJson("{\"cid\":\"t1\",\"help_status\":" + std::to_string(c.helpStatus) +
                                                  "}").get());
    }
    // Each case's tree has the id t1, so a record left by one case would also be found for the
    // tree of the next.
    TKTreeRevivalManager* revivals = TKGameState::sharedGameState()->getOwnTreeRevivalManager();
    // Loading adds to the records held: the last case's goes first.
    if (TKHelpModel* held = revivals->getTreeRevivalModelByTreeObject(tree.get())) revivals->removeObject(held);
    revivals->loadFromServer(requests.get());
    // No tree is passed to the operation controller below; the selection is what links the two, so
    // it has to come first.
    select(tree.get());
    KWRef<TKTreeOperationController> trees = KWMakeRef<TKTreeOperationController>();
    EXPECT_EQ(inputKeys(trees->getOperationItems()), c.keys);
  }
}

TEST_F(ControllersTest, DecorationOffersTheBasketAndAToollessObstacleNothing) {
  KWRef<TKObject> decoration =
      KWMakeRef<TKObject>("d1", makeGridPoint(4, 4), farmobjects::kDecoration2x2, kObjectTypeDecoration);
  select(decoration.get());
  KWRef<TKDecorationOperationController> decorations = KWMakeRef<TKDecorationOperationController>();
  KWMap* items = decorations->getOperationItems();
  EXPECT_EQ(inputKeys(items), std::vector<std::string>{"0_0_0"});
  // The default is an empty string, so a missing key fails here and cannot pass as the picture's
  // name.
  EXPECT_EQ(asKWMap(items->getValueForKey("Inputs"))->getStringValueForKey("0_0_0", ""), "basket.png");

  KWRef<TKObstacle> rock = KWMakeRef<TKObstacle>("r1", makeGridPoint(4, 9), farmobjects::kRock, kObjectTypeObstacle);
  select(rock.get());
  KWRef<TKObstacleOperationController> obstacles = KWMakeRef<TKObstacleOperationController>();
  // The pointer is compared directly, because inputKeys would give the same empty list for a null
  // map and for a map without inputs.
  EXPECT_EQ(obstacles->getOperationItems(), nullptr);
}

TEST_F(ControllersTest, MoleMineTimerCarriesItsRunLengthAndOwnTitle) {
  writeMineConstants(R"({"wait_time": 60, "speed_up_cost": 12})");
  KWRef<TKMoleMineModel> mine = KWMakeRef<TKMoleMineModel>();
  // The run lasts 3 x 60 = 180 s, so a start 5 s ago leaves the mine with 175 s to go.
  mine->setStartTime(serverNow() - 5);
  mine->setDynamiteCount(3);
  // The mine's sprite is constructed directly, without the factory that select() uses, but it goes
  // into the same list so that TearDown releases it too.
  objects.push_back(engine::RefPtr<TKUIObject>::adopt(new TKUIMoleMine(mine.get(), engine::Point(100, 100))));
  controller->setSelectedObject(objects.back().get());
  KWRef<TKMoleMineOperationController> mines = KWMakeRef<TKMoleMineOperationController>();
  KWMap* items = mines->getOperationItems();
  ASSERT_NE(items, nullptr);
  EXPECT_TRUE(inputKeys(items).empty());
  KWMap* timer = asKWMap(items->getValueForKey("Timer"));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->getStringValueForKey("Id", ""), "1_5_1");
  // Compares with a second reading of the clock, so it holds only while serverNow() gives the same
  // second as it did at setStartTime.
  EXPECT_EQ(timer->getIntValueForKey("Start_Time", 0), serverNow() - 5);
  // The total is the run's length (3 x 60 s), never the moment it finishes.
  EXPECT_EQ(timer->getIntValueForKey("Total_Time", -1), 180);
  EXPECT_EQ(mine->getFinishTime(), mine->getStartTime() + 180);
  EXPECT_EQ(timer->getIntValueForKey("SpeedUp_Cost", 0), 12);
  // The defaults in these checks differ from the expected values, so a key that the controller
  // leaves out shows up as a failure.
  EXPECT_TRUE(timer->getBoolValueForKey("is_local", false));
  EXPECT_EQ(timer->getStringValueForKey("name", ""), "MOLE_MINE_NAME_TEXT");
  EXPECT_EQ(timer->getIntValueForKey("SpeedUp_Currency_Type", 0), 1);
}

}  // namespace
}  // namespace attributewindow
