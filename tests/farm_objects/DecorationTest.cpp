// Decorations and fences: the model's server read, change map and JSON form, the fence picture
// chosen by the neighbours of the same item, re-joining while a fence is dragged, and removal.
#include <filesystem>

#include "FarmObjectsFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "tests/support/LayoutBuilder.h"
#include "Classes/UI/Operations/TKDecorationUI.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Sprite.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Backend/Models/TKDecoration.h"
#include "Classes/Farm/TKUIDecoration.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "Classes/Catalogue/FarmObjects/TKVGGridProduct.h"
#include "platform/engine/String.h"

namespace farmobjects {
namespace {

// Gives the decoration tests a way to put fences on the farm and to ask which picture a fence has
// and whether a change to it is pending. Positions matter throughout: a fence's picture depends on
// what the grid holds in the cells beside it.
class DecorationTest : public FarmObjectsTest {
 protected:
  // A fence of the item at the cell, loaded with the picture type given.
  TKUIDecoration* fence(const char* key, GridPoint at, tk_kFenceTexture picture = kFenceTextureAlone) {
    // The id is made from the cell, so (10, 10) gives "f10_10". Two fences made for the same cell
    // would share an id, and recorded() could not tell them apart.
    const std::string cid = "f" + std::to_string(at.x) + "_" + std::to_string(at.y);
    KWRef<TKDecoration> model = KWRef<TKDecoration>::adopt(new TKDecoration(cid, at, key, kObjectTypeDecoration));
    model->setFenceTextureType(picture);
    auto sprite = engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createUIObjectFromModelR(model.get(), layer));
    farmLayer->addChild(sprite.get());
    grid->updateObjectAreaGrid(sprite.get(), at, model->getSize(), layer);
    TKGameState::sharedGameState()->getFarmManager()->addObject(model.get(), kObjectTypeDecoration);
    held.push_back(sprite);
    return static_cast<TKUIDecoration*>(sprite.get());
  }
  // The test's own references, so a removed fence can still be asked.
  std::vector<engine::RefPtr<TKUIObject>> held;
  static int picture(TKUIDecoration* fence) { return fence->getDecoration()->getFenceTextureType(); }
  // Matches by client id in the list of pending decoration changes. A null list means nothing is
  // pending, and the loop condition then ends the search at once with false.
  static bool recorded(TKUIDecoration* fence) {
    KWArray* entries = pendingGrid("decorations");
    for (int i = 0; entries && i < entries->count(); ++i) {
      auto* change = static_cast<KWMap*>(entries->getValueAtIndex(i));
      if (change->getStringValueForKey("cid", "") == fence->getobjectModel()->getClientId()) return true;
    }
    return false;
  }
};

TEST_F(DecorationTest, ReadsAndWritesItsFacingAndFencePicture) {
  struct Case {
    const char* json;
    int orientation;
    int fenceType;
  };
  // The first row holds values that are kept as sent. The others show that a missing, a negative
  // and a too large number all come out as 0: orientation 9 and fence_type 4 are not clamped to
  // the nearest valid value.
  const Case cases[] = {
      {R"({"cid":"d","meta_id":"1_1_2","pos_x":1,"pos_y":2,"orientation":3,"fence_type":2})", 3, 2},
      {R"({"cid":"d","meta_id":"1_1_2","pos_x":1,"pos_y":2})", 0, 0},
      {R"({"cid":"d","meta_id":"1_1_2","pos_x":1,"pos_y":2,"orientation":-1,"fence_type":-1})", 0, 0},
      {R"({"cid":"d","meta_id":"1_1_2","pos_x":1,"pos_y":2,"orientation":9,"fence_type":4})", 0, 0},
  };
  for (const Case& c : cases) {
    KWRef<TKDecoration> model = KWRef<TKDecoration>::adopt(new TKDecoration());
    EXPECT_EQ(model->getFenceTextureType(), kFenceTextureNextY) << "before the read";
    ASSERT_TRUE(model->populate(mapFromJson(c.json).get())) << c.json;
    EXPECT_EQ(model->getOrientation(), c.orientation) << c.json;
    EXPECT_EQ(model->getFenceTextureType(), c.fenceType) << c.json;
    KWRef<KWMap> change = KWRef<KWMap>::adopt(model->getMapR());
    EXPECT_EQ(change->count(), 6);
    // The fallback of -9 is no expected value, so a key missing from the map fails here instead of
    // passing as 0.
    EXPECT_EQ(change->getIntValueForKey("orientation", -9), c.orientation);
    EXPECT_EQ(change->getIntValueForKey("fence_type", -9), c.fenceType);
    // The JSON text has no fence_type, even when the model read one; only the change map carries
    // it.
    EXPECT_EQ(model->getAsJSON(), "{\"cid\":\"d\",\"meta_id\":\"1_1_2\",\"pos_x\":1,\"pos_y\":2,\"orientation\":" +
                                      std::to_string(c.orientation) + "}");
  }
  KWRef<TKDecoration> bad = KWRef<TKDecoration>::adopt(new TKDecoration());
  // pos_y is left out here. Unlike orientation and fence_type, which fall back to 0, a missing
  // position makes the whole read fail.
  EXPECT_FALSE(bad->populate(mapFromJson(R"({"cid":"d","meta_id":"1_1_2","pos_x":1,"orientation":2})").get()));
}

TEST_F(DecorationTest, AModelFindsItsRowAgainWhenItsKeyChangesOrTheCatalogueIsReadAgain) {
  // The row is asked for once before each change, so the model has had the chance to remember it.
  // A remembered row must be dropped when the key changes and when the catalogue is freed, or the
  // model would hand out a row of the wrong item or one already let go.
  KWRef<TKDecoration> model =
      KWRef<TKDecoration>::adopt(new TKDecoration("d", makeGridPoint(5, 5), kFenceA, kObjectTypeDecoration));
  ASSERT_NE(model->getVGObject(), nullptr);
  EXPECT_EQ(model->getVGObject(), VGObject::getObjectForKey(kFenceA));
  ASSERT_TRUE(model->populate(mapFromJson(R"({"cid":"d","meta_id":"1_1_1","pos_x":5,"pos_y":5})").get()));
  EXPECT_EQ(model->getVGObject(), VGObject::getObjectForKey(kDecoration2x2)) << "another key";
  VGObject::freeAccessMap();
  EXPECT_EQ(model->getVGObject(), nullptr) << "the catalogue was let go";
  writeAndReadStore();
  // Without this check the next comparison could pass with null on both sides.
  ASSERT_NE(VGObject::getObjectForKey(kDecoration2x2), nullptr);
  EXPECT_EQ(model->getVGObject(), VGObject::getObjectForKey(kDecoration2x2)) << "the catalogue read again";
  EXPECT_EQ(model->getObjectType(), kObjectTypeDecoration);
}

TEST_F(DecorationTest, APictureFollowsTheRowAndResourcesItsModelFindsNow) {
  KWRef<TKDecoration> model =
      KWRef<TKDecoration>::adopt(new TKDecoration("d", makeGridPoint(5, 5), kFenceA, kObjectTypeDecoration));
  const std::string resources = VGUtil::getResourcesPath();
  // The path is the resource root, the key's parts as folders, a folder 2 and the image name.
  // Orientations 0 and 2 share the image 1.png.
  EXPECT_EQ(model->getImagePath(kObjectOrientation0), resources + "1/1/2/2/1.png");
  EXPECT_EQ(model->getImagesPath(kObjectOrientation2)->str(), resources + "1/1/2/2/1.png");
  ASSERT_TRUE(model->populate(mapFromJson(R"({"cid":"d","meta_id":"1_1_1","pos_x":5,"pos_y":5})").get()));
  EXPECT_EQ(model->getResourceFolder(), resources + "1/1/1/2/") << "another key";

  VGObject::freeAccessMap();
  KWFileUtil::setExternalWriteablePath(m_folder + "/moved/");
  // The resource path is kept in a static string, so a new writeable path has no effect until that
  // string is emptied. The same pair of steps is needed again below when the folder moves back.
  VGUtil::sResourcePath_.clear();
  writeAndReadStore();
  const std::string moved = VGUtil::getResourcesPath();
  ASSERT_NE(moved, resources);
  EXPECT_EQ(model->getImagePath(kObjectOrientation0), moved + "1/1/1/2/1.png") << "the catalogue read again";
  // This time the catalogue is not read again, so the row stays the same while the root changes.
  // The model must therefore not hold on to a full path built from an earlier root.
  VGUtil::sResourcePath_.clear();
  KWFileUtil::setExternalWriteablePath(m_folder + "/");
  EXPECT_EQ(model->getImagePath(kObjectOrientation0), resources + "1/1/1/2/1.png") << "the row kept, its folder moved";
}

TEST_F(DecorationTest, ModelsOfManyKeysEachFindTheirOwnRowAndItsKindBeforeAndAfterARead) {
  const char* keys[] = {kDecoration2x2, kFenceA, kFenceB, kSpecialDecoration, kDecoration3x3,
                        kDecoration1x2, kPatch, kAnimatedDecoration, "1_1_99"};
  auto modelOf = [](const char* key) {
    return KWRef<TKDecoration>::adopt(new TKDecoration("d", makeGridPoint(1, 1), key, kObjectTypeDecoration));
  };
  auto expectOwnRows = [&](const char* when) {
    // The second round asks for each key again after all the others have been looked up, so an
    // answer remembered for one key must not be given out for another.
    for (int round = 0; round < 2; ++round) {
      for (const char* key : keys) {
        KWRef<TKDecoration> model = modelOf(key);
        VGObject* row = VGObject::getObjectForKey(key);
        EXPECT_EQ(model->getVGObject(), row) << key << " " << when;
        auto* product = dynamic_cast<TKVGGridProduct*>(row);
        // A key with no row, or with a row that is no grid product, makes the cast give null, and
        // the model is then expected to take up 1 x 1.
        const GridSize size = product ? makeGridSize(product->getWidth(), product->getHeight()) : makeGridSize(1, 1);
        EXPECT_TRUE(model->getSize() == size) << key << " " << when;
      }
    }
  };
  expectOwnRows("as read");
  // Two models span the reload: this one finds its row before the catalogue is freed, the next one
  // asks while there is none. The first must not use its old row afterwards, and the second must
  // not remember its failed lookup as final.
  KWRef<TKDecoration> early = modelOf(kDecoration3x3);
  ASSERT_NE(early->getVGObject(), nullptr);
  VGObject::freeAccessMap();
  KWRef<TKDecoration> before = modelOf(kDecoration3x3);
  EXPECT_EQ(before->getVGObject(), nullptr) << "no catalogue yet";
  EXPECT_EQ(before->getSize().width, 1);
  writeAndReadStore();
  expectOwnRows("read again");
  EXPECT_EQ(before->getVGObject(), VGObject::getObjectForKey(kDecoration3x3)) << "filed after its first lookup";
  EXPECT_EQ(early->getSize().width, 3) << "looked up in the freed catalogue";
}

TEST_F(DecorationTest, AFenceJoinsTheFencesOfItsItemOnItsFarSides) {
  // The fence starts with the NextY picture so that the change to Alone proves adjustFence chose
  // it.
  TKUIDecoration* self = fence(kFenceA, makeGridPoint(10, 10), kFenceTextureNextY);
  self->adjustFence(makeGridPoint(10, 10), false, true, false);
  EXPECT_EQ(picture(self), kFenceTextureAlone) << "a single fence";

  // From (10, 10) the far sides are (11, 10) and (10, 11), the near sides (9, 10) and (10, 9). The
  // far cell gets a fence of another item and the near cells get the same item, so neither kind
  // may cause a join.
  fence(kFenceB, makeGridPoint(10, 11));
  fence(kFenceA, makeGridPoint(9, 10));
  fence(kFenceA, makeGridPoint(10, 9));
  self->adjustFence(makeGridPoint(10, 10), false, true, false);
  EXPECT_EQ(picture(self), kFenceTextureAlone) << "other items and the near sides do not count";

  fence(kFenceA, makeGridPoint(11, 10));
  self->adjustFence(makeGridPoint(10, 10), false, true, false);
  EXPECT_EQ(picture(self), kFenceTextureNextX);
  // Empties the cell of the other item's fence in the grid before a matching one takes it. With
  // (11, 10) already filled, both far sides then match.
  grid->updateObjectAreaGrid(nullptr, makeGridPoint(10, 11), makeGridSize(1, 1), layer);
  fence(kFenceA, makeGridPoint(10, 11));
  self->adjustFence(makeGridPoint(10, 10), false, true, false);
  EXPECT_EQ(picture(self), kFenceTextureBoth);

  KWRef<KWMap> change = KWRef<KWMap>::adopt(self->getDecoration()->getMapR());
  EXPECT_EQ(change->getIntValueForKey("fence_type", -1), kFenceTextureBoth);
}

TEST_F(DecorationTest, PlacingAFenceRetexturesItsNearNeighboursAndRecordsThemOnConfirm) {
  TKUIDecoration* west = fence(kFenceA, makeGridPoint(9, 10));
  TKUIDecoration* south = fence(kFenceA, makeGridPoint(10, 9));
  TKUIDecoration* east = fence(kFenceA, makeGridPoint(11, 10), kFenceTextureAlone);
  TKUIDecoration* moving = fence(kFenceA, makeGridPoint(20, 20));
  // adjustFenceForModelPoint is given only a cell, so the controller has to know beforehand which
  // fence is being dragged.
  controller->setMovingObject(moving);
  moving->setCurrentLocation(makeGridPoint(20, 20));

  // Dragged over (10, 10): the pictures join live, nothing is recorded.
  controller->adjustFenceForModelPoint(makeGridPoint(10, 10), false);
  // With the dragged fence at (10, 10), west at (9, 10) sees it on its +x side and south at (10,
  // 9) on its +y side. The dragged fence itself has east at (11, 10) and nothing at (10, 11),
  // hence NextX.
  EXPECT_EQ(picture(west), kFenceTextureNextX);
  EXPECT_EQ(picture(south), kFenceTextureNextY);
  EXPECT_EQ(picture(moving), kFenceTextureNextX);
  EXPECT_EQ(picture(east), kFenceTextureAlone) << "the +x neighbour does not depend on this cell";
  EXPECT_FALSE(TKDeltaManager::sharedDeltaManager()->isDeltaAvailable());

  // The same cell with true as the second argument confirms the place, and now the neighbours
  // whose pictures changed become pending changes.
  controller->adjustFenceForModelPoint(makeGridPoint(10, 10), true);
  EXPECT_TRUE(recorded(west));
  EXPECT_TRUE(recorded(south));
  EXPECT_FALSE(recorded(east));
  controller->setMovingObject(nullptr);
}

TEST_F(DecorationTest, RemovingAFenceRetexturesOnlyItsNearNeighbours) {
  TKUIDecoration* centre = fence(kFenceA, makeGridPoint(10, 10));
  // West and south start with the pictures they would have when joined to the centre, so removal
  // has something to undo.
  TKUIDecoration* west = fence(kFenceA, makeGridPoint(9, 10), kFenceTextureNextX);
  TKUIDecoration* south = fence(kFenceA, makeGridPoint(10, 9), kFenceTextureNextY);
  TKUIDecoration* east = fence(kFenceA, makeGridPoint(11, 10));
  TKUIDecoration* north = fence(kFenceA, makeGridPoint(10, 11));
  centre->adjustFence(makeGridPoint(10, 10), false, true, false);
  ASSERT_EQ(picture(centre), kFenceTextureBoth);
  const int eastBefore = picture(east);
  const int northBefore = picture(north);

  // West and south lose their only far neighbour and fall back to Alone. East and north look away
  // from the emptied cell, so they must keep their pictures and stay out of the pending changes.
  centre->removeSelfFromGrid(kRemoveOperationFromFarm);
  // The sprite can still be asked after its removal because held keeps a reference to it.
  EXPECT_TRUE(centre->getIsDeleted());
  EXPECT_EQ(picture(west), kFenceTextureAlone);
  EXPECT_EQ(picture(south), kFenceTextureAlone);
  EXPECT_TRUE(recorded(west));
  EXPECT_TRUE(recorded(south));
  EXPECT_EQ(picture(east), eastBefore);
  EXPECT_EQ(picture(north), northBefore);
  EXPECT_FALSE(recorded(east));
  EXPECT_FALSE(recorded(north));
  // Removals are kept in a map apart from the changes that recorded() searches. The centre's own
  // id must be the single entry there.
  auto* removals =
      dynamic_cast<KWArray*>(TKDeltaManager::sharedDeltaManager()->getDeleteDelatMap()->getValueForKey("decorations"));
  ASSERT_NE(removals, nullptr);
  ASSERT_EQ(removals->count(), 1);
  EXPECT_EQ(static_cast<KWMap*>(removals->getValueAtIndex(0))->getStringValueForKey("cid", ""), "f10_10");
}

TEST_F(DecorationTest, AStillDecorationOnlyBubblesAndCountsAsNoFence) {
  KWRef<TKDecoration> model =
      KWRef<TKDecoration>::adopt(new TKDecoration("d1", makeGridPoint(5, 5), kDecoration2x2, kObjectTypeDecoration));
  auto sprite = engine::RefPtr<TKUIDecoration>::adopt(new TKUIDecoration(model.get(), engine::Point(0, 0)));
  farmLayer->addChild(sprite.get());
  EXPECT_FALSE(sprite->isFence());
  EXPECT_EQ(sprite->getAnimationNode(), nullptr);
  // For a decoration that is no fence the call must leave no pending change, even with all three
  // flags set.
  sprite->adjustFence(makeGridPoint(5, 5), true, true, true);
  EXPECT_FALSE(TKDeltaManager::sharedDeltaManager()->isDeltaAvailable());
  sprite->applyBubbleEffect();
  // The click comes while the first bubble has only just begun. The scale must still end at
  // exactly 1 after 0.25 seconds in all, so overlapping bubbles may not add up or leave the sprite
  // enlarged.
  EXPECT_TRUE(sprite->handelClickOnObject());
  app.advanceSeconds(0.05);
  EXPECT_GT(sprite->getScale(), 1.0f);
  app.advanceSeconds(0.2);
  EXPECT_FLOAT_EQ(sprite->getScale(), 1.0f);
}

TEST_F(DecorationTest, AnAnimatedDecorationBubblesAndReturnsToNormal) {
  const std::string folder = TKUtil::getResourceFolderPath(VGObject::getObjectForKey(kAnimatedDecoration), 2);
  std::filesystem::create_directories(folder);
  // The layout has to be on disk before the sprite is built, since the sprite is expected to have
  // its animation node straight after construction.
  testsupport::LayoutBuilder("Node").timeline("normal", 1.0f).timeline("bubble", 0.2f).write(folder, "decoration1.ccbi");
  KWRef<TKDecoration> model =
      KWRef<TKDecoration>::adopt(new TKDecoration("a", makeGridPoint(5, 5), kAnimatedDecoration, kObjectTypeDecoration));
  // Set before the sprite is made, which takes its mirroring from the model. The node hangs under
  // the image, so an x scale of -1 on the image flips the node too.
  model->setOrientation(kObjectOrientation1);
  auto sprite = engine::RefPtr<TKUIDecoration>::adopt(new TKUIDecoration(model.get(), engine::Point(0, 0)));
  farmLayer->addChild(sprite.get());

  ASSERT_TRUE(sprite->getIsImageAnimationNode());
  TKDecorationUI* node = sprite->getAnimationNode();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->getParent(), sprite->getImage());
  EXPECT_FLOAT_EQ(sprite->getImage()->getScaleX(), -1.0f) << "orientation 1 mirrors the node";
  engine::LayoutAnimationManager* manager = node->getAnimationManager();
  ASSERT_NE(manager, nullptr);

  EXPECT_TRUE(sprite->handelClickOnObject());
  EXPECT_STREQ(manager->getRunningSequenceName(), "bubble");
  // 0.3 seconds outlasts the 0.2 second bubble timeline, after which the normal one must be
  // running again.
  app.advanceSeconds(0.3);
  EXPECT_STREQ(manager->getRunningSequenceName(), "normal");
}

}  // namespace
}  // namespace farmobjects
