// The gift-cards-received popup: it shows the received count that sums the credits since it last
// closed, and closing it (either button or the back key) clears that count for good and the
// gift manager's badge state, then opens the catalogue when the popup manager takes a popup.
#include <fstream>
#include <iterator>
#include <string>

#include "Classes/Common/TKUtil.h"
#include "Classes/UI/GiftPopUp/TKGiftPaperLayer.h"
#include "Classes/UI/GiftPopUp/TKGiftReceivedPopUp.h"
#include "Classes/UI/Gifts/TKVoucherManager.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "GiftsFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"

namespace giftstest {
namespace {

// Follows the received-cards count from the voucher records through the stored defaults and the
// gift manager to the popup's label, and back to zero on closing. The records must be loaded
// before the popup is opened, because the count is handed over when the popup is created. Closing
// then clears the stored count and the manager's state, and whether the catalogue follows depends
// on what else the popup manager is holding. The set-up fixes the voucher timestamp, which decides
// the records that count as new.
class GiftReceivedTest : public GiftsTest {
 protected:
  void SetUp() override {
    GiftsTest::SetUp();
    // Steps from 32 up live in the second flag word, so step 40, say, would be bit 8; the OR keeps
    // the bits already set.
    user->updateTutorialFlag2(user->getTutorialFlag2() | (1 << (kTutorialStepGiftCatalogIntro - 32)));
    user->updateVoucherTimeStamp(150);
  }
  static KWUserDefaults* defaults() { return KWUserDefaults::sharedInstance(); }

  // Three cards were received before, two more arrive now.
  void receiveTwoMoreThanThree() {
    defaults()->setKeyValue(kVoucherCountKey, 3);
    // With the timestamp at 150, the record at 100 is old and those at 200 and 300 are new, so 3
    // stored plus 2 gives 5.
    KWRef<KWArray> records = arrayOf(R"([{"amount": 1, "ts": 100}, {"amount": 1, "ts": 200}, {"amount": 1, "ts": 300}])");
    TKVoucherManager* vouchers = TKGameState::sharedGameState()->getVoucherManager();
    ASSERT_TRUE(vouchers->loadFromServer(records.get()));
    vouchers->updateUserVoucherInfo(user->getVoucherTimeStamp());
  }
  TKGiftReceivedPopUp* openReceived() {
    TKGiftReceivedPopUp* popUp = TKGiftReceivedPopUp::getInstance(gifts()->getNewGiftCardCount());
    // Returns before null could reach the popup manager; callers assert on the result.
    if (!popUp) return nullptr;
    manager->addAndShowPopUp(popUp);
    app.step();
    return popUp;
  }
  // The index is the item's place among the menu's children: 0 is the OK button and 1 the cross.
  static engine::Point itemOf(const engine::RefPtr<engine::Menu>& menu, unsigned index) {
    return testsupport::HeadlessApp::centreOf(static_cast<engine::Node*>(menu->getChildren()->objectAtIndex(index)));
  }
};

TEST_F(GiftReceivedTest, ItShowsEveryCardSinceItLastClosed) {
  receiveTwoMoreThanThree();
  ASSERT_TRUE(gifts()->isAnyNewGiftCard());
  TKGiftReceivedPopUp* popUp = openReceived();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(readerComplaints(), "");
  EXPECT_EQ(popUp->giftCardCountLbl_->text(), "5");
  EXPECT_EQ(popUp->pageTitleLbl_->text(), TKUtil::localisedText("GIFT_RECEIVED_TITLE"));
  EXPECT_EQ(popUp->receivedTextLbl_->text(), TKUtil::localisedText("GIFT_RECEIVED_TEXT"));
  EXPECT_EQ(popUp->okTitleLbl_->text(), TKUtil::localisedText("NETWORK_ACTION_OK"));
}

TEST_F(GiftReceivedTest, ClosingClearsTheCountForGoodAndOpensTheCatalogue) {
  for (const char* way : {"ok", "cross", "back key"}) {
    SCOPED_TRACE(way);
    // Run again for each way of closing, since the round before left the stored count at 0.
    receiveTwoMoreThanThree();
    TKGiftReceivedPopUp* popUp = openReceived();
    ASSERT_NE(popUp, nullptr);
    // Hidden beforehand so that the visibility check below means something: a path that showed the
    // HUD again would be noticed.
    hud->hideTopHud(true);
    const std::string how = way;
    if (how == "back key") {
      app.back();
    } else {
      app.tap(itemOf(popUp->mainMenu_, how == "ok" ? 0 : 1));
    }
    app.step();
    EXPECT_EQ(app.find<TKGiftReceivedPopUp>(hud), nullptr);
    // The default of -99 tells a stored 0 from a missing key.
    EXPECT_EQ(defaults()->getIntForKey(kVoucherCountKey, -99), 0);
    EXPECT_FALSE(gifts()->isAnyNewGiftCard());
    // The manager's cleared value is -1, unlike the 0 kept in the defaults.
    EXPECT_EQ(gifts()->getNewGiftCardCount(), -1);
    TKGiftPaperLayer* catalogue = app.find<TKGiftPaperLayer>(hud);
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(manager->getCurrentPopUp(), catalogue);
    EXPECT_NE(catalogue->getTag(), kPopUpTagGiftCatalog) << "this path does not tag it";
    EXPECT_FALSE(hud->coinStatSprite->isVisible()) << "nor touches the top HUD";
    // The settings file holds the cleared count, so a restarted game shows no badge.
    ASSERT_TRUE(defaults()->flush());
    std::ifstream file(defaults()->getPersistedPath());
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Adopting takes over the reference that the parser hands out, so the map is released at the
    // end of the round.
    KWRef<KWMap> stored = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(written));
    ASSERT_TRUE(stored) << written;
    EXPECT_EQ(stored->getIntValueForKey(kVoucherCountKey, -99), 0);
    // A catalogue left open would lie under the next round's popup, and closing that one would
    // then open no catalogue.
    manager->removeAllPopUps();
    app.step();
  }
}

TEST_F(GiftReceivedTest, OverAnotherPopUpClosingOpensNoCatalogue) {
  receiveTwoMoreThanThree();
  // The popup underneath is itself a catalogue, so searching for one proves nothing; the stack
  // count and the pointer below show that no second one was added.
  TKGiftPaperLayer* below = TKGiftPaperLayer::getInstance();
  ASSERT_NE(below, nullptr);
  manager->addAndShowPopUp(below);
  ASSERT_NE(openReceived(), nullptr);
  manager->removeCurrentPopUp();
  app.step();
  EXPECT_EQ(manager->getStackedPopUpCount(), 1u);
  EXPECT_EQ(manager->getCurrentPopUp(), below);
  // Clearing the count does not depend on the catalogue being opened.
  EXPECT_EQ(defaults()->getIntForKey(kVoucherCountKey, -99), 0);
}

}  // namespace
}  // namespace giftstest
