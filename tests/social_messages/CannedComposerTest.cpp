// The canned message composer: its document and opening, the free-text button by relation, the
// tabs and their rows of two goods, picking a good, sending through the resend gate, the deferred
// results, closing and the way back to the social panel.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/Common/TKUtil.h"
#include "Classes/SocialMessages/TKCannedSocialMessageCell.h"
#include "Classes/SocialMessages/TKWriteCannedSocialMessagePopUp.h"
#include "Classes/SocialMessages/TKWriteCustomMessagePopUp.h"
#include "Classes/Storage/TKStorageItemModel.h"
#include "ComposerFixture.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace composertest {
namespace {

// Drives the composer the way a player would, but by calling its press handlers directly with a
// null sender. Each test opens a composer for a user stored in the game database, picks a good
// through a table cell, and lets the scripted network answer or fail. A result reaches the screen
// only after a further app.step(), so a test checks the state before that step and again after it.
// What happened is read from the composer's labels, the HUD's bubble, the recorded requests and
// the logged events. A popup counts as shown while the HUD is its parent, and the references in
// held keep it readable after its removal.
class CannedComposer : public ComposerTest {
 protected:
  // The composer for the linked user, shown as its callers show it.
  TKWriteCannedSocialMessagePopUp* open(const std::string& id, bool fromPanel = false) {
    // This reference ends when open returns, yet tests read getReceiver() later, so the composer
    // has to hold the model itself.
    KWRef<TKSocialModelTwo> receiver = linked(id);
    TKWriteCannedSocialMessagePopUp* popUp = TKWriteCannedSocialMessagePopUp::getInstance(
        receiver.get(), engine::TextureCache::getInstance()->addImage("Social_icon3.png"), fromPanel);
    // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded here
    // and null goes back to the caller, which asserts on it.
    EXPECT_NE(popUp, nullptr);
    if (!popUp) return nullptr;
    // Retained before it is shown, so that the manager's removal never drops the last reference
    // while a test still reads labels or the parent.
    held.push_back(engine::RefPtr<engine::Node>::retain(popUp));
    manager->addAndShowPopUp(popUp);
    return popUp;
  }
  // Asks the composer for the cell at each call and gives back a plain pointer, null if the cell
  // is of another type. A test that needs the cell for longer takes its own reference.
  static TKCannedSocialMessageCell* row(TKWriteCannedSocialMessagePopUp* popUp, unsigned index) {
    return dynamic_cast<TKCannedSocialMessageCell*>(popUp->tableCellAtIndex(popUp->getItemTable(), index));
  }
  static std::string text(engine::LabelTTF* label) { return label->getString(); }
  bool shown(engine::Node* popUp) const { return popUp->getParent() == hud; }
  // Picks the first barn good and sends; the send is in flight afterwards.
  void pickAndSend(TKWriteCannedSocialMessagePopUp* popUp) {
    // The pick has to come first: it writes the sentence into the message label, and that sentence
    // is what the send posts.
    row(popUp, 0)->leftItemPressed(nullptr);
    popUp->sendMessagePressed(nullptr);
  }

