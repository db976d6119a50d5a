// A table popup holds the row whose icon the first finger presses and tells the popup once when
// it is let go: by the holding finger's lift only, or by any lift, as the popup asks; a cancelled
// touch tells its own hook, and a row gone from the table still ends the hold.
#include <string>
#include <vector>

#include "Classes/UI/PopUpFramework/TKLayoutCell.h"
#include "Classes/UI/PopUpFramework/TKTablePopUp.h"
#include "ViewsFixture.h"
#include "platform/engine/Node.h"
#include "platform/engine/TableView.h"

namespace viewtests {
namespace {

// The sizes fix the touch points used below. A row's icon is 100 wide, and the host covers 300 by
// 200 from its corner, so on the screen it runs from (100, 100) to (400, 300). A point such as
// (40, 40) is therefore outside the table.
constexpr float kRowWidth = 300;
constexpr float kRowHeight = 100;
// The table's host: two rows, its corner at (100, 100) on the screen.
const engine::Point kHostCorner(100, 100);

// A row whose icon is its left third.
class IconRow : public TKLayoutCell {
 public:
  static IconRow* create() { return engine::createAutoreleased<IconRow>(); }
  // The point is measured from the row's own left edge: icon() lies 40 in and is taken,
  // besideIcon() lies 250 in and is not. The edge at 100 itself no longer belongs to the icon.
  bool cellIconTouched(const engine::Point& point) override { return point.x >= 0 && point.x < kRowWidth / 3; }
  bool onAssignCCBMemberVariable(engine::Ref*, const char*, engine::Node*) override { return false; }
};

// Turns each hook into a text in events, so a test can compare the whole order of calls. The texts
// also say whether a row was held at that moment.
class IconTablePopUp : public TKTablePopUp {
 public:
  explicit IconTablePopUp(IconRelease release) : TKTablePopUp(-132, engine::Size(kRowWidth, kRowHeight), release) {}
  // The returned popup belongs to the pool, so open() retains it straight away.
  static IconTablePopUp* create(IconRelease release) {
    auto* popUp = new IconTablePopUp(release);
    popUp->init();
    popUp->autorelease();
    return popUp;
  }

  // Has to run before the popup takes touches, because touchOnTable passes on the host and
  // background made here. The host gets its size and place before the table is built in it.
  void lay() {
    background = engine::Node::create();
    host = engine::Node::create();
    host->setContentSize(engine::Size(kRowWidth, 2 * kRowHeight));
    host->setPosition(kHostCorner);
    addChild(background);
    addChild(host);
    makeTableView(host, -125);
  }
  void dropTable() { dropTableView(); }
  // Null while nothing is held, and also once the held row has gone from the table.
  engine::TableViewCell* heldRow() const { return touchedCellAs<engine::TableViewCell>(); }

  unsigned int numberOfCellsInTableView(engine::TableView*) override { return 2; }
  // Reuses a cell the table has given up before making a new one. The index doesn't matter, since
  // the rows are alike.
  engine::TableViewCell* createCellForIndex(engine::TableView* table, unsigned int) override {
    engine::TableViewCell* cell = table->dequeueCell();
    return cell ? cell : IconRow::create();
  }
  void removePopUp() override { removeFromParentAndCleanup(true); }
  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
  bool onAssignCCBMemberVariable(engine::Ref*, const char*, engine::Node*) override { return false; }

  std::vector<std::string> events;
  bool ownCancel = false;
  engine::Node* background = nullptr;
  engine::Node* host = nullptr;

 protected:
  bool touchOnTable(engine::Touch* touch) const override { return touchInTable(touch, host, background); }
  void iconPressed() override { events.push_back(heldRow() ? "pressed" : "pressed nothing"); }
  // Asks for the row inside the hook: the hold must still be there when the lift is told and may
  // be cleared only afterwards.
  void iconLifted() override { events.push_back(heldRow() ? "lifted" : "lifted without row"); }
  void iconCancelled() override {
    // The base's version treats a cancel as a lift, so iconLifted is what gets recorded.
    if (!ownCancel) return TKTablePopUp::iconCancelled();
    events.push_back("cancelled");
  }
};

using Events = std::vector<std::string>;

class TablePopUpTest : public ViewsTest {
 protected:
  // Lays the table, enters the scene, enables touches and then runs one frame, so that all is in
  // place before the first press.
  IconTablePopUp* open(TKTablePopUp::IconRelease release) {
    popUp = engine::RefPtr<IconTablePopUp>::retain(IconTablePopUp::create(release));
    popUp->lay();
    scene->addChild(popUp.get(), 10000);
    popUp->setTouchEnabled(true);
    app.step();
    return popUp.get();
  }

