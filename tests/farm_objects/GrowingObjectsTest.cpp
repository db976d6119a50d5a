// Patches, trees and obstacles as models: their server read, change map and JSON form, the percent
// of a growth on the server clock (a growth without duration is complete), the patches' ordering by
// distance and a tree's state from its harvests and revivals.
#include "FarmObjectsFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/Backend/Models/TKObstacle.h"
#include "Classes/Backend/Models/TKPllowPatch.h"
#include "Classes/Backend/Models/TKTrees.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "Classes/Farm/TKUIObstacle.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace farmobjects {
namespace {

// Builds models from JSON or by constructor and reads back their getters, JSON text and change
// maps, with no sprite until the last test. Growth is set up through the start time: a test
// subtracts the wanted elapsed seconds from the server time, so percent and remaining time come
// out as exact numbers. Changes and removals collect in the shared TKDeltaManager and committed
// tool counts in shared state, where the tests look them up. The last test joins model, farm,
// sprite and grid, in that order, before it starts a removal.
int32_t serverNow() { return static_cast<int32_t>(VGGameLoader::sharedInstance()->getServerTime()); }

class GrowingObjectsTest : public FarmObjectsTest {};

// Out-of-range values are replaced, not kept: a start time of -1 or -30 reads as 0, and an
// orientation of -1 or 9 as 0. populate still succeeds for these, so one bad optional field does
// not cost the player the patch.
TEST_F(GrowingObjectsTest, PatchReadsGrowthFieldsWithDefaults) {
  struct Case {
    const char* json;
    int32_t startTime;
    int orientation;
    const char* crop;
  };
  const Case cases[] = {
      {R"({"cid":"p","meta_id":"1_1_7","pos_x":1,"pos_y":2,"started_at":500,"orientation":2,"crop_id":"2_1_1"})", 500,
       2, "2_1_1"},
      {R"({"cid":"p","meta_id":"1_1_7","pos_x":1,"pos_y":2})", 0, 0, ""},
      {R"({"cid":"p","meta_id":"1_1_7","pos_x":1,"pos_y":2,"started_at":-1,"orientation":-1})", 0, 0, ""},
      {R"({"cid":"p","meta_id":"1_1_7","pos_x":1,"pos_y":2,"started_at":-30})", 0, 0, ""},
      {R"({"cid":"p","meta_id":"1_1_7","pos_x":1,"pos_y":2,"orientation":9})", 0, 0, ""},
  };
  for (const Case& c : cases) {
    KWRef<TKPllowPatch> patch = KWRef<TKPllowPatch>::adopt(new TKPllowPatch());
    KWRef<KWMap> map = mapFromJson(c.json);
    ASSERT_TRUE(patch->populate(map.get())) << c.json;
    EXPECT_EQ(patch->getHarvestTime(), c.startTime) << c.json;
    EXPECT_EQ(patch->getOrientation(), c.orientation) << c.json;
    EXPECT_EQ(patch->getCropKey(), c.crop) << c.json;
  }
  // The map is complete but for the cid, so the refusal can only come from the missing client id.
  KWRef<TKPllowPatch> patch = KWRef<TKPllowPatch>::adopt(new TKPllowPatch());
  KWRef<KWMap> noClientId = mapFromJson(R"({"meta_id":"1_1_7","pos_x":1,"pos_y":2,"crop_id":"2_1_1"})");
  EXPECT_FALSE(patch->populate(noClientId.get()));
}

TEST_F(GrowingObjectsTest, PatchWritesChangeMapAndJson) {
  KWRef<TKPllowPatch> patch =
      KWRef<TKPllowPatch>::adopt(new TKPllowPatch("p1", GridPoint{5, 30}, kPatch, kObjectTypeCrop));
  patch->setOrientation(kObjectOrientation2);
  patch->setHarvestTime(1234);
  // The quote inside the key tests the escaping: the JSON text must carry a backslash before it,
  // while the change map holds the key as it was set.
  patch->setCropKey("2_1_\"1");
  EXPECT_EQ(patch->getAsJSON(),
            R"({"cid":"p1","meta_id":"1_1_7","pos_x":5,"pos_y":30,"orientation":2,"started_at":1234,"crop_id":"2_1_\"1"})");
  // adopt takes over the reference that getMapR hands out, so the map is released with this
  // variable.
  KWRef<KWMap> map = KWRef<KWMap>::adopt(patch->getMapR());
  // The fallbacks passed here differ from the expected values, so a key absent from the map fails
  // the check instead of passing by its default.
  EXPECT_EQ(map->getStringValueForKey("cid", ""), "p1");
  EXPECT_EQ(map->getIntValueForKey("pos_y", -1), 30);
  EXPECT_EQ(map->getIntValueForKey("orientation", -1), 2);
  EXPECT_EQ(map->getLongValueForKey("started_at", -1), 1234);
  EXPECT_EQ(map->getStringValueForKey("crop_id", "none"), "2_1_\"1");