  // Every composer opened, so a removed one can still be read.
  std::vector<engine::RefPtr<engine::Node>> held;
};

TEST_F(CannedComposer, OpensWithTheBarnTabAndNoGoodPicked) {
  TKWriteCannedSocialMessagePopUp* popUp = open("f3");
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(app.readerComplaints(), "");
  for (engine::Node* member : std::initializer_list<engine::Node*>{
           popUp->sendMenu_.get(), popUp->closeMenu_.get(), popUp->tableNode_.get(), popUp->bgSprite_.get(),
           popUp->siloTabMenu_.get(), popUp->barnTabMenu_.get(), popUp->profilePicSp_.get(),
           popUp->popUpTitleLbl_.get(), popUp->selectedITemSp_.get(), popUp->msgStatusLabel.get(),
           popUp->banMenuItem_.get(), popUp->profileNameLbl_.get(), popUp->sendMenuItem_.get(),
           popUp->siloMenuItem_.get(), popUp->messageStringLbl_.get(), popUp->customMsgMenuItem.get(),
           popUp->customMsgButtonLabel.get()})
    EXPECT_NE(member, nullptr);
  EXPECT_EQ(text(popUp->popUpTitleLbl_.get()), "Write to a neighbour");
  EXPECT_GE(popUp->popUpTitleLbl_->getFontSize(), 30);
  EXPECT_LE(popUp->popUpTitleLbl_->getFontSize(), 40);
  EXPECT_EQ(text(popUp->profileNameLbl_.get()), "Ann");
  // The texture cache hands out one texture per file name, so comparing pointers proves that the
  // picture given to open is the one displayed.
  EXPECT_EQ(popUp->profilePicSp_->getTexture(), engine::TextureCache::getInstance()->addImage("Social_icon3.png"));
  EXPECT_EQ(text(popUp->messageStringLbl_.get()), "Pick a good");
  EXPECT_FALSE(popUp->sendMenuItem_->isEnabled());
  EXPECT_FALSE(popUp->selectedITemSp_->isVisible());
  EXPECT_EQ(popUp->getSelectedTab(), kGStorageTypeBarn);
  EXPECT_GT(popUp->barnTabMenu_->getZOrder(), popUp->siloTabMenu_->getZOrder());
  // Every menu takes touches before the popup's own handler swallows them, the send button's too.
  for (engine::Menu* menu : {popUp->closeMenu_.get(), popUp->barnTabMenu_.get(), popUp->siloTabMenu_.get(),
                             popUp->sendMenu_.get()})
    EXPECT_EQ(menu->getTouchPriority(), -133);
  EXPECT_EQ(popUp->getTouchPriority(), -133);
  ASSERT_NE(popUp->getItemTable(), nullptr);
  EXPECT_EQ(popUp->getItemTable()->getTouchPriority(), -135);
  EXPECT_EQ(popUp->getItemTable()->getParent(), popUp->tableNode_.get());
  EXPECT_EQ(row(popUp, 0)->mainMenu_->getTouchPriority(), -133);
  EXPECT_TRUE(popUp->getReceiver() != nullptr && popUp->getReceiver()->getUserId() == "f3");
}

TEST_F(CannedComposer, OnlyFriendsGetTheFreeTextButton) {
  // The id alone decides which row is loaded; relation only labels the trace. It must therefore be
  // kept in step with the fixture's row for that id.
  const struct {
    const char* id;
    int relation;
    bool freeText;
  } cases[] = {{"fb1", 1, true}, {"f3", 3, false}, {"f4", 4, false}, {"g7", 7, true}, {"g8", 8, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.relation);
    TKWriteCannedSocialMessagePopUp* popUp = open(c.id);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->customMsgMenuItem->isVisible(), c.freeText);
    EXPECT_EQ(popUp->customMsgButtonLabel->isVisible(), c.freeText);
    // The text is set for all relations, so hiding the button is a matter of visibility alone.
    EXPECT_EQ(text(popUp->customMsgButtonLabel.get()), "Own words");
    // Clears the stack so that the next relation's composer is not opened on top of this one.
    manager->removeAllPopUps();
  }
}

TEST_F(CannedComposer, GoodsFillRowsOfTwoAndAnUnheldGoodCanBePicked) {
  // Stored before the composer opens, so that the first row's left count reads 4 while the goods
  // without stock read 0.
  hold(barnGood(1), 4);
  TKWriteCannedSocialMessagePopUp* popUp = open("f3");
  ASSERT_NE(popUp, nullptr);
  // Five barn goods at two a row give 5 / 2 rounded up, which is 3 rows; the third has only a left
  // good.
  EXPECT_EQ(popUp->getRowCount(), 3);
  EXPECT_EQ(popUp->numberOfCellsInTableView(popUp->getItemTable()), 3u);
  EXPECT_EQ(popUp->cellSizeForTable(popUp->getItemTable()), engine::Size(345, 85));
  TKCannedSocialMessageCell* first = row(popUp, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getLeftItem()->getMetaId(), barnGood(1));
  EXPECT_EQ(first->getRightItem()->getMetaId(), barnGood(2));
  EXPECT_EQ(text(first->leftItemCountLbl_.get()), "4");
  EXPECT_EQ(text(first->rightItemCountLbl_.get()), "0");
  EXPECT_TRUE(first->rightMenuItem_->isVisible() && first->rightItemCountLbl_->isVisible());
  TKCannedSocialMessageCell* last = row(popUp, 2);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->getLeftItem()->getMetaId(), barnGood(5));
  EXPECT_EQ(last->getRightItem(), nullptr);
  EXPECT_FALSE(last->rightMenuItem_->isVisible());
  EXPECT_FALSE(last->rightItemCountLbl_->isVisible());

  // The right good of the first row is held 0 times.
  first = row(popUp, 0);
  first->rightItemPressed(nullptr);
  EXPECT_TRUE(popUp->sendMenuItem_->isEnabled());
  EXPECT_EQ(popUp->getSelectedItemKey(), barnGood(2));
  EXPECT_EQ(text(popUp->messageStringLbl_.get()), "Ann, I have good2 to spare!");
  EXPECT_TRUE(popUp->selectedITemSp_->isVisible());
}

