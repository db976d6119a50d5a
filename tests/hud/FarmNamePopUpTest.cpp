// The farm-name popup: its document and name box, the rename on the tick button (an empty box
// changes nothing, an unchanged name still marks the user record), the tick button off while
// the player types, and the close button.
#include <string>

#include "HudFixture.h"
#include "Classes/UI/ChangeFarmNameUI/TKChangeFarmNameUI.h"
#include "Classes/UI/Common/TKLabelStyle.h"
#include "Classes/UI/SettingLayer/TKSettingLayer.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/Keyboard.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"
#include "tests/support/GameConfigFixture.h"
#include "virtual_goods/config/VGGameConfig.h"

namespace {

using hudtests::HudTest;

// Opens the popup through the settings and types through the engine's keyboard, so the box's
// length limit and its editing callbacks take part as they do for a player.
class FarmNamePopUpTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    hearEffects();
    // The settings' registration intro is seen, so opening them records no tutorial step.
    user->updateTutorialFlag2(1 << (kTutorialStepRegistrationIntro - 32));
    user->setFarmName("Green Acres");
    // Cleared last, so a true flag seen later comes from what the test did and not from this
    // setup.
    user->setIsUserChanged(false);
  }
  // The keyboard and the config are shared instances. Dropping them keeps an open keyboard or the
  // Amazon setting of one test out of the next.
  void TearDown() override {
    engine::Keyboard::destroyInstance();
    VGGameConfig::purgeSharedInstance();
    HudTest::TearDown();
  }
  // The settings popup with the farm-name popup over it, as its button opens them.
  TKChangeFarmNameUI* open() {
    TKSettingLayer* settings = TKSettingLayer::getInstance();
    // The null ends up in the callers' ASSERT_NE, which stops the test with a clear failure.
    if (!settings) return nullptr;
    // The settings go on the stack first, which is why the tests count two popups once the
    // farm-name popup is open.
    manager->addAndShowPopUp(settings);
    settings->changeFarmNameClicked(nullptr);
    app.step();
    // Null when nothing carries the tag or when the node is of another class, so the same call
    // also serves to check that the popup has gone.
    return dynamic_cast<TKChangeFarmNameUI*>(hud->getChildByTag(10025));
  }
  // Replaces the box's text by typing, then presses return.
  static void retype(TKChangeFarmNameUI* popUp, const std::string& text) {
    // The box opens with the current farm name in it, and typing adds to the text, so the old name
    // is deleted one character at a time first.
    engine::EditBox* box = popUp->getNameBox();
    box->openKeyboard();
    while (*box->getText()) engine::Keyboard::getInstance()->deleteBackward();
    engine::Keyboard::getInstance()->type(text);
    // Return is also what switches the tick button on again; without it a following activate()
    // would meet a disabled button.
    engine::Keyboard::getInstance()->pressReturn();
  }
};

TEST_F(FarmNamePopUpTest, OpensWithItsMembersAndTheNameBox) {
  TKChangeFarmNameUI* popUp = open();
  ASSERT_NE(popUp, nullptr);
  // The members have different types, so each is cast to Node* to fit one list.
  for (engine::Node* member : {static_cast<engine::Node*>(popUp->bgSprite_.get()),
                               static_cast<engine::Node*>(popUp->controlsMenu.get()),
                               static_cast<engine::Node*>(popUp->titleLabel.get()),
                               static_cast<engine::Node*>(popUp->tickButton_.get())})
    EXPECT_NE(member, nullptr);
  EXPECT_EQ(readerComplaints(), "");
  EXPECT_EQ(manager->getStackedPopUpCount(), 2u);
  EXPECT_EQ(popUp->controlsMenu->getTouchPriority(), -132);
  EXPECT_EQ(std::string(popUp->titleLabel->getLabel()->getString()), "WHAT_YOUR_FARM_NAME");

  engine::EditBox* box = popUp->getNameBox();
  // Everything below dereferences the box, so a missing one must stop the test.
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getParent(), popUp->bgSprite_.get());
  EXPECT_EQ(box->getContentSize(), engine::Size(600, 65));
  EXPECT_EQ(box->getPosition(), engine::Point(120, 165));
  EXPECT_EQ(box->getAnchorPoint(), engine::Point(0, 0.5f));
  ASSERT_NE(box->getBackground(), nullptr);
  EXPECT_EQ(box->getBackground()->getOriginalSize(), engine::Size(48, 48)) << "the guestEmail.png nine-slice";
  EXPECT_EQ(box->getFontName(), "Arial Rounded MT Bold.ttf");
  EXPECT_FLOAT_EQ(box->getFontSize(), 30);
  EXPECT_EQ(box->getFontColor(), engine::Color3B(80, 43, 0));
  EXPECT_STREQ(box->getText(), "Green Acres");
  EXPECT_STREQ(box->getPlaceHolder(), "Green Acres");
  EXPECT_FLOAT_EQ(box->getPlaceholderFontSize(), 30);
  EXPECT_EQ(box->getPlaceholderFontColor(), engine::Color3B(166, 166, 166));
  EXPECT_EQ(box->getMaxLength(), 20);
  EXPECT_EQ(box->getInputFlag(), engine::EditBoxInputFlag::kSensitive);
  EXPECT_EQ(box->getReturnType(), engine::KeyboardReturnType::kDone);
  EXPECT_EQ(box->getTouchPriority(), -132);
  // The popup is the box's delegate, which is how it hears that editing starts and that return is
  // pressed.
  EXPECT_EQ(box->getDelegate(), popUp);
}

