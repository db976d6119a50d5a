// The free-text composer on top of the canned one: its document and text field, the keyboard and
// the 150-byte rule, sending with doubled quotes, failure, success closing both composers, closing
// only itself, and a composer that goes before its reply.
#include <gtest/gtest.h>

#include "Classes/SocialMessages/TKWriteCannedSocialMessagePopUp.h"
#include "Classes/SocialMessages/TKWriteCustomMessagePopUp.h"
#include "ComposerFixture.h"
#include "platform/engine/Keyboard.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextFieldTTF.h"
#include "platform/engine/TextureCache.h"
#include "tests/popups/PopUpFixture.h"

namespace composertest {
namespace {

// Opens the free-text composer the way a player does, through the button of the canned one, then
// types on the shared keyboard and answers or refuses the send that follows. open() hands back the
// newest free-text composer, and the tests read its nodes, the popup stack and the recorded sends.
// A reply takes effect only with the app.step() after answer() or refuse(). canned and held are
// filled by open(); a second open() in one test replaces canned, while held keeps growing until it
// is cleared.
class CustomComposer : public ComposerTest {
 protected:
  // The canned composer for the friend, then the free-text one from its button.
  TKWriteCustomMessagePopUp* open(const std::string& id = "g7", bool fromPanel = false) {
    KWRef<TKSocialModelTwo> receiver = linked(id);
    canned = TKWriteCannedSocialMessagePopUp::getInstance(
        receiver.get(), engine::TextureCache::getInstance()->addImage("Social_icon3.png"), fromPanel);
    EXPECT_NE(canned, nullptr);
    // EXPECT_NE records a failure but goes on, so the helper leaves by itself. Callers assert on
    // the returned pointer to stop their own test.
    if (!canned) return nullptr;
    held.push_back(engine::RefPtr<engine::Node>::retain(canned));
    manager->addAndShowPopUp(canned);
    canned->customMsgButtonPressed(nullptr);
    std::vector<TKWriteCustomMessagePopUp*> shownNow = app.findAll<TKWriteCustomMessagePopUp>();
    // An earlier composer can still be on the HUD when a test opens a second one, so the last one
    // found is taken as the new one.
    TKWriteCustomMessagePopUp* custom = shownNow.empty() ? nullptr : shownNow.back();
    EXPECT_NE(custom, nullptr);
    held.push_back(engine::RefPtr<engine::Node>::retain(custom));
    return custom;
  }
  static engine::Keyboard* keyboard() { return engine::Keyboard::getInstance(); }
  // The text typed into the opened keyboard, one chunk or one character at a time.
  static std::string field(TKWriteCustomMessagePopUp* popUp) { return popUp->getTextField()->getString(); }
  bool shown(engine::Node* popUp) const { return popUp->getParent() == hud; }
  // Types the text and sends it; the send is in flight afterwards.
  void typeAndSend(TKWriteCustomMessagePopUp* popUp, const std::string& text) {
    // Pressing the field attaches it to the keyboard. Without this step the typed text would have
    // no field to go to.
    popUp->textFieldPressed(nullptr);
    keyboard()->type(text);
    popUp->sendPressed(nullptr);
  }