TEST_F(CannedComposer, APressedGoodPulsesToHalfAndBack) {
  TKWriteCannedSocialMessagePopUp* popUp = open("f3");
  ASSERT_NE(popUp, nullptr);
  // The cell is put on the stage and taken off again below, so the test keeps its own reference
  // throughout.
  engine::RefPtr<TKCannedSocialMessageCell> cell = engine::RefPtr<TKCannedSocialMessageCell>::retain(row(popUp, 0));
  popUp->tableNode_->addChild(cell.get());  // on the stage, so its actions run
  engine::MenuItemImage* button = cell->leftMenuItem_.get();
  // The layout may give the button a scale other than 1, so the pulse is measured against this
  // value.
  const float rest = button->getScale();
  cell->leftItemPressed(nullptr);
  float smallest = rest;
  // The low point lasts only a moment, so the scale is sampled after each step and the smallest
  // kept. The 20 steps have to cover both the shrinking and the return.
  for (int frame = 0; frame < 20; ++frame) {
    app.step(1, 10);
    smallest = std::min(smallest, button->getScale());
  }
  // The tolerance is wider here than for the end value because a sample may fall just beside the
  // low point. With a rest scale of 1, anything from 0.49 to 0.51 passes.
  EXPECT_NEAR(smallest, rest * 0.5f, 0.01f);
  EXPECT_NEAR(button->getScale(), rest, 1e-4f);
  cell->removeFromParentAndCleanup(true);
}

TEST_F(CannedComposer, AGoodWithoutAThumbnailKeepsTheLaidOutPicture) {
  TKCannedSocialMessageCell* cell = TKCannedSocialMessageCell::getInstance();
  ASSERT_NE(cell, nullptr);
  // Kept only to compare addresses; it is not read after the image has been replaced.
  engine::Node* laidOut = cell->leftMenuItem_->getNormalImage();
  // This key is not in the test catalogue, so no thumbnail is found for it. The count must still
  // be updated, which the label's "1" shows.
  KWRef<TKStorageItemModel> unknown = KWMakeRef<TKStorageItemModel>("9_9_9", 1, "3", "");
  cell->updateCell(unknown.get(), nullptr);
  EXPECT_EQ(cell->leftMenuItem_->getNormalImage(), laidOut);
  EXPECT_EQ(text(cell->leftItemCountLbl_.get()), "1");
  // The known good comes second because it replaces the laid-out image, after which the first
  // check could no longer be made.
  KWRef<TKStorageItemModel> known = KWMakeRef<TKStorageItemModel>(barnGood(3), 2, "3", "");
  cell->updateCell(known.get(), nullptr);
  EXPECT_NE(cell->leftMenuItem_->getNormalImage(), laidOut);
}