// The config is installed before open(), so it is in place when the popup makes its box; the
// default case expects kDone.
TEST_F(FarmNamePopUpTest, AnAmazonBuildReturnsWithGo) {
  installSharedGameConfig(R"({"amazon_settings": {"is_amazon_build": true}})");
  TKChangeFarmNameUI* popUp = open();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->getNameBox()->getReturnType(), engine::KeyboardReturnType::kGo);
}

// The closes column stands for three results at once: the user is marked, the popup is gone, and
// the stack falls from two to one. The empty name gives false for all three and keeps "Green
// Acres".
TEST_F(FarmNamePopUpTest, TheTickSetsANonEmptyNameAsTyped) {
  struct Case {
    const char* typed;
    const char* farmName;  // afterwards
    bool closes;
  };
  const Case cases[] = {
      {"", "Green Acres", false},
      {"  Sunny \"Hill\" \\ ", "  Sunny \"Hill\" \\ ", true},  // no trimming, no other check
      {"A farm name of thirty characters", "A farm name of thirt", true},  // the box holds 20
      {"Green Acres", "Green Acres", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // An earlier case may have renamed the farm and marked the user, so both are put back before
    // each popup opens.
    user->setFarmName("Green Acres");
    user->setIsUserChanged(false);
    TKChangeFarmNameUI* popUp = open();
    ASSERT_NE(popUp, nullptr);
    retype(popUp, c.typed);
    const int taps = tapSounds();
    // Goes through the menu item, so the button's own enabled state and callback are tested too.
    // The 32 typed characters of the third case arrive here already cut to 20.
    popUp->tickButton_->activate();
    EXPECT_EQ(tapSounds(), taps + 1);
    EXPECT_EQ(user->getFarmName(), c.farmName);
    EXPECT_EQ(user->getIsUserChanged(), c.closes) << "a set name marks the user even when unchanged";
    EXPECT_EQ(hud->getChildByTag(10025) == nullptr, c.closes);
    EXPECT_EQ(manager->getStackedPopUpCount(), c.closes ? 1u : 2u);
    // The empty-name case leaves its popup open, and the others leave the settings, so the stack
    // is cleared before the next open().
    manager->removeAllPopUps();
    app.step();
  }
}

TEST_F(FarmNamePopUpTest, TheTickIsOffFromTheStartOfEditingToTheReturnKey) {
  TKChangeFarmNameUI* popUp = open();
  ASSERT_NE(popUp, nullptr);
  EXPECT_TRUE(popUp->tickButton_->isEnabled());
  popUp->getNameBox()->openKeyboard();
  EXPECT_FALSE(popUp->tickButton_->isEnabled());
  engine::Keyboard::getInstance()->type("New");
  EXPECT_FALSE(popUp->tickButton_->isEnabled());
  // Closing the keyboard ends the editing without the return key, and the button stays off.
  // Opening the box again and pressing return is the way back.
  engine::Keyboard::getInstance()->close();
  EXPECT_FALSE(popUp->tickButton_->isEnabled()) << "only the return key brings it back";
  popUp->getNameBox()->openKeyboard();
  engine::Keyboard::getInstance()->pressReturn();
  EXPECT_TRUE(popUp->tickButton_->isEnabled());
}

TEST_F(FarmNamePopUpTest, CloseLeavesTheNameAndPlaysTheCancelSound) {
  TKChangeFarmNameUI* popUp = open();
  ASSERT_NE(popUp, nullptr);
  // A different name is typed and confirmed with return but never ticked, so closing must throw it
  // away.
  retype(popUp, "Other Farm");
  const int cancels = cancelSounds();
  popUp->closeButtonClicked(nullptr);
  EXPECT_EQ(cancelSounds(), cancels + 1);
  EXPECT_EQ(hud->getChildByTag(10025), nullptr);
  EXPECT_EQ(user->getFarmName(), "Green Acres");
  EXPECT_FALSE(user->getIsUserChanged());
}

}  // namespace
