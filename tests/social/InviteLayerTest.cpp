// The older invite layer: its document and title; the channel sub-panel opened and closed; each
// channel starting its composer or dialog and returning to the main menu at once, the e-mail and
// SMS carrying the player's invite code; accept changing nothing; close removing the layer.
#include <gtest/gtest.h>

#include <string>

#include "Classes/UI/Common/TKLabelStyle.h"
#include "Classes/UI/SettingLayer/TKInviteLayer.h"
#include "InviteFixture.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

namespace invitetests {
namespace {

// Drives the invite layer by calling its button handlers directly and checks the two states it
// moves between: the main menu enabled with the channel panel hidden, or the panel shown with the
// main menu disabled. SetUp puts the layer's texts and the scripted store link in place first,
// because the title and the composed messages are made from them. Calls to the Java side are read
// back from the script, while sounds are compared through running counts.
class InviteLayerTest : public InviteTest {
 protected:
  void SetUp() override {
    InviteTest::SetUp();
    std::string texts = kInviteTexts;
    // Cuts the text map at its last closing brace so that one more key can be spliced in. The
    // added piece starts with a comma, so the map must already hold at least one key.
    texts.erase(texts.rfind('}'));
    texts += R"(, "INVITE_TITLE": "Invite your friends"})";
    KWFileUtil::writeStringToFile(texts, tempDir() + "layer_texts.json");
    KWLocaleManager::sharedInstance()->configure(tempDir() + "layer_texts.json");
    script().setReturn(javaside::kUtilHelper, "getAppStoreHttpLink", std::string("https://store.test/farm"));
  }
  // Gives null when no layer could be made, so the tests assert on the result before using it.
  // Hanging the layer under the HUD lets the last test search there after closing.
  TKInviteLayer* openLayer() {
    TKInviteLayer* layer = TKInviteLayer::getInstance();
    if (layer) hud->addChild(layer);
    return layer;
  }
  // Both halves must hold: a visible panel over a main menu that still takes touches does not
  // count as open.
  static bool subPanelOpen(TKInviteLayer* layer) {
    return layer->controlLayer_->isVisible() && !layer->buttonsMenu->isEnabled();
  }
};

TEST_F(InviteLayerTest, OpensOnItsMainMenuWithItsTitle) {
  TKInviteLayer* layer = openLayer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(app.readerComplaints(), "");
  engine::Node* members[] = {layer->buttonsMenu.get(),     layer->controlLayer_.get(),    layer->controlMenu_.get(),
                             layer->backgroundSp_.get(),   layer->acceptButton_.get(),    layer->titleTextLabel.get(),
                             layer->inviteNewButton_.get(), layer->sendViaMailBtn_.get(), layer->sendViaSmsBtn_.get()};
  for (engine::Node* member : members) EXPECT_NE(member, nullptr);
  ASSERT_NE(layer->titleTextLabel->getLabel(), nullptr);
  EXPECT_STREQ(layer->titleTextLabel->getLabel()->getString(), "Invite your friends");
  EXPECT_FALSE(layer->controlLayer_->isVisible());
  EXPECT_TRUE(layer->buttonsMenu->isEnabled());
  EXPECT_EQ(layer->buttonsMenu->getTouchPriority(), TKInviteLayer::kTouchPriority);
  EXPECT_EQ(layer->controlMenu_->getTouchPriority(), TKInviteLayer::kTouchPriority);
  EXPECT_FALSE(layer->getRemoved());
}

TEST_F(InviteLayerTest, EachChannelStartsAndReturnsToTheMainMenu) {
  struct Case {
    const char* name;
    void (TKInviteLayer::*press)(engine::Ref*);
    const char* method;
    bool carriesCode;
  };
  const Case cases[] = {
      {"e-mail", &TKInviteLayer::sendViaEmail, "openInviteEmailDialog", true},
      {"sms", &TKInviteLayer::sendViaSms, "openInviteSmsDialog", true},
      {"facebook", &TKInviteLayer::inviteViaFb, "inviteViaFbFeed", false},
  };
  TKInviteLayer* layer = openLayer();
  ASSERT_NE(layer, nullptr);
  // One layer serves all the cases, so the panel must also open again after a channel has closed
  // it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer->inviteNewClicked(nullptr);
    ASSERT_TRUE(subPanelOpen(layer));
    // Counted after the panel has opened, so a sound from opening it cannot enter the difference
    // of one checked below.
    const int taps = tapSounds();
    (layer->*c.press)(nullptr);
    // The count runs from the start of the test; it can be exactly one because no two cases share
    // a Java method.
    ASSERT_EQ(script().count(c.method), 1u);
    EXPECT_FALSE(layer->controlLayer_->isVisible());
    EXPECT_TRUE(layer->buttonsMenu->isEnabled());
    EXPECT_EQ(tapSounds(), taps + 1);
    if (!c.carriesCode) continue;
    const javaside::JavaCall call = script().last(c.method);
    EXPECT_EQ(call.args[0].asString(), "Invite to Hollowmere;");
    const std::string body = call.args[1].asString();
    EXPECT_NE(body.find("code: MINE01"), std::string::npos) << body;
    EXPECT_NE(body.find("Link to download: https://store.test/farm"), std::string::npos) << body;
    EXPECT_EQ(body.find("u77"), std::string::npos) << "the user id is no code: " << body;
  }
}

TEST_F(InviteLayerTest, TheSubPanelsCloseAcceptAndTheLayersClose) {
  TKInviteLayer* layer = openLayer();
  ASSERT_NE(layer, nullptr);
  layer->inviteNewClicked(nullptr);
  layer->closeControlLayerClicked(nullptr);
  EXPECT_FALSE(layer->controlLayer_->isVisible());
  EXPECT_TRUE(layer->buttonsMenu->isEnabled());
  EXPECT_EQ(cancelSounds(), 1);

  // Pressed while the panel is closed: accept must neither reopen it nor reach any of the three
  // channels.
  layer->acceptClicked(nullptr);
  EXPECT_FALSE(layer->controlLayer_->isVisible());
  EXPECT_TRUE(layer->buttonsMenu->isEnabled());
  EXPECT_EQ(script().count("openInviteEmailDialog") + script().count("openInviteSmsDialog") +
                script().count("inviteViaFbFeed"),
            0u);

  layer->closePopUpClicked(nullptr);
  // The running count includes the cancel sound of the sub-panel, so the layer's own close adds
  // the second.
  EXPECT_EQ(cancelSounds(), 2);
  EXPECT_EQ(app.find<TKInviteLayer>(hud), nullptr);
}

}  // namespace
}  // namespace invitetests