  // The change tracker takes the patch's own map through the base.
  TKDeltaManager::sharedDeltaManager()->addObject(patch.get(), kObjectTypeCrop);
  KWArray* pending = pendingGrid("patches");
  ASSERT_TRUE(pending && pending->count() == 1);
  auto* change = static_cast<KWMap*>(pending->getValueAtIndex(0));
  EXPECT_EQ(change->getStringValueForKey("crop_id", "none"), "2_1_\"1");
  EXPECT_EQ(change->getLongValueForKey("started_at", -1), 1234);
}

// The percent is a whole number held between 0 and 100: 1 of 3 seconds gives 33, 500 of 100 gives
// 100, and a start 20 seconds ahead of the clock gives 0. Whole values are also what makes the
// exact float comparison sound.
TEST_F(GrowingObjectsTest, PercentCompleteOnTheServerClock) {
  struct Case {
    int32_t elapsed;
    int32_t duration;
    float percent;
  };
  const Case cases[] = {
      {0, 100, 0}, {49, 100, 49}, {50, 100, 50}, {99, 100, 99}, {100, 100, 100}, {500, 100, 100},
      {-20, 100, 0}, {1, 3, 33},
      // A growth without duration is complete at once, never divided by.
      {0, 0, 100}, {0, -5, 100},
  };
  for (const Case& c : cases) {
    KWRef<TKPllowPatch> patch =
        KWRef<TKPllowPatch>::adopt(new TKPllowPatch("p", GridPoint{1, 1}, kPatch, kObjectTypeCrop));
    patch->setHarvestTime(serverNow() - c.elapsed);
    // The qualified call runs TKHarvestable's own version, even if a derived class overrides it.
    EXPECT_EQ(patch->TKHarvestable::getPercentComplete(c.duration), c.percent)
        << c.elapsed << " of " << c.duration;
  }
}

// From (1, 1) the near patch is 2 and 3 cells away on the two axes and gets distance 3, not the
// sum 5; the far one is 8 and 0 away and gets 8.
TEST_F(GrowingObjectsTest, PatchesOrderByDistance) {
  KWRef<TKPllowPatch> near = KWRef<TKPllowPatch>::adopt(new TKPllowPatch("a", GridPoint{3, 4}, kPatch, kObjectTypeCrop));
  KWRef<TKPllowPatch> far = KWRef<TKPllowPatch>::adopt(new TKPllowPatch("b", GridPoint{9, 1}, kPatch, kObjectTypeCrop));
  near->updateDistance(GridPoint{1, 1});
  far->updateDistance(GridPoint{1, 1});
  EXPECT_EQ(near->getDistance(), 3);
  EXPECT_EQ(far->getDistance(), 8);
  EXPECT_TRUE(near->compare(far.get(), true, false));
  EXPECT_FALSE(far->compare(near.get(), true, false));
  // Equal distances compare as true, so with these flags compare means "no farther than", not
  // "strictly nearer".
  EXPECT_TRUE(near->compare(near.get(), true, false));
}

// Each revival adds one harvest to the 3 of the row: 3 harvests wither the tree without a revival,
// but with one it grows on until the fourth. The used-up harvests win over growth, so 4 harvests
// with 1 revival are withered after only 10 seconds.
TEST_F(GrowingObjectsTest, TreeStateFollowsHarvestsRevivalsAndGrowth) {
  // The tree row grows in 100 seconds and gives 3 harvests.
  struct Case {
    int harvests;
    int revivals;
    int32_t elapsed;
    int state;
  };
  const Case cases[] = {
      {0, 0, 10, TKTrees::kStateGrowing}, {2, 0, 100, TKTrees::kStateReady}, {3, 0, 100, TKTrees::kStateWithered},
      {3, 1, 10, TKTrees::kStateGrowing}, {4, 1, 10, TKTrees::kStateWithered},
  };
  for (const Case& c : cases) {
    const std::string json = std::string(R"({"cid":"t","meta_id":"1_5_1","pos_x":1,"pos_y":2,"harvest_count":)") +
                             std::to_string(c.harvests) + ",\"revive_count\":" + std::to_string(c.revivals) +
                             ",\"started_at\":" + std::to_string(serverNow() - c.elapsed) + "}";
    KWRef<TKTrees> tree = KWRef<TKTrees>::adopt(new TKTrees());
    KWRef<KWMap> map = mapFromJson(json);
    ASSERT_TRUE(tree->populate(map.get()));
    EXPECT_EQ(tree->getState(), c.state) << json;
    // The remaining time follows the clock alone, whatever the state: the withered tree started 10
    // seconds ago still reports 90.
    EXPECT_EQ(tree->getRemainingTime(), 100 - c.elapsed) << json;
  }
}

