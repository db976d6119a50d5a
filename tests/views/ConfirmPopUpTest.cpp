// A confirm popup fits its menu and background, reads none from a document that gives none, and
// leaves its parent cleanly even when the parent held the last reference.
#include "Classes/Common/TKUtil.h"
#include "Classes/UI/Common/TKConfirmPopUp.h"
#include "ViewsFixture.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TouchDispatcher.h"

namespace viewtests {
namespace {

// Runs TKConfirmPopUp through a minimal subclass whose document callbacks bind nothing, so the
// menu and the background are either handed in by a test or null. One test fits hand-made parts,
// one reads a document that gives none, and one shows a popup in the scene and then removes it.
// The touch probe in the last test shows who gets a tap before and after the removal.
class PlainConfirmPopUp : public TKConfirmPopUp<PlainConfirmPopUp> {
 public:
  static constexpr int kTouchPriority = -137;

  PlainConfirmPopUp() : TKConfirmPopUp(kTouchPriority) {}
  static PlainConfirmPopUp* read(const char* file) {
    return readModal(file, &PlainConfirmPopUp::menu, &PlainConfirmPopUp::background);
  }
  void fit() { fitModal(menu.get(), background.get()); }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
  bool onAssignCCBMemberVariable(engine::Ref*, const char*, engine::Node*) override { return false; }

  engine::RefPtr<engine::Menu> menu;
  engine::RefPtr<engine::Sprite> background;
};

using ConfirmPopUpTest = ViewsTest;

TEST_F(ConfirmPopUpTest, TheMenuAnswersAtThePopUpsPriorityAndTheBackgroundIsFitted) {
  PlainConfirmPopUp* popUp = PlainConfirmPopUp::create();
  ASSERT_NE(popUp, nullptr);
  popUp->menu = engine::RefPtr<engine::Menu>::retain(engine::Menu::create());
  popUp->background = engine::RefPtr<engine::Sprite>::retain(engine::Sprite::create());
  // A plain node goes through the same exact fit, so the expected scales follow the current screen
  // factors and are not fixed numbers.
  engine::Node* reference = engine::Node::create();
  TKUtil::exactFitResolution(reference);

  popUp->fit();
  EXPECT_EQ(popUp->menu->getTouchPriority(), PlainConfirmPopUp::kTouchPriority);
  EXPECT_EQ(popUp->background->getScaleX(), reference->getScaleX());
  EXPECT_EQ(popUp->background->getScaleY(), reference->getScaleY());

  // A document may give neither.
  popUp->menu.reset();
  popUp->background.reset();
  // With both members null the fit has nothing to set and must simply return.
  popUp->fit();
}

TEST_F(ConfirmPopUpTest, ADocumentThatGivesNoneReadsAsNone) {
  EXPECT_EQ(PlainConfirmPopUp::read("NoSuchConfirmPopUp.ccbi"), nullptr);
}

TEST_F(ConfirmPopUpTest, RemovalLeavesTheParentWhenItHeldTheLastReference) {
  TouchProbe* probe = addProbe();
  PlainConfirmPopUp* popUp = PlainConfirmPopUp::create();
  scene->addChild(popUp, 10000);
  popUp->setTouchEnabled(true);
  app.step();
  // The weak pointer does not keep the popup alive, so it reads null once the scene's reference is
  // dropped inside removePopUp.
  engine::WeakPtr<PlainConfirmPopUp> watched = popUp;
  app.tap(engine::Point(480, 320));
  EXPECT_FALSE(probe->reached()) << "the popup claims every touch while it is up";

  popUp->removePopUp();
  EXPECT_EQ(watched.get(), nullptr);
  app.tap(engine::Point(480, 320));
  EXPECT_TRUE(probe->reached());
}

}  // namespace
}  // namespace viewtests
