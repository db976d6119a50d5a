// The generic alert and its form variant, the skip-tutorial confirmation, the block layer, and
// the touches the three popups keep from what lies below them.
#include <functional>
#include <memory>

#include "HudFixture.h"
#include "Classes/UI/Common/TKAlertLayer.h"
#include "Classes/UI/Common/TKBlockLayer.h"
#include "Classes/UI/DeleteConfirm/TKDeleteObjectConfirm.h"
#include "Classes/UI/SettingLayer/TKSettingLayer.h"
#include "Classes/UI/TKSkipTutorialConfirmPopUp/TKSkipTutorialConfirmPopUp.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/TouchDispatcher.h"

namespace {

using hudtests::HudTest;

// Keeps the calls in order by name, so a test can tell a wrong button from a missing or doubled
// call.
class RecordingAlertDelegate : public engine::Ref, public TKAlertLayerDelegate {
 public:
  void onAlertOkButtonPressed() override { calls.push_back("ok"); }
  void onAlertTickButtonPressed() override { calls.push_back("tick"); }
  std::vector<std::string> calls;
};

// A layer under the popups that counts the touches that reach it.
class TouchProbe : public engine::Layer {
 public:
  bool ccTouchBegan(engine::Touch*, engine::Event*) override {
    // Returning true claims the touch, as a real button below the popup would.
    ++began;
    return true;
  }
  int began = 0;
};

class AlertsTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    hearEffects();
  }
  // Shows the alert through the popup manager and runs one frame, so it is on screen when the
  // caller gets it. A failed creation is reported here and returned as null, so callers that use
  // the alert further check it first.
  TKAlertLayer* showAlert(TKAlertLayerDelegate* delegate) {
    TKAlertLayer* alert = TKAlertLayer::getInstance("A title", "A message", delegate);
    EXPECT_NE(alert, nullptr);
    if (alert) manager->addAndShowPopUp(alert);
    app.step();
    return alert;
  }
  static std::string text(engine::LabelTTF* label) { return label ? label->getString() : "<none>"; }
};

TEST_F(AlertsTest, TheAlertIsReadWithEveryMemberAndItsTexts) {
  TKAlertLayer* alert = showAlert(nullptr);
  ASSERT_NE(alert, nullptr);
  // These pointers are filled when the layout is read, so a null one means that a name in the
  // layout and its member no longer match.
  engine::Node* members[] = {alert->formNode.get(),      alert->buttonsMenu_.get(),   alert->titleLabel.get(),
                             alert->BackgroundSp_.get(), alert->closeButton_.get(),   alert->tickButton.get(),
                             alert->emailLabel.get(),    alert->okButtonLabel.get(),  alert->userNameLabel.get(),
                             alert->messageLabel_.get(), alert->emailTextLabel.get(), alert->userNameTextLabel.get()};
  for (engine::Node* member : members) EXPECT_NE(member, nullptr);
  EXPECT_EQ(readerComplaints(), "");
  EXPECT_EQ(text(alert->titleLabel.get()), "A title");
  EXPECT_EQ(text(alert->messageLabel_.get()), "A message");
  // The button shows the text key itself here, so the test checks which key is used and not a
  // translation.
  EXPECT_EQ(text(alert->okButtonLabel.get()), "NETWORK_ACTION_OK");
  EXPECT_EQ(alert->buttonsMenu_->getTouchPriority(), -132);
  EXPECT_FALSE(alert->isFormVariant());
  EXPECT_FALSE(alert->formNode->isVisible());
}

