// The three rewarded video popups read from their layouts: the offer's icon by reward and ticket
// colour (checked in a drawn frame too), its texts through the safe formatter, its two answers to
// the delegate, the reward's icon, title and amount, the notice's texts, and the modal touch rules.
#include <map>

#include "Classes/UI/Common/TKFreeGemsPopUp.h"
#include "Classes/UI/Common/TKGemsAwardedPopup.h"
#include "Classes/UI/Common/TKVideoNotAvailablePopUp.h"
#include "VideoAdsFixture.h"
#include "platform/engine/FrameCapture.h"
#include "platform/engine/Image.h"
#include "platform/engine/RenderTexture.h"

namespace videoads {
namespace {

// An offer's delegate: an engine object, as the popup watches it weakly.
class Offer : public engine::Ref, public TKFreeItemsWrapperDelegate {
 public:
  // The popup asks this delegate for the ticket colour and gives it the answer. Calls are added to
  // heard in order, so a second call or a wrong one changes the text: one confirmation leaves
  // exactly "show;".
  explicit Offer(int ticketType) : m_ticketType(ticketType) {}
  int getTicketType() override { return m_ticketType; }
  void remove() override { heard += "remove;"; }
  void showVideoAds() override { heard += "show;"; }
  std::string heard;

 private:
  int m_ticketType;
};

class VideoPopUpsTest : public VideoAdsTest {
 protected:
  // The returned pointer is the delegate's one strong reference, and adopt takes it over from new
  // without adding another. The caller must hold it as long as the popup is to have a delegate.
  engine::RefPtr<Offer> offer(int ticketType = kVideoAdsTicketTypeYellow) {
    return engine::RefPtr<Offer>::adopt(new Offer(ticketType));
  }
  // Returns null when the popup could not be made, and the callers assert on that. The title is
  // the same for each test, which is where the expected "Title" comes from.
  TKFreeGemsPopUp* showOffer(Offer* delegate, kItemType type, int count, const std::string& text = "Get %d") {
    TKFreeGemsPopUp* popUp = TKFreeGemsPopUp::getInstance(delegate, type, count, "Title", text);
    if (popUp) manager->addAndShowPopUp(popUp);
    return popUp;
  }
  // The visible icons of the offer, by member name.
  static std::string visibleIcons(TKFreeGemsPopUp* popUp) {
    // A std::map runs in key order, so the names come out sorted. With the wheat and the yellow
    // ticket shown the result is "wheat_yellowTicket_", whatever the order on screen.
    const std::map<std::string, engine::Sprite*> icons = {
        {"yellowTicket_", popUp->yellowTicket.get()}, {"redTicket_", popUp->redTicket.get()},
        {"wheat_", popUp->wheat.get()},               {"corn_", popUp->corn.get()},
        {"eggs_", popUp->eggs.get()},                 {"chickenFeed_", popUp->chickenFeed.get()}};
    std::string shown;
    for (const auto& icon : icons)
      if (icon.second && icon.second->isVisible()) shown += icon.first;
    return shown;
  }
  // Pixels of the drawn frame with exactly that colour.
  static int pixelsOf(unsigned char r, unsigned char g, unsigned char b) {
    // The frame and its image both arrive with a reference for the caller, so both are released at
    // the end. Without a frame the answer is -1, which no real count can be.
    engine::RenderTexture* frame = engine::FrameCapture::newFrame();
    if (!frame) return -1;
    engine::Image* image = frame->newImage();
    int count = 0;
    for (int y = 0; y < image->getHeight(); ++y) {
      for (int x = 0; x < image->getWidth(); ++x) {
        unsigned char rgba[4];
        image->pixelAt(x, y, rgba);
        // Each matching pixel adds 1. The match is exact on red, green and blue and leaves alpha
        // out, so blended edge pixels do not count.
        count += rgba[0] == r && rgba[1] == g && rgba[2] == b;
      }
    }
    image->release();
    frame->release();
    return count;
  }
};

TEST_F(VideoPopUpsTest, TheOfferShowsTheIconOfItsReward) {
  struct Case {
    kItemType type;
    int ticket;
    const char* icons;
  };
  // With gems the delegate's colour decides which ticket is shown: red must also hide the yellow
  // one the layout starts with. The goods cases expect their own icon beside that yellow ticket.
  const Case cases[] = {
      {kItemTypeGems, kVideoAdsTicketTypeYellow, "yellowTicket_"},
      {kItemTypeGems, kVideoAdsTicketTypeRed, "redTicket_"},
      {kItemTypeWheat, kVideoAdsTicketTypeYellow, "wheat_yellowTicket_"},
      {kItemTypeCorn, kVideoAdsTicketTypeYellow, "corn_yellowTicket_"},
      {kItemTypeEggs, kVideoAdsTicketTypeYellow, "eggs_yellowTicket_"},
      {kItemTypeChickenFeed, kVideoAdsTicketTypeYellow, "chickenFeed_yellowTicket_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icons);
    // Held until the end of the pass, because the popup does not keep its delegate alive.
    auto delegate = offer(c.ticket);
    TKFreeGemsPopUp* popUp = showOffer(delegate.get(), c.type, 5);
    ASSERT_NE(popUp, nullptr);
    // The layout shows the yellow ticket; a goods offer leaves it as laid out.
    EXPECT_EQ(visibleIcons(popUp), c.icons);
    manager->removeAllPopUps();
  }
  EXPECT_EQ(readerComplaints(), "");
}

TEST_F(VideoPopUpsTest, TheRedTicketIsWhatTheFrameShows) {
  // Counted before the popup opens, as the scene may already hold pixels of these colours. The
  // test looks at the change and not at the totals.
  const int yellowBefore = pixelsOf(240, 200, 40), redBefore = pixelsOf(210, 50, 40);
  auto delegate = offer(kVideoAdsTicketTypeRed);
  ASSERT_NE(showOffer(delegate.get(), kItemTypeGems, 6), nullptr);
  // The popup is in the frame once a step has drawn it.
  app.step();
  // More than 500 new red pixels show that the ticket is really drawn. The yellow count has to
  // stay exactly the same, so a yellow ticket left visible beside the red one fails the test.
  EXPECT_GT(pixelsOf(210, 50, 40), redBefore + 500);
  EXPECT_EQ(pixelsOf(240, 200, 40), yellowBefore);
}

TEST_F(VideoPopUpsTest, TheOffersTextTakesTheCountThroughTheSafeFormatter) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // The first placeholder takes the count, whatever its letter, and the rest stay as text. Given
  // to printf, the last case would read the number 6 as a string's address and let %n write to
  // memory.
  const Case cases[] = {
      {"Watch a video for %d gems!", "Watch a video for 6 gems!"},
      {"Get 10 Wheat for free", "Get 10 Wheat for free"},  // already complete: unchanged
      {"%s and %d and %n", "6 and %d and %n"},             // nothing reads past the one count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto delegate = offer();
    TKFreeGemsPopUp* popUp = showOffer(delegate.get(), kItemTypeGems, 6, c.text);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(textOf(popUp->receivedTextLbl.get()), c.shown);
    EXPECT_EQ(textOf(popUp->pageTitleLbl.get()), "Title");
    manager->removeAllPopUps();
  }
}

TEST_F(VideoPopUpsTest, TheOffersButtonsCloseItAndAnswerTheDelegate) {
  struct Case {
    // A pointer to the button's handler, so that both buttons go through the same checks and
    // differ in the expected values alone.
    void (TKFreeGemsPopUp::*button)(engine::Ref*);
    const char* heard;
    const char* event;
    const char* effect;
  };
  const Case cases[] = {
      {&TKFreeGemsPopUp::watchPressed, "show;", "VIDEOADSWATCHCONFIRMED", "Click"},
      {&TKFreeGemsPopUp::crossPressed, "remove;", "VIDEOADSWATCHCANCELED", "Cancel"},
  };
  hearEffects();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    auto delegate = offer();
    TKFreeGemsPopUp* popUp = showOffer(delegate.get(), kItemTypeGems, 3);
    ASSERT_NE(popUp, nullptr);
    // The effects are compared with the count just before the press, so sounds from opening the
    // popup or from the earlier case do not matter.
    const int effects = effectsPlayed(c.effect);
    (popUp->*c.button)(nullptr);
    EXPECT_EQ(delegate->heard, c.heard);
    EXPECT_EQ(eventCount(c.event), 1);
    EXPECT_EQ(effectsPlayed(c.effect), effects + 1);
    // The handler itself takes the popup off the manager's stack; the test does no clearing of its
    // own between the cases.
    EXPECT_EQ(shownPopUp<TKFreeGemsPopUp>(), nullptr);
    EXPECT_EQ(manager->getStackedPopUpCount(), 0u);
  }
}

TEST_F(VideoPopUpsTest, AnOfferWhoseDelegateIsGoneClosesWithoutCallingIt) {
  auto delegate = offer();
  TKFreeGemsPopUp* popUp = showOffer(delegate.get(), kItemTypeGems, 3);
  ASSERT_NE(popUp, nullptr);
  // Drops the last reference, so the delegate is deleted and the popup's weak pointer turns null.
  // The button must look at that pointer before it answers, and close the popup all the same.
  delegate.reset();
  popUp->watchPressed(nullptr);
  EXPECT_EQ(manager->getStackedPopUpCount(), 0u);
}

TEST_F(VideoPopUpsTest, TheRewardShowsItsIconTitleAndAmount) {
  struct Case {
    kItemType type;
    int32_t amount;
    const char* title;
    const char* icon;
  };
  // Gems have a title of their own and the goods share another. An unknown reward shows no icon
  // and an empty title, but its amount is still written, 4 as "4".
  const Case cases[] = {
      {kItemTypeGems, 15, "GEMS_AWARDED_TITLE", "gemsIcon_"},
      {kItemTypeWheat, 10, "ITEMS_AWARDED_TITLE", "wheatIcon_"},
      {kItemTypeChickenFeed, 6, "ITEMS_AWARDED_TITLE", "chickenFeedIcon_"},
      {kItemTypeNone, 4, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    // The popup is not given to the manager: its icons and texts are already set when getInstance
    // returns.
    TKGemsAwardedPopup* popUp = TKGemsAwardedPopup::getInstance(c.amount, c.type);
    ASSERT_NE(popUp, nullptr);
    const std::map<std::string, engine::Sprite*> icons = {
        {"gemsIcon_", popUp->gemsIcon.get()}, {"wheatIcon_", popUp->wheatIcon.get()},
        {"cornIcon_", popUp->cornIcon.get()}, {"eggsIcon_", popUp->eggsIcon.get()},
        {"chickenFeedIcon_", popUp->chickenFeedIcon.get()}};
    std::string shown;
    for (const auto& icon : icons) {
      // An icon missing from the layout would otherwise look the same as a hidden one, so its
      // presence is checked before its visibility.
      ASSERT_NE(icon.second, nullptr) << icon.first;
      if (icon.second->isVisible()) shown += icon.first;
    }
    EXPECT_EQ(shown, c.icon);
    EXPECT_EQ(textOf(popUp->pageTitleLbl.get()), c.title);
    EXPECT_EQ(textOf(popUp->gemsCountLbl.get()), std::to_string(c.amount));
    EXPECT_EQ(textOf(popUp->okTitleLbl.get()), "NETWORK_ACTION_OK");
    EXPECT_EQ(textOf(popUp->receivedTextLbl.get()), "GIFT_RECEIVED_TEXT");
    EXPECT_EQ(popUp->getAmount(), c.amount);
  }
  EXPECT_EQ(readerComplaints(), "");
}

TEST_F(VideoPopUpsTest, TheNoticeAndTheRewardCloseWithEitherButtonAndClaimEveryTouch) {
  TKVideoNotAvailablePopUp* notice = TKVideoNotAvailablePopUp::getInstance();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(textOf(notice->pageTitleLbl.get()), "NETWORK_INFORMATION");
  EXPECT_EQ(textOf(notice->okTitleLbl.get()), "NETWORK_ACTION_OK");
  EXPECT_EQ(textOf(notice->receivedTextLbl.get()), "VIDEO_NOT_AVAILABLE_TEXT");
  manager->addAndShowPopUp(notice);
  // The menu exists once the popup is shown. It has a touch priority of its own, as the popup
  // itself claims every touch and the buttons must still hear theirs.
  ASSERT_NE(notice->mainMenu, nullptr);
  EXPECT_EQ(notice->mainMenu->getTouchPriority(), TKVideoOfferPopUp::kMenuTouchPriority);
  // Claiming the touch keeps it from the farm below. The answer does not depend on where the touch
  // lies, so null arguments will do.
  EXPECT_TRUE(notice->ccTouchBegan(nullptr, nullptr));
  notice->okPressed(nullptr);
  EXPECT_EQ(manager->getStackedPopUpCount(), 0u);

  TKGemsAwardedPopup* reward = TKGemsAwardedPopup::getInstance(3, kItemTypeGems);
  ASSERT_NE(reward, nullptr);
  manager->addAndShowPopUp(reward);
  // The notice was closed with its ok button and the reward is closed with its cross; each must
  // leave the manager's stack empty.
  reward->crossPressed(nullptr);
  EXPECT_EQ(manager->getStackedPopUpCount(), 0u);
  EXPECT_EQ(readerComplaints(), "");
}

}  // namespace
}  // namespace videoads