  // The first row's icon and the same row beside its icon.
  static engine::Point icon() { return engine::Point(kHostCorner.x + 40, kHostCorner.y + 1.5f * kRowHeight); }
  // One and a half rows above the host's corner is y = 250, the middle of the upper row, which is
  // the first one.
  static engine::Point besideIcon() { return engine::Point(kHostCorner.x + 250, kHostCorner.y + 1.5f * kRowHeight); }

  engine::RefPtr<IconTablePopUp> popUp;
};

TEST_F(TablePopUpTest, OnlyTheFirstFingerHoldsAndTheLiftThatLetsGoIsThePopUpsChoice) {
  struct Case {
    TKTablePopUp::IconRelease release;
    Events afterSecondLift;
  };
  const Case cases[] = {
      {TKTablePopUp::IconRelease::kHoldingFinger, {"pressed"}},
      {TKTablePopUp::IconRelease::kAnyFinger, {"pressed", "lifted"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.release));
    IconTablePopUp* shown = open(c.release);
    // The first finger takes the hold. The second finger's press and lift come in between, and
    // that lift is where the two modes differ: kAnyFinger ends the hold there, kHoldingFinger
    // ignores it.
    app.press(icon(), 1);
    EXPECT_EQ(shown->events, Events{"pressed"});
    EXPECT_NE(shown->heldRow(), nullptr);
    app.press(icon(), 2);  // counted, holds nothing
    EXPECT_EQ(shown->getTouchCount(), 2);
    EXPECT_EQ(shown->events, Events{"pressed"});
    app.release(icon(), 2);
    EXPECT_EQ(shown->events, c.afterSecondLift);
    // With kHoldingFinger this lift ends the hold; with kAnyFinger the hold is already over and
    // nothing more may be told. Both end with the same two events.
    app.release(icon(), 1);
    EXPECT_EQ(shown->events, (Events{"pressed", "lifted"})) << "one lift is told once";
    EXPECT_EQ(shown->heldRow(), nullptr);
    EXPECT_EQ(shown->getTouchCount(), 0);
    // Takes this popup away, so that the next case's popup is the only one receiving touches.
    shown->removeFromParentAndCleanup(true);
  }
}

TEST_F(TablePopUpTest, APressBesideTheIconsOrOutsideTheTableHoldsNothing) {
  // Any lift can end a hold in this mode, so a hold taken by mistake would show up in events.
  IconTablePopUp* shown = open(TKTablePopUp::IconRelease::kAnyFinger);
  for (engine::Point at : {besideIcon(), engine::Point(40, 40)}) {
    app.tap(at);
    EXPECT_EQ(shown->heldRow(), nullptr);
  }
  app.release(icon());  // a stray lift neither tells nor counts below zero
  EXPECT_TRUE(shown->events.empty());
  EXPECT_EQ(shown->getTouchCount(), 0);
}

TEST_F(TablePopUpTest, ACancelledTouchLetsGoAsALiftUnlessThePopUpSaysOtherwise) {
  IconTablePopUp* shown = open(TKTablePopUp::IconRelease::kHoldingFinger);
  app.press(icon());
  app.cancel(icon());
  EXPECT_EQ(shown->events, (Events{"pressed", "lifted"}));

  shown->events.clear();
  // From here a cancel records its own event and no lift. The held row and the touch count are
  // still cleared, so that clean-up doesn't depend on what the hook does.
  shown->ownCancel = true;
  app.press(icon());
  app.cancel(icon());
  EXPECT_EQ(shown->events, (Events{"pressed", "cancelled"}));
  EXPECT_EQ(shown->heldRow(), nullptr);
  EXPECT_EQ(shown->getTouchCount(), 0);
}

TEST_F(TablePopUpTest, ARowGoneFromTheTableStillEndsTheHold) {
  IconTablePopUp* shown = open(TKTablePopUp::IconRelease::kHoldingFinger);
  app.press(icon());
  // Removes the table while the finger is down, and the frame after it gives the row time to go.
  shown->dropTable();
  app.step();
  // The lift is still told once although heldRow() is null by now, so a popup's iconLifted has to
  // cope with having no row.
  app.release(icon());
  EXPECT_EQ(shown->events, (Events{"pressed", "lifted without row"}));
  app.tap(icon());
  EXPECT_EQ(shown->events.size(), 2u) << "without a table nothing is held";
}

}  // namespace
}  // namespace viewtests
