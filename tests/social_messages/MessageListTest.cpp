// The old page-based message list: page maps into models, the messages file, the scene's table of
// page 0 and its sliding out, a row's detail view (one at a time) and its reply field, whose
// reply no server takes.
#include <gtest/gtest.h>

#include <string>

#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/MessageUI/TKMessageCell.h"
#include "Classes/UI/MessageUI/TKMessageController.h"
#include "Classes/UI/MessageUI/TKMessageDetailUI.h"
#include "Classes/UI/MessageUI/TKMessageModel.h"
#include "Classes/UI/MessageUI/TKMessageScene.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "platform/engine/Director.h"
#include "platform/engine/Keyboard.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TableView.h"
#include "platform/engine/TextFieldTTF.h"
#include "platform/engine/Touch.h"
#include "platform/os/os.h"
#include "tests/posting/PostingFixture.h"

namespace {

// Follows a message page from its JSON text to the view where a player replies. load() parses a
// page and gives it to the message controller, which keeps one list of models for each page
// number; the cells and the detail view are filled from those models. Loading does not touch a
// scene already made: its next and previous buttons make it read page 0 again. The rule of one
// detail view at a time is static state that outlasts a test, so TearDown closes a view still on
// the main scene before the base fixture goes down.
class MessageListTest : public postingtests::PostingTest {
 protected:
  static TKMessageController* messages() { return TKGameState::sharedGameState()->getMessageController(); }
  static void load(const std::string& json) {
    KWRef<KWMap> page = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(json));
    // An ASSERT in a helper leaves only the helper, so the test itself would go on after bad JSON.
    ASSERT_TRUE(page) << json;
    // The page map is released when load() returns, yet the tests read the models later, so these
    // can't depend on this reference to it.
    messages()->loadFromServer(page.get());
  }
  static TKMessageModel* at(int page, int index) {
    KWArray* list = messages()->getMessages(page);
    // A page never loaded and an index past the end both give null, which lets the tests assert on
    // the model alone.
    return list && index < list->count() ? dynamic_cast<TKMessageModel*>(list->getValueAtIndex(index)) : nullptr;
  }
  static std::string text(const engine::LabelTTF* label) { return label->getString(); }
  // The detail view on the farm scene, or none.
  TKMessageDetailUI* openDetail() const {
    // Only the main scene is searched. A detail view that was created but never added there is not
    // found.
    return app.find<TKMessageDetailUI>(TKMainController::getMainController()->getMainScene());
  }
  static engine::Keyboard* keyboard() { return engine::Keyboard::getInstance(); }
  void TearDown() override {
    // A view left open would keep canShowMessageDetail() false and stop the next test from opening
    // its own.
    if (TKMessageDetailUI* detail = openDetail()) detail->closeButtonPressed(nullptr);
    PostingTest::TearDown();
  }
};

TEST_F(MessageListTest, PageMapsBecomeModelsUnderTheirPageNumber) {
  load(R"({"page_number": 2, "messages": [{"message_text": "hello", "from_name": "Ann", "to_name": "Bob",
          "sndr_usr_id": 11, "rcvr_usr_id": 12, "time": 1700000000123}, {"message_text": "bye"}]})");
  ASSERT_NE(messages()->getMessages(2), nullptr);
  EXPECT_EQ(messages()->getMessages(2)->count(), 2);
  TKMessageModel* full = at(2, 0);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->getMessageText(), "hello");
  EXPECT_EQ(full->getFromName(), "Ann");
  EXPECT_EQ(full->getToName(), "Bob");
  EXPECT_EQ(full->getSenderUserId(), 11);
  EXPECT_EQ(full->getReceiverUserId(), 12);
  // The value is far above the 32-bit range (about 2.1 billion), so it also shows that the time is
  // kept in a wider type.
  EXPECT_EQ(full->getTime(), 1700000000123);
  TKMessageModel* bare = at(2, 1);
  ASSERT_NE(bare, nullptr);
  // Missing keys get defaults: empty text for the names, and -1 for the ids and the time.
  EXPECT_EQ(bare->getFromName(), "");
  EXPECT_EQ(bare->getToName(), "");
  EXPECT_EQ(bare->getSenderUserId(), -1);
  EXPECT_EQ(bare->getReceiverUserId(), -1);
  EXPECT_EQ(bare->getTime(), -1);

  // Without a page number the page is 0; without messages it is an empty page; a page replaces.
  EXPECT_EQ(messages()->getMessages(0), nullptr);
  load(R"({"messages": [{"message_text": "first"}]})");
  ASSERT_NE(at(0, 0), nullptr);
  EXPECT_EQ(at(0, 0)->getMessageText(), "first");
  // Page 2 held two messages before. Loading it again without any leaves 0, so pages are replaced
  // and not merged.
  load(R"({"page_number": 2})");
  ASSERT_NE(messages()->getMessages(2), nullptr);
  EXPECT_EQ(messages()->getMessages(2)->count(), 0);
  // A value of the wrong type under "messages" counts as no messages; the page is still created.
  load(R"({"page_number": 3, "messages": "none"})");
  ASSERT_NE(messages()->getMessages(3), nullptr);
  EXPECT_EQ(messages()->getMessages(3)->count(), 0);
  // A null page is accepted and creates no page 1.
  messages()->loadFromServer(nullptr);
  EXPECT_EQ(messages()->getMessages(1), nullptr);

  // An entry that is no map is logged and skipped; the entries around it are read.
  os::testing::clearLog();
  load(R"({"page_number": 4, "messages": [{"message_text": "a"}, 7, {"message_text": "b"}]})");
  ASSERT_EQ(messages()->getMessages(4)->count(), 2);
  // The list closes the gap: "b" is entry 2 of the page but model 1. The log line counts by the
  // page, where the 7 is entry 1.
  EXPECT_EQ(at(4, 1)->getMessageText(), "b");
  EXPECT_TRUE(os::testing::logContains("message 1 of the page is no map; skipped"));
}

