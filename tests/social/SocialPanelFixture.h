// Shared set-up of the social panel tests: the posting fixture's player u77 on the scripted
// network with the farm scene and its HUD, texts for the panel's keys, and linked users in the
// game database: bot 7, players of every relation, a needy follower, and the player's own id as
// a friend (a visit the visit manager refuses). Helpers open the panel through the HUD, find its
// rows and read back the partner SDK's events.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "Classes/Social/TKGameDBManager.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/SocialUI/TKSocialItemCell.h"
#include "Classes/UI/SocialUI/TKSocialScene.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/engine/Texture2D.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "tests/posting/GameDbRows.h"
#include "tests/posting/PostingFixture.h"
#include "virtual_goods/VGUtil.h"

namespace socialpanel {

inline const char* kTexts = R"({"FRIENDS": "Friends", "FOLLOWERS": "Followers", "HELPERS": "Helpers",
  "SOCAIL_NO_RECORD_MSG_1": "No helpers yet", "SOCAIL_NO_RECORD_MSG_2": "No friends yet",
  "SOCAIL_NO_RECORD_MSG_3": "No followers yet", "SOCAIL_NO_RECORD_MSG_4": "Nobody needs help",
  "FAN_PAGE": "Fan page", "CONNECT": "Connect", "NEW_TEXT": "New", "SOCIAL_SCENE_NEEDY_HELP_TEXT": "Needs help"})";

class SocialPanelTest : public postingtests::PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    // The panel's intros were seen, so no intro box takes the taps.
    TKUser* player = state()->getUser();
    player->updateTutorialFlag2(player->getTutorialFlag2() | (1 << (kTutorialStepFriendsIntro - 32)) | (1 << (kTutorialStepFollowersIntro - 32)));
    player->setIsUserChanged(false);
    KWRef<KWMap> configuration = KWRef<KWMap>::adopt(
        KWJsonUtil::createKWMapFromString(R"({"GlobalConfig": {}, "GameConfig": {}, "CustomConfig": {}})"));
    TKGameConstants::sharedGameConstants()->populateCustomObj(configuration.get());
    KWFileUtil::writeStringToFile(kTexts, tempDir() + "texts.json");
    KWLocaleManager::sharedInstance()->configure(tempDir() + "texts.json");
    VGUtil::sStorePath_.clear();
    TKGameDBManager::sharedInstance()->populateGameDB();
    // Friends tab without Facebook: fan page, connect, bot 7, then the followed player Ann, the
    // player's own id and the game friend Dee; Cy follows and asks for help.
    sql("INSERT INTO social_linked_users VALUES ('7', 'Robo', '', 12, 0, 21, 1, 0);"
        "INSERT INTO social_linked_users VALUES ('f3', 'Ann', 'fbAnn', 5, 3, 23, 1, 0);"
        "INSERT INTO social_linked_users VALUES ('u77', 'Me', '', 1, 3, 24, 1, 0);"
        "INSERT INTO social_linked_users VALUES ('g7', 'Dee', '', 9, 7, 27, 1, 0);"
        "INSERT INTO social_linked_users VALUES ('f4', 'Cy', '', 4, 4, 34, 1, 1);"
        "INSERT INTO social_linked_users VALUES ('fb1', 'Bob', 'fbBob', 6, 1, 41, 1, 0)");
    hud = TKControlLayer::sharedControlLayer();
    savedHooks_ = TKAnalyticsHooks::shared();
    TKAnalyticsHooks::shared().tesseraIntegrated = [] { return true; };
  }
  void TearDown() override {
    TKAnalyticsHooks::shared() = savedHooks_;
    TKAnalyticsManager::purgeSharedInstance();
    VGUtil::sStorePath_.clear();
    PostingTest::TearDown();
  }

  static void sql(const std::string& text) { postingtests::gameDbSql(text); }
  static TKSocialManagerTwo* store() { return TKSocialManagerTwo::getSharedInstance(); }

  // The panel opened by the HUD's social button on the store's selected tab.
  TKSocialScene* open(int tab = kGSocialTabFriends) {
    store()->setSelectedTab(static_cast<kGSocialTabType>(tab));
    hud->socialClicked(nullptr);
    app.step();
    return hud->getSocialScene();
  }
  static std::vector<std::string> ids(KWArray* list) {
    std::vector<std::string> out;
    for (int i = 0; list && i < list->count(); ++i)
      out.push_back(static_cast<TKSocialModelTwo*>(list->getValueAtIndex(i))->getUserId());
    return out;
  }
  static TKSocialItemCell* cell(TKSocialScene* panel, unsigned index) {
    return dynamic_cast<TKSocialItemCell*>(panel->getTableView()->cellAtIndex(index));
  }
  // The index of the user in the shown list, or -1.
  static int indexOf(TKSocialScene* panel, const std::string& userId) {
    const std::vector<std::string> shown = ids(panel->getShownList());
    for (size_t i = 0; i < shown.size(); ++i)
      if (shown[i] == userId) return static_cast<int>(i);
    return -1;
  }
  static std::string pictureOf(TKSocialItemCell* row) {
    engine::Texture2D* texture = row && row->userSprite_ ? row->userSprite_->getTexture() : nullptr;
    return texture ? texture->getPath().substr(texture->getPath().find_last_of('/') + 1) : "(none)";
  }
  static std::string text(engine::LabelTTF* label) { return label ? label->getString() : "(none)"; }
  // A point on the row's background.
  static engine::Point onRow(TKSocialItemCell* row) { return testsupport::HeadlessApp::centreOf(row->cellBGSp_.get()); }

  // The fields of each event of the id that the partner SDK got.
  std::vector<KWRef<KWMap>> events(const std::string& id) {
    app.advanceSeconds(0.2);
    std::vector<KWRef<KWMap>> out;
    for (const javaside::JavaCall& call : script().calls("reportEventWithParams"))
      if (call.args[0].asString() == id)
        out.push_back(KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(call.args[1].asString())));
    return out;
  }
  size_t fanPageOpenings() { return script().count("openFanPage"); }

  TKControlLayer* hud = nullptr;

 private:
  TKAnalyticsHooks savedHooks_;
};

}  // namespace socialpanel
