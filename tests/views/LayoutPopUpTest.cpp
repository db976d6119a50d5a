// A popup read from a layout claims every touch at its own priority while touches are enabled,
// and gives no selectors it does not name.
#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "ViewsFixture.h"
#include "platform/engine/TouchDispatcher.h"

namespace viewtests {
namespace {

// The least a concrete popup needs: a touch priority of -133, a way to remove itself, and refusals
// for menu selectors and members. The control selector is left to the base class, whose answer the
// second test checks.
class PlainLayoutPopUp : public TKLayoutPopUp {
 public:
  PlainLayoutPopUp() : TKLayoutPopUp(-133) {}
  static PlainLayoutPopUp* create() { return engine::createAutoreleased<PlainLayoutPopUp>(); }
  void removePopUp() override { removeFromParentAndCleanup(true); }
  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
  bool onAssignCCBMemberVariable(engine::Ref*, const char*, engine::Node*) override { return false; }
};

using LayoutPopUpTest = ViewsTest;

TEST_F(LayoutPopUpTest, ClaimsTouchesAtItsPriorityOnlyWhileEnabled) {
  TouchProbe* probe = addProbe();
  // Retained because create() leaves its reference to the pool, while the popup is still used
  // after steps of the app and after its removal from the scene.
  engine::RefPtr<PlainLayoutPopUp> popUp = engine::RefPtr<PlainLayoutPopUp>::retain(PlainLayoutPopUp::create());
  scene->addChild(popUp.get(), 10000);
  app.step();
  app.tap(engine::Point(480, 320));
  EXPECT_TRUE(probe->reached()) << "touches are off until the popup enables them";

  // The tap above reached the probe, so its counters must go back to zero or the next check would
  // see that old touch.
  probe->touches = probe->presses = 0;
  popUp->setTouchEnabled(true);
  EXPECT_EQ(app.director()->getTouchDispatcher()->getPriority(popUp.get()), -133);
  for (engine::Point at : {engine::Point(10, 10), engine::Point(950, 630)}) app.tap(at);
  EXPECT_FALSE(probe->reached());

  // Touches are still enabled at this point; leaving the scene alone must end the claim.
  popUp->removeFromParentAndCleanup(true);
  app.tap(engine::Point(10, 10));
  EXPECT_TRUE(probe->reached());
}

TEST_F(LayoutPopUpTest, NamesNoControlSelector) {
  PlainLayoutPopUp* popUp = PlainLayoutPopUp::create();
  EXPECT_EQ(popUp->onResolveCCBCCControlSelector(popUp, "anything:"), nullptr);
}

}  // namespace
}  // namespace viewtests
