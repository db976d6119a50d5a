// The layout-driven animation nodes: reading their documents, playing timelines, the crop's
// harvest end and the construction site's dust effect, on and off the stage.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/HeadlessApp.h"
#include "Classes/UI/PopUpFramework/TKCustomClassLoader.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "platform/engine/Scene.h"
#include "Classes/Farm/TKCropUI.h"
#include "Classes/UI/Operations/TKDecorationUI.h"
#include "Classes/Backend/Models/TKExpansionBorder.h"
#include "Classes/Farm/TKMakerCCB.h"
#include "Classes/Farm/TKObstacleUI.h"
#include "Classes/UI/UIAnimation/TKPreConstruction.h"
#include "Classes/Farm/TKTreeUI.h"
#include "Classes/Farm/TKUIPllowPatch.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

namespace {

// Runs layout-driven nodes on a headless stage. The base step registers the custom classes before
// any document is read and starts a scene, so a node can be attached and its timelines run. Tests
// read a node through its getInstance, hang it under the scene or under a parent on it, start a
// timeline by name and advance simulated time past its end. The outcome is then read from the
// animation manager's running sequence or from whether a tagged child is still on its parent.
// Detaching without cleanup is how the tests take a node off the stage while leaving its own
// children in place.
class LayoutNodesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TKCustomClassLoader::loadAllCCBCustomClasses();
    app.runScene();
  }
  testsupport::HeadlessApp app;
};

TEST_F(LayoutNodesTest, EachNodeIsReadFromItsDocumentWithItsTimelines) {
  struct Case {
    const char* file;
    // Each getInstance returns its own class, so the lambdas are wrapped to give one common base
    // pointer and one loop can serve all rows.
    std::function<TKLayoutAnimationNode*(const std::string&, const std::string&)> read;
    // Every name must exist in the document. The last one is also the timeline that gets played,
    // so the order within a row matters.
    std::vector<std::string> sequences;
  };
  const Case cases[] = {
      {"crop/1.ccbi", [](auto& f, auto& d) { return TKCropUI::getInstance(f, d); }, {"1", "2", "3", "4"}},
      {"tree/tree.ccbi", [](auto& f, auto& d) { return TKTreeUI::getInstance(f, d); },
       {"tree1", "tree2", "grown", "tap_tree1", "tap_tree2", "remove"}},
      {"decoration/decoration1.ccbi", [](auto& f, auto& d) { return TKDecorationUI::getInstance(f, d); },
       {"normal", "bubble"}},
      {"maker/1.ccbi", [](auto& f, auto& d) { return TKMakerCCB::getInstance(f, d); }, {"Idle", "Running", "Tap"}},
      {"obstacle/obstacle.ccbi", [](auto& f, auto& d) { return TKObstacleUI::getInstance(f, d); },
       {"normal", "tap_normal", "remove"}},
  };
  for (const Case& c : cases) {
    const std::string folder = std::string("FarmObjects/") + c.file;
    // Keeps everything up to and including the last slash: "FarmObjects/crop/1.ccbi" gives
    // "FarmObjects/crop/".
    const std::string dir = folder.substr(0, folder.rfind('/') + 1);
    // The extra reference keeps the node alive after it is removed from the scene at the end of
    // the round.
    engine::RefPtr<TKLayoutAnimationNode> node = engine::RefPtr<TKLayoutAnimationNode>::retain(c.read(folder, dir));
    ASSERT_TRUE(node) << c.file;
    // The document's root is the node itself.
    EXPECT_EQ(node->getUserObject(), node->getAnimationManager()) << c.file;
    engine::LayoutAnimationManager* manager = node->getAnimationManager();
    ASSERT_NE(manager, nullptr) << c.file;
    for (const std::string& s : c.sequences) EXPECT_TRUE(manager->hasSequence(s)) << c.file << " " << s;
    app.scene()->addChild(node.get());
    node->changeState(c.sequences.back());
    EXPECT_STREQ(manager->getRunningSequenceName(), c.sequences.back().c_str()) << c.file;
    // A name the document lacks has to be tolerated. Getting past this call is the whole check.
    node->changeState("no_such_timeline");
    node->removeFromParentAndCleanup(true);
  }
}

TEST_F(LayoutNodesTest, AMissingDocumentGivesAnEmptyNodeThatIgnoresStates) {
  engine::RefPtr<TKObstacleUI> node = engine::RefPtr<TKObstacleUI>::retain(TKObstacleUI::getInstance("none/obstacle.ccbi", "none/"));
  ASSERT_TRUE(node);
  EXPECT_EQ(node->getAnimationManager(), nullptr);
  app.scene()->addChild(node.get());
  // There is no manager to ask for a timeline here, so the node has to ignore the request by
  // itself.
  node->changeState("normal");
  app.advanceSeconds(0.1);
  EXPECT_EQ(node->getAnimationManager(), nullptr);
}