TEST_F(CannedComposer, SwitchingTabsShowsTheOtherGoodsAndForgetsThePick) {
  TKWriteCannedSocialMessagePopUp* popUp = open("f3");
  ASSERT_NE(popUp, nullptr);
  // Row 1 on the left is the third good, 3_1_3, the key expected again after the tab switch.
  row(popUp, 1)->leftItemPressed(nullptr);
  ASSERT_TRUE(popUp->sendMenuItem_->isEnabled());

  popUp->siloTabPressed(nullptr);
  EXPECT_EQ(popUp->getSelectedTab(), kGStorageTypeSilo);
  EXPECT_FALSE(popUp->sendMenuItem_->isEnabled());
  EXPECT_EQ(text(popUp->messageStringLbl_.get()), "Pick a good");
  EXPECT_FALSE(popUp->selectedITemSp_->isVisible());
  // The open tab's button is disabled and the other enabled, so a player can only press the tab
  // that is not showing.
  EXPECT_FALSE(popUp->siloMenuItem_->isEnabled());
  EXPECT_TRUE(popUp->banMenuItem_->isEnabled());
  EXPECT_GT(popUp->siloTabMenu_->getZOrder(), popUp->barnTabMenu_->getZOrder());
  // Two silo goods fill exactly one row, so this row has a right good too.
  EXPECT_EQ(popUp->getRowCount(), 1);
  TKCannedSocialMessageCell* cell = row(popUp, 0);
  EXPECT_EQ(cell->getLeftItem()->getMetaId(), siloGood(1));
  EXPECT_EQ(cell->getRightItem()->getMetaId(), siloGood(2));
  // The key outlives the switch, so a non-empty key does not mean that a good is picked; the send
  // button's state tells that.
  EXPECT_EQ(popUp->getSelectedItemKey(), barnGood(3)) << "kept until the next pick";

  popUp->barnTabPressed(nullptr);
  EXPECT_EQ(popUp->getRowCount(), 3);
  EXPECT_FALSE(popUp->banMenuItem_->isEnabled());
  EXPECT_TRUE(popUp->siloMenuItem_->isEnabled());
  EXPECT_GT(popUp->barnTabMenu_->getZOrder(), popUp->siloTabMenu_->getZOrder());
}

TEST_F(CannedComposer, SendsTheSentenceOnceWithinTheResendInterval) {
  TKWriteCannedSocialMessagePopUp* popUp = open("f3");
  ASSERT_NE(popUp, nullptr);
  pickAndSend(popUp);
  ASSERT_EQ(sends(), 1u);
  KWRef<KWMap> body = lastBody();
  EXPECT_EQ(body->getStringValueForKey("message", ""), text(popUp->messageStringLbl_.get()));
  EXPECT_EQ(body->getStringValueForKey("message", ""), "Ann, I have good1 to spare!");
  EXPECT_EQ(body->getStringValueForKey("receiver_id", ""), "f3");
  EXPECT_FALSE(popUp->getIsRemovable());
  EXPECT_FALSE(popUp->sendMenuItem_->isEnabled());
  EXPECT_EQ(text(popUp->msgStatusLabel.get()), "Sending");
  EXPECT_TRUE(popUp->msgStatusLabel->isVisible());
  popUp->closePressed(nullptr);
  EXPECT_TRUE(shown(popUp)) << "no closing while sending";

  // The failure arrives here, but the label changes only in the next step.
  failNetwork();
  EXPECT_EQ(text(popUp->msgStatusLabel.get()), "Sending") << "the result shows a frame later";
  app.step();
  EXPECT_EQ(text(popUp->msgStatusLabel.get()), "Not sent");
  EXPECT_TRUE(popUp->msgStatusLabel->isVisible());
  EXPECT_TRUE(popUp->sendMenuItem_->isEnabled());
  EXPECT_TRUE(popUp->getIsRemovable());

  // A retry right after the failure is gated: the manager's bubble, the composer unchanged.
  clearBubble();
  popUp->sendMessagePressed(nullptr);
  EXPECT_EQ(sends(), 1u);
  // The interval is 70 s and hardly any of it has passed, so the minutes text is used with the one
  // whole minute in 70 s. A failed send counts towards the interval as well.
  EXPECT_EQ(bubble(), "wait 1 min to write Ann");
  EXPECT_EQ(text(popUp->msgStatusLabel.get()), "Not sent");
  EXPECT_TRUE(popUp->getIsRemovable());

  popUp->closePressed(nullptr);
  EXPECT_FALSE(shown(popUp));
  // The event belongs to a successful send; neither the failure nor the gated retry logs one.
  EXPECT_TRUE(events("SENDMESSAGEFOLLOWER").empty());
}