  TKWriteCannedSocialMessagePopUp* canned = nullptr;
  // Every composer opened, so a removed one can still be read.
  std::vector<engine::RefPtr<engine::Node>> held;
};

TEST_F(CustomComposer, OpensOverTheCannedComposerWithItsTextField) {
  TKWriteCustomMessagePopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(app.readerComplaints(), "");
  for (engine::Node* member : std::initializer_list<engine::Node*>{
           popUp->bgSp_.get(), popUp->mainMenu_.get(), popUp->profilePicSp_.get(), popUp->msgStatusLabel.get(),
           popUp->popUpTitleLbl_.get(), popUp->profileNameLbl_.get(), popUp->sendMenuItem_.get(),
           popUp->closeMenuItem_.get(), popUp->textFieldBgMenuItem_.get()})
    EXPECT_NE(member, nullptr);
  EXPECT_EQ(std::string(popUp->popUpTitleLbl_->getString()), "Write to a neighbour");
  EXPECT_EQ(std::string(popUp->profileNameLbl_->getString()), "Dee");
  EXPECT_EQ(popUp->getCannedComposer(), canned);
  // The free-text composer is stacked over the canned one and does not replace it, hence two.
  EXPECT_EQ(manager->getStackedPopUpCount(), 2u);
  EXPECT_EQ(popUp->mainMenu_->getTouchPriority(), -136);
  EXPECT_EQ(popUp->getTouchPriority(), -136);
  // A lower number is asked first, so a touch reaches the upper composer before the one beneath
  // it.
  EXPECT_LT(popUp->getTouchPriority(), canned->getTouchPriority()) << "asked before the canned composer";
  EXPECT_FALSE(popUp->sendMenuItem_->isEnabled()) << "as laid out";

  engine::TextFieldTTF* text = popUp->getTextField();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getParent(), popUp->bgSp_.get());
  EXPECT_EQ(std::string(text->getPlaceHolder()), "Type here");
  EXPECT_EQ(text->getColorSpaceHolder(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(text->getTextColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(text->getDimensions(), engine::Size(655, 165));
  // The box keeps its full size with no text in it; the picture test counts ink over this same
  // node.
  EXPECT_EQ(text->getContentSize(), engine::Size(655, 165));
  EXPECT_EQ(text->getFontSize(), 24);
  EXPECT_EQ(text->getFontName(), "Arial Rounded MT Bold.ttf");
  EXPECT_EQ(text->getHorizontalAlignment(), engine::TextAlignment::kLeft) << "English reads left to right";
  EXPECT_EQ(text->getPosition(), engine::Point(558, 130));
  EXPECT_EQ(text->getAnchorPoint(), engine::Point(0.5f, 0.5f));
  // Opening the composer does not bring up the keyboard; only a press on the field attaches it.
  EXPECT_FALSE(text->isAttached());
  popUp->textFieldPressed(nullptr);
  EXPECT_TRUE(text->isAttached());
}

TEST_F(CustomComposer, InputStopsOnceTheTextIsPast150Bytes) {
  // The limit looks at the length before the input, not after it. At 150 bytes one more input is
  // taken, at 151 none is, and a paste at 140 is not cut: 140 + 20 = 160. Bytes count and not
  // letters, so the two-byte letter takes 150 to 152.
  const struct {
    const char* name;
    size_t before;
    std::string chunk;
    size_t after;
  } cases[] = {
      {"one more letter at 150", 150, "x", 151},
      {"none at 151", 151, "x", 151},
      {"a paste at 140 goes in whole", 140, std::string(20, 'p'), 160},
      {"nothing after the paste", 160, "x", 160},
      {"a two-byte letter at 150", 150, "\xC3\xA9", 152},
  };
  TKWriteCustomMessagePopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  popUp->textFieldPressed(nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // setString puts the starting length in place without the keyboard, so each case is
    // independent of what the one before it left.
    popUp->getTextField()->setString(std::string(c.before, 'a'));
    keyboard()->type(c.chunk);
    EXPECT_EQ(field(popUp).size(), c.after);
  }
  // Letter by letter from empty, the text ends one byte past the limit.
  popUp->getTextField()->setString("");
  // The 151st letter still finds 150 bytes and goes in; the other 49 find 151 and are dropped.
  keyboard()->typeEachCharacter(std::string(200, 'b'));
  EXPECT_EQ(field(popUp).size(), 151u);
}

TEST_F(CustomComposer, TheReturnKeyClosesTheKeyboardAndDeletionDrivesSend) {
  TKWriteCustomMessagePopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  popUp->textFieldPressed(nullptr);
  keyboard()->type("hi");
  EXPECT_TRUE(popUp->sendMenuItem_->isEnabled());
  // Return ends the input and adds no character, so the text must still be the two letters.
  keyboard()->pressReturn();
  EXPECT_EQ(field(popUp), "hi");
  EXPECT_FALSE(keyboard()->isOpen());
  EXPECT_FALSE(popUp->getTextField()->isAttached());

  // The return key detached the field, so it has to be pressed again before the deletions can
  // reach it.
  popUp->textFieldPressed(nullptr);
  // One deletion turns "hi" into "h", which can still be sent; the second empties the text and
  // disables the button.
  keyboard()->deleteBackward();
  EXPECT_TRUE(popUp->sendMenuItem_->isEnabled());
  keyboard()->deleteBackward();
  EXPECT_EQ(field(popUp), "");
  EXPECT_FALSE(popUp->sendMenuItem_->isEnabled());
  keyboard()->type("y");
  EXPECT_TRUE(popUp->sendMenuItem_->isEnabled());
  popUp->sendPressed(nullptr);
  EXPECT_EQ(sends(), 1u);

  // An emptied text sends nothing.
  popUp = open("fb1");
  ASSERT_NE(popUp, nullptr);
  // The call goes straight to the handler and so past the disabled button: the handler itself must
  // turn an empty text away. The count stays at the 1 from the first composer.
  popUp->sendPressed(nullptr);
  EXPECT_EQ(sends(), 1u);
  // A send in flight makes the composer not removable, so this shows that none was started.
  EXPECT_TRUE(popUp->getIsRemovable());
}

TEST_F(CustomComposer, QuotesAreDoubledAndAFailureKeepsTheText) {
  TKWriteCustomMessagePopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  // The double space and the trailing space are there to show that nothing is trimmed or
  // collapsed. Only the quote changes, so 11 bytes become 12 in the request.
  typeAndSend(popUp, "it's  mine ");
  ASSERT_EQ(sends(), 1u);
  EXPECT_EQ(lastBody()->getStringValueForKey("message", ""), "it''s  mine ");
  EXPECT_EQ(lastBody()->getStringValueForKey("receiver_id", ""), "g7");
  // While the send is in flight the composer locks itself: it can't be removed, sent again or
  // edited until the reply comes.
  EXPECT_FALSE(popUp->getIsRemovable());
  EXPECT_FALSE(popUp->sendMenuItem_->isEnabled());
  EXPECT_FALSE(popUp->textFieldBgMenuItem_->isEnabled());
  EXPECT_EQ(std::string(popUp->msgStatusLabel->getString()), "Sending");
  EXPECT_TRUE(popUp->msgStatusLabel->isVisible());
  popUp->closePressed(nullptr);
  EXPECT_TRUE(shown(popUp)) << "no closing while sending";

  refuse(1500);
  app.step();
  EXPECT_EQ(std::string(popUp->msgStatusLabel->getString()), "Not sent");
  EXPECT_TRUE(popUp->sendMenuItem_->isEnabled());
  EXPECT_TRUE(popUp->textFieldBgMenuItem_->isEnabled());
  EXPECT_TRUE(popUp->getIsRemovable());
  // The field keeps the text as typed, with its single quote. If the doubled form were written
  // back, another send would double the quotes again.
  EXPECT_EQ(field(popUp), "it's  mine ");

  // A retry right away is gated and leaves the text.
  clearBubble();
  // The button is enabled again, but the wait still applies after a failed send, so no second
  // request goes out.
  popUp->sendPressed(nullptr);
  EXPECT_EQ(sends(), 1u);
  EXPECT_EQ(bubble(), "wait 1 min to write Dee");
  EXPECT_EQ(field(popUp), "it's  mine ");

  // Close returns to the canned composer.
  popUp->closePressed(nullptr);
  EXPECT_FALSE(shown(popUp));
  EXPECT_TRUE(shown(canned));
  // Two popups were stacked; closing takes only the free-text one off.
  EXPECT_EQ(manager->getStackedPopUpCount(), 1u);
}

TEST_F(CustomComposer, SuccessClosesBothComposersByIdentity) {
  TKWriteCustomMessagePopUp* popUp = open("g7", true);
  ASSERT_NE(popUp, nullptr);
  typeAndSend(popUp, "see you");
  // Another popup opened on top meanwhile stays.
  popuptests::PopUpRef other = popuptests::makePopUp("other");
  // The other popup is now the topmost of three. Closing simply from the top would take it away
  // and leave a composer behind.
  manager->addAndShowPopUp(other.get());
  answer();
  // The answer has been given but not yet handled, so the composer is still up until the next
  // step.
  EXPECT_TRUE(shown(popUp));
  app.step();
  EXPECT_EQ(bubble(), "Sent!");
  EXPECT_FALSE(shown(popUp));
  EXPECT_FALSE(shown(canned));
  EXPECT_TRUE(shown(other.get()));
  EXPECT_EQ(other->removed, 0);
  EXPECT_EQ(manager->getStackedPopUpCount(), 1u);
  EXPECT_TRUE(hud->getIsSocialOpen()) << "the canned composer came from the panel";
  std::vector<KWRef<KWMap>> sent = events("SENDMESSAGEFRIEND");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->getStringValueForKey("friend_id", ""), "g7");
  // A free text belongs to no canned product, so the event carries no product id at all.
  EXPECT_EQ(sent[0]->getValueForKey("product_id"), nullptr);
  // The other popup outlived the send and is taken down here.
  manager->removeAllPopUps();
}

TEST_F(CustomComposer, AComposerThatGoesWhileSendingHearsNothing) {
  // The first pass lets the composer be destroyed before the reply; the second keeps the object
  // alive off the HUD. A late reply must be harmless in both.
  for (bool removedFirst : {true, false}) {
    SCOPED_TRACE(removedFirst);
    // Each pass starts with a new message manager, so the send of the first pass can't affect the
    // second.
    TKSocialMessageManager::purgeSharedInstance();
    TKWriteCustomMessagePopUp* popUp = open(removedFirst ? "g7" : "g8");
    ASSERT_NE(popUp, nullptr);
    typeAndSend(popUp, "bye");
    engine::RefPtr<TKWriteCustomMessagePopUp> kept;
    if (!removedFirst) kept = engine::RefPtr<TKWriteCustomMessagePopUp>::retain(popUp);
    // The scene goes, as on a restart: both composers leave the HUD.
    manager->removeAllPopUps();
    // held would otherwise keep the composer alive and make both passes the same. From the next
    // step on, popUp must not be used in the first pass.
    held.clear();
    app.step();  // the pool lets go of them
    answer();
    app.step(2);
    if (kept) {
      // The label still says what the send put there, so neither the success nor the failure path
      // ran on the kept composer.
      EXPECT_EQ(std::string(kept->msgStatusLabel->getString()), "Sending");
    }
    EXPECT_EQ(bubble(), "");
  }
}

TEST_F(CustomComposer, PictureWithTypedText) {
  app.step();
  // The farm alone is the reference for the dimming, so it has to be taken before any composer
  // opens.
  engine::RefPtr<engine::Image> farm = savedFrame("farm.png");
  ASSERT_TRUE(farm);
  TKWriteCustomMessagePopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  popUp->textFieldPressed(nullptr);
  app.step();
  // Taken with the field already pressed, so that the typed text is what the next picture adds
  // inside the field.
  engine::RefPtr<engine::Image> empty = savedFrame("custom-composer-empty.png");
  ASSERT_TRUE(empty);
  keyboard()->type("Thanks for the help with the harvest!");
  app.step();
  engine::RefPtr<engine::Image> picture = savedFrame("custom-composer.png");
  ASSERT_TRUE(picture);

  // The whole screen, under the backgrounds of both composers, each fitted to it.
  EXPECT_EQ(picture->getWidth(), 960);
  EXPECT_EQ(picture->getHeight(), 640);
  ASSERT_NE(popUp->bgSp_->getTexture(), nullptr);
  // The corner pixel gives the alpha of one background, and the 2 stands for the two backgrounds
  // lying over the farm.
  expectCornersDimmed(*farm, *picture, popUp->bgSp_->getTexture()->pixelAt(0, 0).a, 2);
  // The receiver's picture at its place.
  EXPECT_GT(shownShare(*picture, popUp->profilePicSp_.get()), 0.9);
  // The typed text in black inside the text field's box, where the white placeholder was.
  engine::TextFieldTTF* text = popUp->getTextField();
  const engine::Color3B black(0, 0, 0);
  // With no black in the box beforehand, black found there later can only be the typed text.
  EXPECT_EQ(inkIn(*empty, text, black), 0);
  EXPECT_GT(inkIn(*empty, text, engine::Color3B(255, 255, 255)), 0);
  EXPECT_GT(inkIn(*picture, text, black), 0);
}

}  // namespace
}  // namespace composertest