TEST_F(AlertsTest, EachButtonTellsItsDelegateThenSoundsAndCloses) {
  struct Case {
    bool tick;
    bool withDelegate;
    const char* call;
    int taps;
    // The table pairs each button with its own sound: the close button reports ok and plays the
    // cancel sound, and the tick button reports tick and plays the tap sound. Without a delegate
    // the sound and the closing stay the same.
    int cancels;
  } cases[] = {
      {false, true, "ok", 0, 1},
      {true, true, "tick", 1, 0},
      {false, false, nullptr, 0, 1},
      {true, false, nullptr, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tick ? "tick" : "ok") + (c.withDelegate ? " with delegate" : " without delegate"));
    RecordingAlertDelegate delegate;
    // Sounds add up over the four cases of the loop, so each case compares the growth since its
    // own start and not the total.
    const int tapsBefore = tapSounds();
    const int cancelsBefore = cancelSounds();
    TKAlertLayer* alert = showAlert(c.withDelegate ? &delegate : nullptr);
    ASSERT_NE(alert, nullptr);
    if (c.tick) {
      alert->tickButtonPressed(nullptr);
    } else {
      alert->closeButtonPressed(nullptr);
    }
    EXPECT_EQ(delegate.calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    EXPECT_EQ(tapSounds() - tapsBefore, c.taps);
    EXPECT_EQ(cancelSounds() - cancelsBefore, c.cancels);
    // No frame is run after the press, so the alert must have left both the manager's stack and
    // the HUD by the time the handler returns.
    EXPECT_EQ(manager->getStackedPopUpCount(), 0u);
    EXPECT_TRUE(app.findAll<TKAlertLayer>(hud).empty());
  }
}

TEST_F(AlertsTest, TheFormVariantShowsTheAccountAndReopensSettingsWhenItGoes) {
  TKAlertLayer* alert = TKAlertLayer::getInstance("ACCOUNT_CREATED", "ACCOUNT_CREATED_SUCCESS_MSG", nullptr);
  ASSERT_NE(alert, nullptr);
  // The form is filled in before the alert is added to the manager, which also turns a plain alert
  // into the form variant.
  alert->showForm("Daisy", "daisy@example.com");
  manager->addAndShowPopUp(alert);
  EXPECT_TRUE(alert->isFormVariant());
  EXPECT_TRUE(alert->formNode->isVisible());
  // The form hides the close button and its label, which leaves the tick as the button that ends
  // it.
  EXPECT_FALSE(alert->closeButton_->isVisible());
  EXPECT_FALSE(alert->okButtonLabel->isVisible());
  EXPECT_EQ(text(alert->userNameTextLabel.get()), "Daisy");
  EXPECT_EQ(text(alert->emailTextLabel.get()), "daisy@example.com");
  EXPECT_EQ(text(alert->userNameLabel.get()), "USER_NAME");
  EXPECT_EQ(text(alert->emailLabel.get()), "EMAIL_ID");

  alert->tickButtonPressed(nullptr);
  auto settings = app.findAll<TKSettingLayer>(hud);
  ASSERT_EQ(settings.size(), 1u);
  // The stack holds one popup again, but it is now the settings layer: the alert went first and
  // its going opened the settings.
  EXPECT_EQ(manager->getStackedPopUpCount(), 1u);
  EXPECT_TRUE(app.findAll<TKAlertLayer>(hud).empty());
}

TEST_F(AlertsTest, APlainAlertOpensNothingWhenItGoes) {
  showAlert(nullptr)->closeButtonPressed(nullptr);
  EXPECT_TRUE(app.findAll<TKSettingLayer>(hud).empty());
  EXPECT_EQ(manager->getStackedPopUpCount(), 0u);
}

TEST_F(AlertsTest, ShowPutsTheAlertStraightOnTheHud) {
  TKAlertLayer* alert = TKAlertLayer::getInstance("t", "m", nullptr);
  ASSERT_NE(alert, nullptr);
  alert->show();
  EXPECT_EQ(hud->getChildByTag(10000), alert);
  EXPECT_EQ(alert->getZOrder(), 99999);
  // show places the alert on the HUD with a fixed tag and z-order and bypasses the manager, so the
  // stack stays empty and removing the current popup would not reach this alert.
  EXPECT_EQ(manager->getStackedPopUpCount(), 0u);
}

