// Table view (visible cells only, reuse, drag, touched cell, changes at an index), edit box
// (typing within the maximum length, return) and keyboard text field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/HeadlessApp.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/EditBoxDelegate.h"
#include "platform/engine/Keyboard.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TableView.h"
#include "platform/engine/TableViewCell.h"
#include "platform/engine/TableViewDataSource.h"
#include "platform/engine/TableViewDelegate.h"
#include "platform/engine/TextFieldDelegate.h"
#include "platform/engine/TextFieldTTF.h"

using engine::Point;
using engine::Size;
using testsupport::HeadlessApp;

namespace {

// Runs a table view, an edit box and a keyboard text field inside a HeadlessApp and checks what
// they show and what they report. Small delegate classes record the callbacks, and the tests steer
// the widgets with taps, drags and typed text, stepping or advancing the app where layout or
// animation needs time. In the table tests one Rows object is both data source and delegate, and
// its row count must be changed before the table is told of the change. The cell height defined
// here gives the positions and row numbers expected below.
constexpr float kCellHeight = 40;

// Supplies the rows and records what the table asks for and reports. The test changes the public
// fields directly to play a list that grows, shrinks or empties.
class Rows : public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  explicit Rows(unsigned count) : count_(count) {}
  bool hasFixedCellSize() override { return true; }
  Size cellSizeForTable(engine::TableView*) override { return Size(300, kCellHeight); }
  unsigned int numberOfCellsInTableView(engine::TableView*) override { return count_; }
  // Takes a used cell from the table when there is one and makes a new one only otherwise, so
  // made_ counts real creations while asked_ lists each request. The cell is returned without an
  // index, because the table assigns it.
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override {
    engine::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
      cell = engine::TableViewCell::create();
      ++made_;
    }
    asked_.push_back(idx);
    return cell;
  }
  void tableCellTouched(engine::TableView*, engine::TableViewCell* cell) override { touched_.push_back(cell->getIdx()); }
  void tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) override { lit_.push_back(cell->getIdx()); }
  void tableCellWillRecycle(engine::TableView*, engine::TableViewCell* cell) override {
    recycled_.push_back(cell->getIdx());
  }
  void scrollViewDidScroll(engine::ScrollView*) override { ++scrolls_; }
  void scrollViewDidZoom(engine::ScrollView*) override {}

  unsigned count_;
  int made_ = 0, scrolls_ = 0;
  std::vector<unsigned> asked_;
  std::vector<int> touched_, lit_, recycled_;
};

class TableViewTest : public ::testing::Test {
 protected:
  // A 300 x 200 table at (100, 100): five rows show at a time.
  engine::TableView* makeTable(engine::TableViewVerticalFillOrder order = engine::TableViewVerticalFillOrder::kTopDown) {
    // The fill order, delegate and data source are in place before reloadData lays out the cells,
    // and one step runs before a test looks at the result.
    engine::Scene* scene = app_.runScene();
    engine::TableView* table = engine::TableView::create(&rows_, Size(300, 200));
    table->setDelegate(&rows_);
    table->setVerticalFillOrder(order);
    table->setPosition(Point(100, 100));
    table->reloadData();
    scene->addChild(table);
    app_.step();
    return table;
  }
  static std::vector<int> shown(engine::TableView* table) {
    std::vector<int> idx;
    for (auto* c : table->cellsInUse()) idx.push_back(c->getIdx());
    // Sorted so that the comparisons depend only on which rows show, not on the order in which the
    // table keeps its cells.
    std::sort(idx.begin(), idx.end());
    return idx;
  }

  HeadlessApp app_;
  Rows rows_{100};
};

TEST_F(TableViewTest, ShowsOnlyTheVisibleCellsTopDown) {
  engine::TableView* table = makeTable();
  EXPECT_EQ(shown(table), (std::vector<int>{0, 1, 2, 3, 4}));
  // 100 rows of 40 make 4000, although only five cells exist for them on screen.
  EXPECT_EQ(table->getContainer()->getContentSize(), Size(300, 4000));
  // Cell 0 is at the top of the view.
  EXPECT_EQ(table->cellAtIndex(0)->getPositionY() + table->getContentOffset().y, 160);
}