TEST_F(MessageListTest, TheMessagesFileIsReadFromTheDocumentsFolder) {
  // With no file written yet the result is an empty string and not an error.
  EXPECT_EQ(TKMessageController::getMessages(), "");
  ASSERT_TRUE(KWFileUtil::writeStringToFile(R"({"messages": []})",
                                            KWFileUtil::getDocumentDirectoryPath() + "messages.json"));
  // The file's text comes back as it was written, not parsed into pages.
  EXPECT_EQ(TKMessageController::getMessages(), R"({"messages": []})");
  EXPECT_EQ(TKMessageScene::getMessages(), R"({"messages": []})");
}

TEST_F(MessageListTest, TheSceneListsPageZeroAndDropsTheTableWhenItEmpties) {
  // The reference keeps the scene alive through the test, as it is never added to a parent here.
  engine::RefPtr<TKMessageScene> scene = engine::RefPtr<TKMessageScene>::retain(TKMessageScene::getInstance());
  ASSERT_TRUE(scene);
  EXPECT_EQ(app.readerComplaints(), "");
  for (engine::Node* member : std::initializer_list<engine::Node*>{
           scene->tableNode.get(), scene->controlMenuItem.get(), scene->nextButton.get(), scene->previousButton.get()})
    EXPECT_NE(member, nullptr);
  EXPECT_EQ(scene->getTable(), nullptr) << "a page never loaded lists nothing";

  load(R"({"messages": [{"message_text": "one", "from_name": "Ann"}, {"message_text": "two", "from_name": "Cy"}]})");
  // The table appears with the button press, not with the load. Despite its name the button lists
  // page 0 and moves to no other page.
  scene->nextButtonClicked(nullptr);
  EXPECT_TRUE(app.logContains("Display next page messages ..."));
  ASSERT_NE(scene->getTable(), nullptr);
  engine::TableView* table = scene->getTable();
  EXPECT_EQ(table->getParent(), scene->tableNode.get());
  EXPECT_EQ(table->getTouchPriority(), -130);
  EXPECT_EQ(scene->numberOfCellsInTableView(table), 2u);
  EXPECT_EQ(scene->cellSizeForTable(table), engine::Size(300, 165));
  // The control menu lies one level above the table's node, so rows don't cover the buttons.
  EXPECT_EQ(scene->tableNode->getZOrder(), 1);
  EXPECT_EQ(scene->controlMenuItem->getZOrder(), 2);
  // Rows follow the order of the page: cell 1 shows its second message, "two" from Cy.
  auto* cell = dynamic_cast<TKMessageCell*>(scene->tableCellAtIndex(table, 1));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(text(cell->fromName.get()), "Cy");
  EXPECT_EQ(text(cell->message_detail.get()), "two");
  EXPECT_EQ(cell->fromName->getFontName(), "Arial Rounded MT Bold.ttf");
  EXPECT_EQ(cell->message_detail->getFontName(), "Arial Rounded MT Bold.ttf");

  // A new page 0 reloads the same table; an empty one takes it away.
  load(R"({"messages": [{"message_text": "three"}]})");
  scene->previousButtonClicked(nullptr);
  EXPECT_TRUE(app.logContains("Display previous page messages..."));
  // Comparing the pointers shows that the table was reloaded in place; the rows go from 2 to 1
  // without a new table.
  EXPECT_EQ(scene->getTable(), table);
  EXPECT_EQ(scene->numberOfCellsInTableView(table), 1u);
  load(R"({"messages": []})");
  scene->previousButtonClicked(nullptr);
  // At 0 rows the table is dropped altogether, and the node that held it must be left without
  // children.
  EXPECT_EQ(scene->getTable(), nullptr);
  EXPECT_EQ(scene->tableNode->getChildrenCount(), 0u);
}