TEST_F(AlertsTest, ATapBesideTheButtonsReachesNothingBelow) {
  auto probe = engine::RefPtr<TouchProbe>::adopt(new TouchProbe());
  probe->init();
  probe->setTouchMode(engine::TouchMode::kOneByOne);
  probe->setTouchPriority(-131);  // above the HUD's own menus, below the popups
  probe->setTouchEnabled(true);
  hud->addChild(probe.get(), 1);
  app.step();
  const engine::Point beside(40, 40);
  // This tap is the control. Without it, a probe that never hears anything would make every check
  // below pass.
  app.tap(beside);
  ASSERT_EQ(probe->began, 1) << "the probe hears taps while no popup shows";

  using Make = std::function<TKBasePopUp*()>;
  // Functions are stored and not popups, so each popup is created only when its turn comes, after
  // the one before it has been removed.
  const std::pair<const char*, Make> popUps[] = {
      {"alert", [] { return TKAlertLayer::getInstance("t", "m", nullptr); }},
      {"delete", [] { return TKDeleteObjectConfirm::getInstance(nullptr); }},
      {"skip", [] { return TKSkipTutorialConfirmPopUp::getInstance(""); }},
  };
  for (const auto& [name, make] : popUps) {
    SCOPED_TRACE(name);
    TKBasePopUp* popUp = make();
    ASSERT_NE(popUp, nullptr);
    manager->addAndShowPopUp(popUp);
    app.step();
    const int before = probe->began;
    app.tap(beside);
    EXPECT_EQ(probe->began, before);
    EXPECT_EQ(popUp->getParent(), hud) << "a tap beside the buttons closes nothing";
    // The popup is taken away and a frame is run before the next turn, or the next popup would be
    // tested with this one still blocking the tap.
    manager->removeCurrentPopUp();
    app.step();
  }
}

TEST_F(AlertsTest, SkipConfirmationCancelIsSilentAndConfirmSkips) {
  KWRef<KWMap> reply =
      KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(R"({"CustomConfig": {"skip_tutorial_enable": true}})"));
  TKGameConstants::sharedGameConstants()->populateCustomObj(reply.get());  // the server allows a skip
  // The cancel half needs a running tutorial and a visible skip button to show that nothing
  // changed, so the flag is set to 0 and the top HUD is shown before the popup opens.
  user->updateTutorialFlag(0);
  hud->showTopHud();
  const int effectsBefore = static_cast<int>(app.audioCalls().size());
  TKSkipTutorialConfirmPopUp* confirm = TKSkipTutorialConfirmPopUp::getInstance("kept");
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->getPopUpText(), "kept");
  EXPECT_EQ(confirm->buttonsMenu_->getTouchPriority(), -132);
  manager->addAndShowPopUp(confirm);
  confirm->cancelButtonPressed(nullptr);
  EXPECT_EQ(manager->getStackedPopUpCount(), 0u);
  EXPECT_TRUE(TKGameState::sharedGameState()->getTutorialManager()->isTutorialActive());
  EXPECT_TRUE(hud->skipTutorialButton->isVisible());
  // The count covers all audio calls and not just the tap and cancel sounds, so a sound of any
  // kind would be noticed.
  EXPECT_EQ(static_cast<int>(app.audioCalls().size()), effectsBefore);

  // Cancelling closed the first popup, so a new one is made for the confirm half. This time the
  // skip button must go, again without a sound.
  confirm = TKSkipTutorialConfirmPopUp::getInstance("");
  manager->addAndShowPopUp(confirm);
  confirm->confirmButtonPressed(nullptr);
  EXPECT_EQ(manager->getStackedPopUpCount(), 0u);
  EXPECT_FALSE(hud->skipTutorialButton->isVisible());
  EXPECT_EQ(static_cast<int>(app.audioCalls().size()), effectsBefore);
}

TEST_F(AlertsTest, TheBlockLayerClosesWithItsCrossAndBringsTheTopBarBack) {
  // The top bar is hidden first, and that is checked, so that its return at the end can only come
  // from closing the block layer.
  hud->hideTopHud(false);
  ASSERT_FALSE(hud->settingsButton->isVisible());
  auto* block = TKBlockLayer::create();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->closeItem->getPosition(), engine::Point(890, 580));
  EXPECT_EQ(block->getChildren()->objectAtIndex(0), block->blockMenu.get()) << "the cross lies above the blocking item";
  // Children with the same z-order are drawn in list order, so the cross has to follow the
  // blocking menu to lie above it.
  EXPECT_EQ(block->getChildren()->objectAtIndex(1), block->closeMenu.get());
  app.scene()->addChild(block, 10);
  const int cancels = cancelSounds();
  block->closeButtonPressed(nullptr);
  EXPECT_EQ(block->getParent(), nullptr);
  EXPECT_EQ(cancelSounds(), cancels + 1);
  EXPECT_TRUE(hud->settingsButton->isVisible());
}

}  // namespace