TEST_F(GrowingObjectsTest, TreeWritesCountsAndReadsThemAsZeroWhenMissing) {
  KWRef<TKTrees> tree = KWRef<TKTrees>::adopt(new TKTrees());
  KWRef<KWMap> map = mapFromJson(R"({"cid":"t1","meta_id":"1_5_1","pos_x":10,"pos_y":20,"started_at":77})");
  ASSERT_TRUE(tree->populate(map.get()));
  EXPECT_EQ(tree->getCurrentHarvestCount(), 0);
  EXPECT_EQ(tree->getReviveCount(), 0);
  // Set after the read, so the 2 found in the change map below comes from the setter and not from
  // the JSON.
  tree->setReviveCount(2);
  // The revive count goes to the change map only.
  EXPECT_EQ(tree->getAsJSON(),
            R"({"cid":"t1","meta_id":"1_5_1","pos_x":10,"pos_y":20,"orientation":0,"started_at":77,"harvest_count":0})");
  KWRef<KWMap> change = KWRef<KWMap>::adopt(tree->getMapR());
  EXPECT_EQ(change->getIntValueForKey("harvest_count", -1), 0);
  EXPECT_EQ(change->getIntValueForKey("revive_count", -1), 2);
  EXPECT_EQ(change->getLongValueForKey("started_at", -1), 77);
}

// The type is there straight from the default constructor, before any server data is read. Unlike
// a patch or a tree, the obstacle writes no orientation or start time.
TEST_F(GrowingObjectsTest, ObstacleIsTypeTenAndClosesItsJson) {
  KWRef<TKObstacle> rock = KWRef<TKObstacle>::adopt(new TKObstacle());
  EXPECT_EQ(rock->getStoredObjectType(), kObjectTypeObstacle);
  KWRef<KWMap> map = mapFromJson(R"({"cid":"o1","meta_id":"1_8_1","pos_x":3,"pos_y":3})");
  ASSERT_TRUE(rock->populate(map.get()));
  EXPECT_EQ(rock->getAsJSON(), R"({"cid":"o1","meta_id":"1_8_1","pos_x":3,"pos_y":3})");
  EXPECT_EQ(rock->getToolKey(), "");

  // Its removal is filed for the server.
  rock->removeObstacle(engine::Point{0, 0});
  KWObject* removed = TKDeltaManager::sharedDeltaManager()->getDeleteDelatMap()->getValueForKey("obstacles");
  EXPECT_NE(removed, nullptr);
}

// Counts are kept for 3_5_2 and 3_5_1 only; an update for another key is dropped and reads back as
// 0. Updates add to the count, so 2 and then -1 leave 1, which is the number the game state
// reports as its axe count.
TEST_F(GrowingObjectsTest, CommittedToolCountsFollowTheirKeys) {
  TKUIObstacle::updateConsumedToolCountForKey("3_5_2", 2);
  TKUIObstacle::updateConsumedToolCountForKey("3_5_1", 1);
  TKUIObstacle::updateConsumedToolCountForKey("3_5_9", 5);
  EXPECT_EQ(TKUIObstacle::getConsumedToolCountForKey("3_5_2"), 2);
  EXPECT_EQ(TKUIObstacle::getConsumedToolCountForKey("3_5_1"), 1);
  EXPECT_EQ(TKUIObstacle::getConsumedToolCountForKey("3_5_9"), 0);
  TKUIObstacle::updateConsumedToolCountForKey("3_5_2", -1);
  EXPECT_EQ(TKGameState::sharedGameState()->getConsumedAxeCount(), 1);
}

TEST_F(GrowingObjectsTest, ObstacleStaysWhenNoToolCanBeConsumed) {
  KWRef<TKObstacle> rock = KWRef<TKObstacle>::adopt(new TKObstacle("o1", GridPoint{3, 3}, kRock, kObjectTypeObstacle));
  TKFarmManager* farms = TKGameState::sharedGameState()->getFarmManager();
  // The farm must hold the model before the removal is tried, as the test later counts the farm's
  // obstacles to see that it stayed.
  farms->addObject(rock.get(), kObjectTypeObstacle);
  auto sprite = engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createUIObjectFromModelR(rock.get(), layer));
  farmLayer->addChild(sprite.get());
  grid->updateObjectAreaGrid(sprite.get(), rock->getLocation(), rock->getSize(), layer);
  auto* obstacle = dynamic_cast<TKUIObstacle*>(sprite.get());
  ASSERT_NE(obstacle, nullptr);
  EXPECT_FALSE(obstacle->getIsMovable());

  // No tool held: the drop starts nothing.
  EXPECT_EQ(obstacle->handleCollisionOnObject("3_5_1"), 1);
  EXPECT_EQ(obstacle->getCurrentState(), TKUIObstacle::kStateStanding);

  // A removal whose tool has gone by its end leaves the obstacle standing and unfiled.
  obstacle->removeObstacle();
  EXPECT_EQ(obstacle->getCurrentState(), TKUIObstacle::kStateRemoving);
  // Reports the end of the animation by hand. Only here is the tool consumed, and since that fails
  // the state goes back to standing.
  obstacle->completedAnimationSequenceNamed("remove");
  EXPECT_EQ(obstacle->getCurrentState(), TKUIObstacle::kStateStanding);
  EXPECT_EQ(farms->getCurrentFarm()->getObstacles()->count(), 1);
  EXPECT_EQ(TKDeltaManager::sharedDeltaManager()->getDeleteDelatMap()->getValueForKey("obstacles"), nullptr);
  // A hold on posting left open here would keep later changes from the server, so the failed
  // removal has to release it too.
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
}

}  // namespace
}  // namespace farmobjects