TEST_F(MessageListTest, TouchesBeginOnlyOverTheTable) {
  engine::RefPtr<TKMessageScene> scene = engine::RefPtr<TKMessageScene>::retain(TKMessageScene::getInstance());
  ASSERT_TRUE(scene);
  // The points are worked out from the node's own box, so the cases still hold if the layout moves
  // it.
  const engine::Rect box = scene->tableNode->getBoundingBox();
  // Each point lies 5 units off an edge: inside the lower left and upper right corners, then
  // outside to the left and above the top.
  const struct {
    float x;
    float y;
    bool begins;
  } cases[] = {{box.origin.x + 5, box.origin.y + 5, true},
               {box.origin.x + box.size.width - 5, box.origin.y + box.size.height - 5, true},
               {box.origin.x - 5, box.origin.y + 5, false},
               {box.origin.x + 5, box.origin.y + box.size.height + 5, false}};
  const float height = app.director()->getWinSize().height;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    engine::RefPtr<engine::Touch> touch = engine::RefPtr<engine::Touch>::adopt(new engine::Touch());
    // The y is turned over because the box counts from the bottom. On a window 640 high, a point
    // at y 100 is passed as 540.
    touch->setTouchInfo(1, c.x, height - c.y);  // view points run top down
    EXPECT_EQ(scene->ccTouchBegan(touch.get(), nullptr), c.begins);
  }
}

TEST_F(MessageListTest, SlidingOutRemovesTheSceneOnlyWhenAsked) {
  // Both passes run the same steps and differ only in the flag, so the scene's removal can come
  // from nothing else.
  for (bool removeAfter : {false, true}) {
    SCOPED_TRACE(removeAfter);
    engine::RefPtr<TKMessageScene> scene = engine::RefPtr<TKMessageScene>::retain(TKMessageScene::getInstance());
    ASSERT_TRUE(scene);
    controller->getMainScene()->addChild(scene.get());
    scene->showMessagePanel(true, false);
    // Half a second is enough for the slide to finish; the position is checked at rest.
    app.advanceSeconds(0.5);
    EXPECT_EQ(scene->getPosition(), engine::Point(0, 0));
    scene->showMessagePanel(false, removeAfter);
    app.advanceSeconds(0.5);
    // One check serves both passes: the parent is gone exactly when removal was asked for.
    EXPECT_EQ(scene->getParent() == nullptr, removeAfter);
    // After the first pass the scene is still on the main scene and would otherwise stay there
    // during the second.
    scene->removeFromParentAndCleanup(true);
  }
}

TEST_F(MessageListTest, ARowOpensOneDetailViewAtATime) {
  load(R"({"messages": [{"message_text": "see my cows", "from_name": "Ann"}, {"message_text": "x"}]})");
  // The cells are made without a table, since updateCell() and the click handlers need only the
  // model.
  engine::RefPtr<TKMessageCell> first = engine::RefPtr<TKMessageCell>::retain(TKMessageCell::getInstance());
  engine::RefPtr<TKMessageCell> second = engine::RefPtr<TKMessageCell>::retain(TKMessageCell::getInstance());
  ASSERT_TRUE(first && second);
  first->updateCell(at(0, 0));
  second->updateCell(at(0, 1));
  ASSERT_TRUE(TKMessageDetailUI::canShowMessageDetail());
  first->detailClicked(nullptr);
  TKMessageDetailUI* detail = openDetail();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getParent(), controller->getMainScene());
  // The high order draws the view over what the main scene holds at lower orders.
  EXPECT_EQ(detail->getZOrder(), 1000);
  EXPECT_EQ(text(detail->detailLabel.get()), "see my cows");
  EXPECT_EQ(text(detail->fromName.get()), "Ann");
  EXPECT_FALSE(TKMessageDetailUI::canShowMessageDetail());

  // While a view is open the click does nothing: there is still one view, and it shows the first
  // row's text and not "x".
  second->detailClicked(nullptr);
  EXPECT_EQ(app.findAll<TKMessageDetailUI>(controller->getMainScene()).size(), 1u);
  EXPECT_EQ(text(openDetail()->detailLabel.get()), "see my cows");
  second->replyClicked(nullptr);
  EXPECT_TRUE(app.logContains("Reply Button Clicked ... "));

  detail->closeButtonPressed(nullptr);
  // The closed view may be gone from memory by now, so from here on the test looks it up again and
  // leaves detail alone.
  EXPECT_EQ(openDetail(), nullptr);
  EXPECT_TRUE(app.logContains("Close button clicked ... "));
  second->detailClicked(nullptr);
  ASSERT_NE(openDetail(), nullptr);
  // The text of the second row shows that this is a new opening and that the click refused earlier
  // was not queued.
  EXPECT_EQ(text(openDetail()->detailLabel.get()), "x");
}