TEST_F(CannedComposer, SuccessShowsTheBubbleRemovesThePopUpAndLogsTheGood) {
  const struct {
    bool fromPanel;
    bool panelAfter;
  } cases[] = {{true, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fromPanel);
    // Each case starts with a new message manager, a closed panel and no bubble, so that nothing
    // left by the first can satisfy the second.
    TKSocialMessageManager::purgeSharedInstance();
    hud->closeSocialUiIfOpen();
    clearBubble();
    // The two cases use different relations so that both events occur: f3 is logged as a follower,
    // fb1 as a friend. One event of each kind is then expected after the loop.
    TKWriteCannedSocialMessagePopUp* popUp = open(c.fromPanel ? "f3" : "fb1", c.fromPanel);
    ASSERT_NE(popUp, nullptr);
    pickAndSend(popUp);
    answer();
    EXPECT_TRUE(shown(popUp));
    EXPECT_EQ(bubble(), "");
    app.step();
    EXPECT_EQ(bubble(), "Sent!");
    EXPECT_FALSE(shown(popUp));
    EXPECT_EQ(manager->getStackedPopUpCount(), 0u);
    EXPECT_EQ(hud->getIsSocialOpen(), c.panelAfter);
  }
  std::vector<KWRef<KWMap>> follower = events("SENDMESSAGEFOLLOWER");
  ASSERT_EQ(follower.size(), 1u);
  EXPECT_EQ(follower[0]->getStringValueForKey("product_id", ""), barnGood(1));
  EXPECT_EQ(follower[0]->getStringValueForKey("follower_id", ""), "f3");
  std::vector<KWRef<KWMap>> friends = events("SENDMESSAGEFRIEND");
  ASSERT_EQ(friends.size(), 1u);
  EXPECT_EQ(friends[0]->getStringValueForKey("product_id", ""), barnGood(1));
  EXPECT_EQ(friends[0]->getStringValueForKey("friend_id", ""), "fb1");
}

TEST_F(CannedComposer, ClosingReopensThePanelOnlyWhenOpenedFromIt) {
  for (bool fromPanel : {true, false}) {
    SCOPED_TRACE(fromPanel);
    // The first case leaves the panel open, which would make the second look as if closing had
    // reopened it.
    hud->closeSocialUiIfOpen();
    TKWriteCannedSocialMessagePopUp* popUp = open("f3", fromPanel);
    ASSERT_NE(popUp, nullptr);
    popUp->closePressed(nullptr);
    EXPECT_FALSE(shown(popUp));
    EXPECT_EQ(hud->getIsSocialOpen(), fromPanel);
  }
}

TEST_F(CannedComposer, NoReceiverIdOrNoGoodSendsNothing) {
  // The fixture has a row with an empty id, so the composer opens normally and only the sending
  // has to be refused.
  TKWriteCannedSocialMessagePopUp* nobody = open("");
  ASSERT_NE(nobody, nullptr);
  pickAndSend(nobody);
  EXPECT_EQ(sends(), 0u);
  EXPECT_TRUE(nobody->getIsRemovable());

  TKWriteCannedSocialMessagePopUp* popUp = open("f3");
  ASSERT_NE(popUp, nullptr);
  // The label would otherwise hold the default text. Calling the handler directly passes by the
  // disabled button, so the handler itself has to decline.
  popUp->messageStringLbl_->setString("");
  popUp->sendMessagePressed(nullptr);
  EXPECT_EQ(sends(), 0u);
  EXPECT_TRUE(popUp->getIsRemovable());
}