// A patch with a crop node on its picture, on the stage.
struct PatchWithCrop {
  explicit PatchWithCrop(engine::Node* stage) {
    auto* model = new TKExpansionBorder("patch", makeGridPoint(3, 4), "1_1_7");
    // adopt takes over the reference that new created, so the patch is not retained twice.
    patch = engine::RefPtr<TKUIPllowPatch>::adopt(new TKUIPllowPatch(model, engine::Point(100, 100)));
    // Drops the reference held since new; from here on this struct no longer keeps the model
    // alive.
    model->release();
    stage->addChild(patch.get());
    crop = TKCropUI::getInstance("FarmObjects/crop/1.ccbi", "FarmObjects/crop/");
    // cropOnPatch finds the crop by this tag, on the picture rather than on the patch itself.
    crop->setTag(TKUIPllowPatch::kCropNodeTag);
    patch->getImage()->addChild(crop);
  }
  engine::Node* cropOnPatch() const { return patch->getImage()->getChildByTag(TKUIPllowPatch::kCropNodeTag); }
  engine::RefPtr<TKUIPllowPatch> patch;
  // Borrowed from the picture. Once the harvest end has removed the crop this may dangle, so ask
  // cropOnPatch whether it is still there.
  TKCropUI* crop = nullptr;
};

TEST_F(LayoutNodesTest, OnlyTheEndOfTheHarvestEmptiesThePatch) {
  struct Case {
    const char* sequence;
    bool emptied;
  };
  // Both timelines get the same 1.2 seconds, so the difference in outcome comes from which one
  // ended and not from the time given.
  for (const Case& c : {Case{"3", false}, Case{"4", true}}) {
    PatchWithCrop farm(app.scene());
    farm.crop->changeState(c.sequence);
    app.advanceSeconds(1.2);
    EXPECT_EQ(farm.cropOnPatch() == nullptr, c.emptied) << c.sequence;
    farm.patch->removeFromParentAndCleanup(true);
  }
}

TEST_F(LayoutNodesTest, ACropTakenOffTheStageBeforeItsHarvestEndsIsNotCalledBack) {
  PatchWithCrop farm(app.scene());
  farm.crop->changeState("4");
  app.advanceSeconds(0.2);
  // Without cleanup the crop stays a child of the picture, so a late callback would still find
  // something to remove.
  farm.patch->removeFromParentAndCleanup(false);
  EXPECT_EQ(farm.crop->getAnimationManager()->getDelegate(), nullptr);
  // 0.2 and 1.0 seconds add up to the 1.2 that empties a patch left on the stage.
  app.advanceSeconds(1.0);
  EXPECT_EQ(farm.cropOnPatch(), farm.crop);
}

TEST_F(LayoutNodesTest, TheSiteIdlesWithHiddenIconsAndShowsThemForTheDust) {
  engine::RefPtr<TKPreConstruction> site = engine::RefPtr<TKPreConstruction>::retain(TKPreConstruction::getInstance());
  ASSERT_TRUE(site);
  ASSERT_NE(site->getAnimIcon(), nullptr);
  ASSERT_NE(site->getAnimIcon2(), nullptr);
  EXPECT_STREQ(site->getAnimationManager()->getRunningSequenceName(), "Idle");
  EXPECT_FALSE(site->getAnimIcon()->isVisible());
  EXPECT_FALSE(site->getAnimIcon2()->isVisible());
  site->playDustEffect();
  EXPECT_TRUE(site->getAnimIcon()->isVisible());
  EXPECT_TRUE(site->getAnimIcon2()->isVisible());
  EXPECT_STREQ(site->getAnimationManager()->getRunningSequenceName(), "FX");
}

TEST_F(LayoutNodesTest, TheSiteRemovesItselfAfterTheDustOnlyWhileOnTheStage) {
  for (bool stayOnStage : {true, false}) {
    auto maker = engine::RefPtr<engine::Node>::retain(engine::Node::create());
    app.scene()->addChild(maker.get());
    // Not retained: the maker owns the site, which may be destroyed when it removes itself. Later
    // steps therefore look it up by tag instead of using this pointer.
    TKPreConstruction* site = TKPreConstruction::getInstance();
    maker->addChild(site, 0, kPopUpTagConstructionSite);
    app.step();
    static_cast<TKPreConstruction*>(maker->getChildByTag(kPopUpTagConstructionSite))->playDustEffect();
    // Stops partway through the effect, so the second round leaves the stage before the dust has
    // ended.
    app.advanceSeconds(0.3);
    if (!stayOnStage) maker->removeFromParentAndCleanup(false);
    app.advanceSeconds(1.0);
    // On the stage the child must be gone, off the stage it must still be there, so "is gone" has
    // to equal stayOnStage in both rounds.
    EXPECT_EQ(maker->getChildByTag(kPopUpTagConstructionSite) == nullptr, stayOnStage) << stayOnStage;
    maker->removeFromParentAndCleanup(true);
  }
}

}  // namespace
