// The rate-us popup: its document and texts, the three buttons' outcomes and the advertisement
// gate when it goes, also with another start-up popup queued behind it.
#include "HudFixture.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "Classes/UI/RateUs/TKRateUsPopUp.h"
#include "Classes/GameState/TKUserState.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"

namespace {

using hudtests::HudTest;

// Drives the popup through the start-up queue and reads its effects from outside: scripted Java
// calls for events and the store, the log for the advertisement gate, and the user stats for the
// rating. The counters run on through a test, so a test that acts more than once compares
// differences.
class RateUsPopUpTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    hearEffects();
    // The analytics events are read back from the partner SDK.
    savedHooks_ = TKAnalyticsHooks::shared();
    // With the partner reported as integrated, an event arrives as a reportEventWithParams call,
    // which is what events() counts.
    TKAnalyticsHooks::shared().tesseraIntegrated = [] { return true; };
  }
  void TearDown() override {
    // The hooks are shared by the whole process, so the copy goes back before the next test can
    // meet the lambda set here.
    TKAnalyticsHooks::shared() = savedHooks_;
    HudTest::TearDown();
  }
  int events(const std::string& id) {
    int count = 0;
    for (const javaside::JavaCall& call : script().calls("reportEventWithParams"))
      if (call.args[0].asString() == id) ++count;
    return count;
  }
  // Only queues the popup; it reaches the screen when showStartUpPopUpIfAvailable runs. A failed
  // creation is recorded and comes back as null.
  TKRateUsPopUp* queue() {
    TKRateUsPopUp* popUp = TKRateUsPopUp::getInstance();
    EXPECT_NE(popUp, nullptr);
    if (popUp) manager->addStartUpPopUp(popUp, kStartUpPopPriorityRateUs);
    return popUp;
  }
  int gatePassed() const { return logCount("showAdsPopUp 2"); }
  int rated() const { return TKGameState::sharedGameState()->getUserStats()->getRatedValue(); }

 private:
  TKAnalyticsHooks savedHooks_;
};

TEST_F(RateUsPopUpTest, TheDocumentGivesTheMembersTextsAndTheOpeningEvent) {
  TKRateUsPopUp* popUp = TKRateUsPopUp::getInstance();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(readerComplaints(), "");
  for (engine::Node* member : std::initializer_list<engine::Node*>{
           popUp->rateUsMenu.get(), popUp->bodyLabel.get(), popUp->titleLabel.get(), popUp->rateNowLabel.get(),
           popUp->rateLaterLabel.get(), popUp->backgroundImage.get()})
    EXPECT_NE(member, nullptr);
  EXPECT_EQ(popUp->rateUsMenu->getTouchPriority(), -132);
  EXPECT_EQ(std::string(popUp->bodyLabel->getString()), " ") << "no configured body";
  EXPECT_EQ(std::string(popUp->titleLabel->getString()), "RATE_US");
  EXPECT_EQ(std::string(popUp->rateNowLabel->getString()), "RATE_NOW");
  EXPECT_EQ(std::string(popUp->rateLaterLabel->getString()), "RATE_LATER");
  // The popup was never queued or added to the screen here, so creating it is already enough to
  // send the event.
  EXPECT_EQ(events("RATE_US"), 1);
}

TEST_F(RateUsPopUpTest, EachButtonHasItsOutcome) {
  enum Button { kNow, kLater, kClose };
  // Rating now stores 1, opens the store once and stays away from the gate. The other two buttons
  // report the same RATE_LATER event and pass the gate; they differ only in the sound, a tap or a
  // cancel.
  struct Case {
    Button button;
    const char* event;
    int taps, cancels;
    int rated;
    size_t stores;
    int gates;
  } cases[] = {
      {kNow, "RATE_NOW", 1, 0, 1, 1, 0},
      {kLater, "RATE_LATER", 1, 0, 0, 0, 1},
      {kClose, "RATE_LATER", 0, 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The first row leaves the rating at 1, and the rows after it expect 0.
    TKGameState::sharedGameState()->getUserStats()->setRatedValue(0);
    const int taps = tapSounds(), cancels = cancelSounds(), gates = gatePassed();
    const int sent = events(c.event);
    const size_t stores = script().count("openAppGooglePlay");
    TKRateUsPopUp* popUp = queue();
    ASSERT_NE(popUp, nullptr);
    manager->showStartUpPopUpIfAvailable();
    ASSERT_EQ(popUp->getParent(), hud);
    // The button takes the popup off its parent, which may drop the last reference. The extra one
    // keeps getParent() valid after the press.
    engine::RefPtr<TKRateUsPopUp> held = engine::RefPtr<TKRateUsPopUp>::retain(popUp);
    switch (c.button) {
      case kNow: popUp->rateNowButtonPressed(nullptr); break;
      case kLater: popUp->rateLaterButtonPressed(nullptr); break;
      case kClose: popUp->closeButtonPressed(nullptr); break;
    }
    EXPECT_EQ(popUp->getParent(), nullptr);
    EXPECT_EQ(tapSounds() - taps, c.taps);
    EXPECT_EQ(cancelSounds() - cancels, c.cancels);
    EXPECT_EQ(events(c.event), sent + 1);
    EXPECT_EQ(rated(), c.rated);
    EXPECT_EQ(script().count("openAppGooglePlay"), stores + c.stores);
    EXPECT_EQ(gatePassed() - gates, c.gates);
    EXPECT_EQ(manager->getshowingPopUpCount(), 0);
  }
}

TEST_F(RateUsPopUpTest, AQueuedPopUpBehindItShowsAndNoAdvertisementFollows) {
  TKRateUsPopUp* rateUs = queue();
  engine::RefPtr<TKRateUsPopUp> held = engine::RefPtr<TKRateUsPopUp>::retain(rateUs);
  // A second popup of the same class, queued under another priority, serves as the one waiting
  // behind.
  TKRateUsPopUp* next = TKRateUsPopUp::getInstance();
  ASSERT_NE(next, nullptr);
  manager->addStartUpPopUp(next, kStartUpPopPriorityUserMessage);
  manager->showStartUpPopUpIfAvailable();
  // Taken after the show, so that only a gate passed by the closing would count.
  const int gates = gatePassed();
  rateUs->rateLaterButtonPressed(nullptr);
  EXPECT_EQ(gatePassed(), gates);
  EXPECT_EQ(next->getParent(), hud);
}

TEST_F(RateUsPopUpTest, TheBackKeyClosesItWithoutAnAdvertisement) {
  TKRateUsPopUp* popUp = queue();
  engine::RefPtr<TKRateUsPopUp> held = engine::RefPtr<TKRateUsPopUp>::retain(popUp);
  manager->showStartUpPopUpIfAvailable();
  app.step();
  const int gates = gatePassed();
  app.back();
  EXPECT_EQ(popUp->getParent(), nullptr);
  // The back key leaves the later choice unset and the gate count unchanged, unlike
  // closeButtonPressed, which passes the gate once.
  EXPECT_FALSE(popUp->getIsRateLaterChosen());
  EXPECT_EQ(gatePassed(), gates);
}

}  // namespace