TEST_F(TableViewTest, DragScrollsReusesCellsAndReportsNoTouch) {
  engine::TableView* table = makeTable();
  // The first layout has already made cells, so only those created during the drag are counted.
  int madeBefore = rows_.made_;
  app_.drag(Point(250, 150), Point(250, 350), 10);  // up by 200 points: rows 5 to 9 show
  EXPECT_TRUE(rows_.touched_.empty());
  EXPECT_TRUE(table->isTouchMoved());
  // The drag moves the content by 200, and 200 / 40 = 5 rows, so the window shifts from rows 0-4
  // to 5-9.
  EXPECT_EQ(shown(table), (std::vector<int>{5, 6, 7, 8, 9}));
  EXPECT_LE(rows_.made_ - madeBefore, 2);  // reused, not rebuilt
  // Shown and spare cells together stay near the five visible rows, however many rows have
  // scrolled past.
  EXPECT_LE(table->cellsInUse().size() + table->reusableCellCount(), 8u);
  EXPECT_FALSE(rows_.recycled_.empty());
  EXPECT_GT(rows_.scrolls_, 0);
  for (auto* c : table->cellsInUse()) EXPECT_GE(c->getIdx(), 0);
}

TEST_F(TableViewTest, TapReportsTheTouchedCell) {
  engine::TableView* table = makeTable();
  // The table's top edge is at 100 + 200 = 300. Row 2 lies between 300 - 80 = 220 and 300 - 120 =
  // 180, so its middle is at 200.
  app_.tap(Point(250, 100 + 200 - kCellHeight * 2.5f));  // the middle of row 2
  EXPECT_EQ(rows_.touched_, std::vector<int>{2});
  EXPECT_EQ(rows_.lit_, std::vector<int>{2});
  EXPECT_FALSE(table->isTouchMoved());
  // The table starts at x = 100, so x = 50 misses it and the count of touched cells must stay at
  // one.
  app_.tap(Point(50, 150));  // outside the table
  EXPECT_EQ(rows_.touched_.size(), 1u);
}

TEST_F(TableViewTest, BottomUpFillPutsCellZeroAtTheBottom) {
  engine::TableView* table = makeTable(engine::TableViewVerticalFillOrder::kBottomUp);
  EXPECT_EQ(shown(table), (std::vector<int>{0, 1, 2, 3, 4}));
  // With cell 0 at the bottom it covers 100 to 140, and the tap at 120 hits its middle.
  app_.tap(Point(250, 100 + kCellHeight / 2));
  EXPECT_EQ(rows_.touched_, std::vector<int>{0});
}

TEST_F(TableViewTest, OffsetsClampWithoutBounceAndAnimate) {
  engine::TableView* table = makeTable();
  // With bouncing off, an offset outside the range is cut back at once, so it can be checked
  // without running any frames.
  table->setBounceable(false);
  table->setContentOffset(Point(0, 100));
  EXPECT_EQ(table->getContentOffset(), Point(0, 0));  // the bottom of the content
  table->setContentOffset(Point(0, -10000));
  // A 200 high view over 4000 of content can move down to 200 - 4000 = -3800, which is where row 0
  // shows at the top.
  EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());
  table->setContentOffset(Point(0, -2000), true);
  EXPECT_TRUE(table->isAnimating());
  app_.advanceSeconds(0.3);
  EXPECT_FALSE(table->isAnimating());
  EXPECT_EQ(table->getContentOffset(), Point(0, -2000));
  // The height is measured from the bottom of the content: 3999 is still in row 0, which covers
  // 3960 to 4000, and 4001 is above every row.
  EXPECT_EQ(table->indexFromOffset(Point(10, 3999)), 0);
  EXPECT_EQ(table->indexFromOffset(Point(10, 4001)), -1);
}

TEST_F(TableViewTest, BounceGlidesBackAfterTheDrag) {
  engine::TableView* table = makeTable();
  app_.drag(Point(250, 150), Point(250, 100), 5);  // past the top
  // Bouncing is left on here, so the drag may pull the content past its limit; the time is for the
  // glide back.
  app_.advanceSeconds(0.3);
  EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());
}