TEST_F(CannedComposer, ASuccessUnderTheFreeTextComposerRemovesOnlyThisComposer) {
  TKWriteCannedSocialMessagePopUp* popUp = open("g7");
  ASSERT_NE(popUp, nullptr);
  pickAndSend(popUp);
  popUp->customMsgButtonPressed(nullptr);  // usable while sending
  // Retained because the composer beneath it is about to be removed, and this one is examined
  // afterwards.
  engine::RefPtr<TKWriteCustomMessagePopUp> custom =
      engine::RefPtr<TKWriteCustomMessagePopUp>::retain(app.find<TKWriteCustomMessagePopUp>());
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(custom->getReceiver(), popUp->getReceiver());
  EXPECT_EQ(custom->profilePicSp_->getTexture(), popUp->profilePicSp_->getTexture());
  answer();
  app.step();
  EXPECT_FALSE(shown(popUp));
  EXPECT_TRUE(shown(custom.get()));
  // Two popups were stacked, and the success takes away the lower one although it is not on top.
  EXPECT_EQ(manager->getStackedPopUpCount(), 1u);
}

TEST_F(CannedComposer, PictureWithAPickedGood) {
  hold(barnGood(1), 3);
  app.step();
  // The farm is saved before any popup opens, as the undimmed reference for the corners.
  engine::RefPtr<engine::Image> farm = savedFrame("farm.png");
  ASSERT_TRUE(farm);
  TKWriteCannedSocialMessagePopUp* popUp = open("g7");
  ASSERT_NE(popUp, nullptr);
  app.step();
  engine::RefPtr<engine::Image> unpicked = savedFrame("canned-composer-unpicked.png");
  ASSERT_TRUE(unpicked);
  row(popUp, 0)->leftItemPressed(nullptr);
  app.step();
  engine::RefPtr<engine::Image> picture = savedFrame("canned-composer.png");
  ASSERT_TRUE(picture);

  // The whole screen, the farm under the see-through background fitted to it.
  EXPECT_EQ(picture->getWidth(), 960);
  EXPECT_EQ(picture->getHeight(), 640);
  ASSERT_NE(popUp->bgSprite_->getTexture(), nullptr);
  // The opacity comes from the background's own texture, so a changed picture needs no new number
  // here. With an alpha of 128, for instance, one layer keeps 127/255 of the light, and a channel
  // of 100 is expected as 49.
  expectCornersDimmed(*farm, *picture, popUp->bgSprite_->getTexture()->pixelAt(0, 0).a, 1);
  // The receiver's picture and the first good of the barn, each at its place.
  EXPECT_GT(shownShare(*picture, popUp->profilePicSp_.get()), 0.9);
  // Searched for among the table's cells on the stage, since the comparison needs the place where
  // the cell is really drawn.
  TKCannedSocialMessageCell* firstRow = nullptr;
  for (TKCannedSocialMessageCell* shown : app.findAll<TKCannedSocialMessageCell>(popUp->getItemTable()))
    if (shown->getIdx() == 0) firstRow = shown;
  ASSERT_NE(firstRow, nullptr);
  auto* firstGood = dynamic_cast<engine::Sprite*>(firstRow->leftMenuItem_->getNormalImage());
  ASSERT_NE(firstGood, nullptr);
  EXPECT_EQ(firstGood->getTexture(), TKUtil::textureFromFile(TKUtil::getThumnailImagePath(barnGood(1))));
  EXPECT_GT(shownShare(*picture, firstGood), 0.9);
  // The picked good's thumbnail shows only once it is picked.
  engine::Sprite* picked = popUp->selectedITemSp_.get();
  EXPECT_EQ(picked->getTexture(), firstGood->getTexture());
  // The same sprite is measured in both frames. The second check also rules out the -1 that
  // shownShare gives for a sprite without opaque texels, which would pass the first.
  EXPECT_LT(shownShare(*unpicked, picked), 0.1);
  EXPECT_GT(shownShare(*picture, picked), 0.9);
  // The sentence replaces the shorter default text in the message label.
  const engine::Color3B ink = popUp->messageStringLbl_->getColor();
  // Both counts use the label's present box, that of the picked sentence, so they differ only by
  // what each frame shows inside it.
  const int defaultInk = inkIn(*unpicked, popUp->messageStringLbl_.get(), ink);
  EXPECT_GT(defaultInk, 0);
  EXPECT_GT(inkIn(*picture, popUp->messageStringLbl_.get(), ink), defaultInk);
}

}  // namespace
}  // namespace composertest