TEST_F(MessageListTest, ADetailViewGoneWithItsSceneLetsTheNextOneOpen) {
  {
    // This view is never added to a scene. That it exists is enough to keep others from opening.
    engine::RefPtr<TKMessageDetailUI> detail =
        engine::RefPtr<TKMessageDetailUI>::retain(TKMessageDetailUI::getInstance());
    ASSERT_TRUE(detail);
    EXPECT_FALSE(TKMessageDetailUI::canShowMessageDetail());
  }
  // getInstance() leaves a reference with the pool, so the end of the block does not destroy the
  // view. The step empties the pool, and only then is the way free.
  app.step();
  EXPECT_TRUE(TKMessageDetailUI::canShowMessageDetail());
}

TEST_F(MessageListTest, TheReplyFieldTakesNinetyNineBytesAndTheReplyStays) {
  load(R"({"messages": [{"message_text": "hi", "from_name": "Ann"}]})");
  engine::RefPtr<TKMessageCell> cell = engine::RefPtr<TKMessageCell>::retain(TKMessageCell::getInstance());
  cell->updateCell(at(0, 0));
  cell->detailClicked(nullptr);
  TKMessageDetailUI* detail = openDetail();
  ASSERT_NE(detail, nullptr);
  engine::TextFieldTTF* field = detail->getReplyField();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(std::string(field->getPlaceHolder()), "<Your Reply Goes Here ... >");
  EXPECT_EQ(field->getParent(), detail);
  EXPECT_EQ(field->getZOrder(), 10);
  EXPECT_EQ(field->getPosition(), engine::Point(465, 380));
  EXPECT_EQ(field->getDimensions(), engine::Size(750, 47));
  EXPECT_EQ(field->getFontSize(), 20);
  // The field was made when the view was filled for the first time. Filling it again must not
  // stack a second field over it or lose the text.
  detail->updateDetail(at(0, 0));
  EXPECT_EQ(detail->getReplyField(), field) << "made once";

  // Empty, the reply only logs.
  detail->replyButtonClicked(nullptr);
  EXPECT_TRUE(app.logContains("Reply Message must be provided.."));

  detail->replyTextFieldSelected(nullptr);
  ASSERT_TRUE(keyboard()->isOpen());
  EXPECT_NE(std::string(field->getPlaceHolder()), "") << "emptied a frame later";
  // The placeholder changes with the next frame, both when the field is entered and when it is
  // left, so each check after a change needs a step.
  app.step();
  EXPECT_EQ(std::string(field->getPlaceHolder()), "");
  // As in the composer, the length before the input decides: at 99 bytes one more letter goes in,
  // at 100 none does, and a paste at 90 is not cut, giving 110.
  const struct {
    const char* name;
    size_t before;
    std::string chunk;
    size_t after;
  } cases[] = {
      {"a letter at 99", 99, "x", 100},
      {"none at 100", 100, "x", 100},
      {"a paste at 90 goes in whole", 90, std::string(20, 'p'), 110},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The starting length is set without the keyboard, so the limit can't get in the way of
    // preparing a case.
    field->setString(std::string(c.before, 'a'));
    keyboard()->type(c.chunk);
    EXPECT_EQ(std::string(field->getString()).size(), c.after);
  }
  // The last case left 110 bytes, and at that length the field would refuse "thanks".
  field->setString("");
  keyboard()->type("thanks");
  keyboard()->pressReturn();
  EXPECT_FALSE(keyboard()->isOpen());
  EXPECT_EQ(std::string(field->getString()), "thanks") << "the return key types nothing";
  app.step();
  EXPECT_EQ(std::string(field->getPlaceHolder()), "<Your Reply Goes Here ... >");

  // No server takes the reply: the view stays with the text.
  detail->replyButtonClicked(nullptr);
  EXPECT_EQ(openDetail(), detail);
  EXPECT_EQ(std::string(field->getString()), "thanks");
  EXPECT_FALSE(TKMessageDetailUI::canShowMessageDetail());
  EXPECT_TRUE(app.logContains("reply to user Ann"));
}

}  // namespace