TEST_F(TableViewTest, InsertRemoveAndUpdateAtAnIndex) {
  engine::TableView* table = makeTable();
  // Keeps hold of one cell object, to show that inserting and removing rows renumbers it: 2
  // becomes 3, then 2 again.
  engine::TableViewCell* third = table->cellAtIndex(2);
  // The source must already report the new count when the table is told of the insertion; the
  // content height checked below depends on it.
  rows_.count_ = 101;
  table->insertCellAtIndex(1);
  EXPECT_EQ(third->getIdx(), 3);
  EXPECT_EQ(shown(table), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(table->getContainer()->getContentSize().height, 101 * kCellHeight);

  rows_.count_ = 100;
  // Drops what earlier steps recycled, so the front entry is the row removed next.
  rows_.recycled_.clear();
  table->removeCellAtIndex(0);
  EXPECT_EQ(rows_.recycled_.front(), 0);
  EXPECT_EQ(third->getIdx(), 2);
  EXPECT_EQ(shown(table), (std::vector<int>{0, 1, 2, 3, 4}));

  rows_.asked_.clear();
  table->updateCellAtIndex(3);
  // Only row 3 is asked for again; the other visible cells are left as they are.
  EXPECT_EQ(rows_.asked_, std::vector<unsigned>{3});
}

TEST_F(TableViewTest, ReloadOfAnEmptyListShowsNothing) {
  engine::TableView* table = makeTable();
  rows_.count_ = 0;
  table->reloadData();
  EXPECT_TRUE(table->cellsInUse().empty());
  app_.tap(Point(250, 150));
  EXPECT_TRUE(rows_.touched_.empty());
}

TEST_F(TableViewTest, HorizontalTableLaysCellsFromTheLeft) {
  engine::Scene* scene = app_.runScene();
  engine::TableView* table = engine::TableView::create(&rows_, Size(300, 200));
  table->setDirection(engine::ScrollViewDirection::kHorizontal);
  table->setDelegate(&rows_);
  table->reloadData();  // cells 300 wide: one shows, two at a boundary
  scene->addChild(table);
  app_.step();
  EXPECT_EQ(shown(table), (std::vector<int>{0}));
  // Dragging 150 to the left makes the view cover 150 to 450 of the content, which touches cell 0
  // (0 to 300) and cell 1 (300 to 600).
  app_.drag(Point(250, 100), Point(100, 100), 5);
  EXPECT_EQ(table->getContentOffset().y, 0);
  EXPECT_LT(table->getContentOffset().x, 0);
  EXPECT_EQ(shown(table), (std::vector<int>{0, 1}));
}

// Writes every edit box callback into one list, so a test can check the order across different
// kinds of event.
class Typist : public engine::EditBoxDelegate {
 public:
  void editBoxEditingDidBegin(engine::EditBox*) override { events_.push_back("began"); }
  void editBoxEditingDidEnd(engine::EditBox*) override { events_.push_back("ended"); }
  void editBoxTextChanged(engine::EditBox*, const std::string& text) override { events_.push_back("text " + text); }
  void editBoxReturn(engine::EditBox*) override { events_.push_back("return"); }
  std::vector<std::string> events_;
};

class EditBoxTest : public ::testing::Test {
 protected:
  // Builds a box with a limit of five characters and puts it on the stage; the scene keeps it
  // alive, so the returned pointer is good until the box is removed.
  engine::EditBox* makeBox() {
    engine::Scene* scene = app_.runScene();
    engine::EditBox* box = engine::EditBox::create(Size(200, 50), engine::Scale9Sprite::create());
    box->setPosition(Point(480, 320));
    box->setMaxLength(5);
    box->setDelegate(&typist_);
    box->setTouchPriority(-132);
    box->setPlaceHolder("name");
    scene->addChild(box);
    app_.step();
    return box;
  }
  HeadlessApp app_;
  Typist typist_;
};

TEST_F(EditBoxTest, TakesTypedTextWithinItsMaxLengthAndReportsReturn) {
  engine::EditBox* box = makeBox();
  engine::Keyboard* keyboard = engine::Keyboard::getInstance();
  EXPECT_TRUE(box->getPlaceholderLabel()->isVisible());
  app_.tap(Point(480, 320));
  ASSERT_TRUE(box->isEditing());
  EXPECT_EQ(keyboard->attachedClient(), box);
  // Characters arrive one at a time and each accepted one is reported. The last three hit the
  // limit and leave no event in the list below.
  keyboard->typeEachCharacter("abcdefgh");
  EXPECT_STREQ(box->getText(), "Abcde");  // sentence caps by default; five characters at most
  EXPECT_FALSE(box->getPlaceholderLabel()->isVisible());
  keyboard->deleteBackward();
  EXPECT_STREQ(box->getText(), "Abcd");
  keyboard->pressReturn();
  EXPECT_FALSE(keyboard->isOpen());
  // Deleting is reported as a text change too, which is why Abcd appears twice, and the end of
  // editing comes before the return.
  EXPECT_EQ(typist_.events_, (std::vector<std::string>{"began", "text A", "text Ab", "text Abc", "text Abcd",
                                                       "text Abcde", "text Abcd", "ended", "return"}));
}

TEST_F(EditBoxTest, ModesFlagsAndDisabledBox) {
  engine::EditBox* box = makeBox();
  engine::Keyboard* keyboard = engine::Keyboard::getInstance();
  box->setInputMode(engine::EditBoxInputMode::kNumeric);
  box->setInputFlag(engine::EditBoxInputFlag::kPassword);
  box->openKeyboard();
  keyboard->type("1a2b3");
  EXPECT_STREQ(box->getText(), "123");
  // The flag changes only what the label shows: three stars for three digits, while getText still
  // gives the digits.
  EXPECT_EQ(box->getLabel()->text(), "***");
  keyboard->type("45678");  // a pasted chunk is cut at the limit too
  // The box holds 123 and has room for two more, so 4 and 5 go in and 678 is dropped.
  EXPECT_STREQ(box->getText(), "12345");
  keyboard->pressReturn();

  // Editing has already ended with the return above, so an open keyboard after this tap could only
  // come from the disabled box.
  box->setEnabled(false);
  app_.tap(Point(480, 320));
  EXPECT_FALSE(box->isEditing());
  EXPECT_FALSE(keyboard->isOpen());
}

TEST_F(EditBoxTest, LeavingTheStageClosesTheKeyboard) {
  engine::EditBox* box = makeBox();
  box->openKeyboard();
  // The scene's reference goes with this call, so the box is not used again and only the keyboard
  // is asked.
  box->removeFromParent();
  EXPECT_FALSE(engine::Keyboard::getInstance()->isOpen());
}

// Closes the form as soon as the text changes: the box goes with it.
class Closer : public engine::EditBoxDelegate {
 public:
  void editBoxTextChanged(engine::EditBox* box, const std::string&) override { box->removeFromParent(); }
  void editBoxReturn(engine::EditBox*) override { ++returns_; }
  int returns_ = 0;
};

TEST_F(EditBoxTest, ABoxRemovedByItsOwnTextChangeSurvivesTheRestOfTheChunk) {
  engine::EditBox* box = makeBox();
  Closer closer;
  box->setDelegate(&closer);
  box->openKeyboard();
  engine::Keyboard::getInstance()->type("ab\n");  // the change, then the return, in one chunk
  EXPECT_FALSE(engine::Keyboard::getInstance()->isOpen());
  // Runs one more frame after the box has left the stage, which must pass without any use of it.
  app_.step();
}

// Answers true to refuse an insertion. A newline closes the keyboard and is refused as well, so it
// never lands in the text.
class Composer : public engine::TextFieldDelegate {
 public:
  bool onTextFieldInsertText(engine::TextFieldTTF* field, const char* text, int) override {
    if (std::string(text) == "\n") {
      field->detachWithIME();
      return true;
    }
    // The field is asked before the text goes in, so this measures the old string: with hel (3)
    // the next l is accepted, with hell (4) the o is refused.
    return std::string(field->getString()).size() > 3;
  }
};

TEST(TextFieldTest, TakesTextUntilTheDelegateRefusesAndShowsThePlaceholder) {
  HeadlessApp app;
  Composer composer;
  engine::Scene* scene = app.runScene();
  engine::TextFieldTTF* field = engine::TextFieldTTF::textFieldWithPlaceHolder("say hi", Size(655, 165),
                                                                               engine::TextAlignment::kLeft, "Arial", 20);
  field->setDelegate(&composer);
  field->setColorSpaceHolder(engine::Color3B(255, 255, 255));
  field->setColor(engine::Color3B(0, 0, 0));
  scene->addChild(field);
  // While nothing has been typed text() gives the placeholder; getString is read below for what
  // was typed.
  EXPECT_EQ(field->text(), "say hi");
  ASSERT_TRUE(field->attachWithIME());
  engine::Keyboard::getInstance()->typeEachCharacter("hello");
  EXPECT_STREQ(field->getString(), "hell");  // refused once past three bytes
  // The colour is back to the one set for typed text, not the white given to the placeholder.
  EXPECT_EQ(field->getColor(), engine::Color3B(0, 0, 0));
  // Return reaches the delegate as a newline, which detaches the field; the typed text stays.
  engine::Keyboard::getInstance()->pressReturn();
  EXPECT_FALSE(field->isAttached());
  EXPECT_STREQ(field->getString(), "hell");
}

}  // namespace
