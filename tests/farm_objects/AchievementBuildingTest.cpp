// The achievements building (the farm's home): its picture moves to "2.png" and "3.png" as the
// completed achievement stages reach the two limits of the game constants, and only then.
#include <filesystem>
#include <vector>

#include "FarmObjectsFixture.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKUIFeaturedItem.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "platform/engine/Image.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace farmobjects {
namespace {

class AchievementBuildingTest : public FarmObjectsTest {
 protected:
  void SetUp() override {
    FarmObjectsTest::SetUp();
    folder = TKUtil::getResourceFolderPath(VGObject::getObjectForKey(kHome), 2);
    for (const char* name : {"1.png", "2.png", "3.png", "other.png"}) ASSERT_TRUE(writePicture(name)) << name;
    KWRef<KWMap> grid = mapFromJson(R"({"featured_items":[{"cid":"f1","meta_id":"1_3_1","pos_x":20,"pos_y":20}]})");
    ASSERT_TRUE(farms()->loadGridObjectsFromServer(grid.get()));
    KWArray* items = farms()->getCurrentFarm()->getFeaturedItems();
    ASSERT_TRUE(items && items->count() > 0);
    // What the farm loader does with the home's model.
    auto* model = static_cast<TKObject*>(items->getValueAtIndex(0));
    ASSERT_EQ(model->getClientId(), "f1");
    home = engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createUIObjectFromModelR(model, layer));
    farmLayer->addChild(home.get());
    this->grid->updateObjectAreaGrid(home.get(), model->getLocation(), model->getSize(), layer);
    quests = engine::RefPtr<TKQuestManager>::adopt(new TKQuestManager());
  }
  void TearDown() override {
    quests.reset();
    home.reset();
    FarmObjectsTest::TearDown();
  }

  static TKFarmManager* farms() { return TKGameState::sharedGameState()->getFarmManager(); }

  bool writePicture(const char* name) const {
    std::filesystem::create_directories(folder);
    std::vector<unsigned char> rgba(4 * 4 * 4, 255);
    engine::RefPtr<engine::Image> image = engine::RefPtr<engine::Image>::adopt(new engine::Image());
    return image->initWithRawData(rgba.data(), rgba.size(), 4, 4, 8) && image->saveToPNG(folder + name);
  }
  // The file the building's image shows.
  std::string picture() const {
    engine::Sprite* image = home->getImage();
    engine::Texture2D* texture = image ? image->getTexture() : nullptr;
    if (!texture) return "none";
    const std::string& path = texture->getPath();
    return path.substr(path.rfind('/') + 1);
  }

  std::string folder;
  engine::RefPtr<TKUIObject> home;
  engine::RefPtr<TKQuestManager> quests;
};

TEST_F(AchievementBuildingTest, ThePictureSwitchesAtTheFifthAndFifteenthCompletedStageOnly) {
  ASSERT_EQ(farms()->getFeatureItemForObjectType(kObjectTypeHome), home.get());
  ASSERT_EQ(picture(), "1.png");
  struct Case {
    int completed;
    const char* shown;  // after that stage; "other.png" where the stage leaves the picture alone
  };
  const Case cases[] = {{4, "other.png"},  {5, "2.png"},  {6, "other.png"},
                        {14, "other.png"}, {15, "3.png"}, {16, "other.png"}};
  int completed = 0;
  for (const Case& c : cases) {
    while (completed < c.completed - 1) {
      quests->incrementCompletedAchievements();
      ++completed;
    }
    // A marker picture shows whether this one stage sets the picture.
    static_cast<TKUIFeaturedItem*>(home.get())->updateSpriteTexture(folder + "other.png");
    ASSERT_EQ(picture(), "other.png");
    quests->incrementCompletedAchievements();
    ++completed;
    EXPECT_EQ(quests->getCompletedAchievementsCount(), c.completed);
    EXPECT_EQ(picture(), c.shown) << "after stage " << c.completed;
  }
}

}  // namespace
}  // namespace farmobjects
