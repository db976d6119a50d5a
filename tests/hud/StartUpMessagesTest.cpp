// The start-up prompts: the rate-us decision over the catalogue's constants, the choice of the
// server user message and its popup's actions, and the server awards with their popup.
#include <filesystem>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "tests/support/ServerClock.h"
#include "tests/support/StoreReadFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "Classes/Analytics/TKEventLogManager.h"
#include "Classes/Catalogue/Configuration/TKVGConfigurationStore.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/Constants/TKVGGameConstants.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Loader/TKResourceInfo.h"
#include "Classes/UI/Awards/TKAwardManager.h"
#include "Classes/UI/RateUs/TKRateUsManager.h"
#include "Classes/UI/RateUs/TKRateUsPopUp.h"
#include "Classes/UI/TKAwardsPopup.h"
#include "Classes/UI/UserMessagePopUp/TKUserMessageManager.h"
#include "Classes/UI/UserMessagePopUp/TKUserMessageMeta.h"
#include "Classes/UI/UserMessagePopUp/TKUserMessagePopUp.h"
#include "virtual_goods/catalogue/VGItem.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"

namespace {

using hudtests::HudTest;

// adopt takes over the reference the create call hands out, so the KWRef owns the array. A call
// site that passes array(...).get() may do so because the temporary lives until the whole
// expression, load included, has ended.
KWRef<KWArray> array(const std::string& json) { return KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(json)); }

// Base of the tests below. It offers a constants catalogue built on the spot, a settable server
// clock, and the count of queued popups. Tests let a manager decide, then look at whether the
// count rose, at the user stats and at the currency records.
class StartUpTest : public HudTest {
 protected:
  // Currency changes are heard as the currency log's records: amount and reason.
  void SetUp() override {
    HudTest::SetUp();
    // Copied before the currency listener is set up, so that TearDown restores the hooks as they
    // were before it.
    savedHooks_ = TKAnalyticsHooks::shared();
    hudtests::hearCurrencyRecords(&currencyLog);
  }
  void TearDown() override {
    TKAnalyticsHooks::shared() = savedHooks_;
    TKAnalyticsManager::purgeSharedInstance();
    // Drops the constants that installRateUs put in, so that a later test does not read them as
    // its own.
    VGObject::freeAccessMap();
    TKUserMessageManager::purgeSharedInstance();
    HudTest::TearDown();
  }
  TKUserState* counters() { return TKGameState::sharedGameState()->getUserStats(); }
  // The number rises as soon as a popup is queued, before it is shown, so comparing it around a
  // check tells whether the check queued one.
  int queued() { return manager->getshowingPopUpCount(); }
  std::vector<std::string> currencyLog;
  TKAnalyticsHooks savedHooks_;

  // The game constants "2_5_1" with the rate-us group as given (JSON text).
  void installRateUs(const std::string& group) {
    // The old constants must leave the access map and the old file must be removed, because one
    // test installs several groups in turn under the same path and the same id.
    VGObject::freeAccessMap();
    const std::string path = app.folder() + "constants.sqlite";
    std::filesystem::remove(path);
    {
      // The block ends the builder's life before the store is read, so the reader opens a finished
      // database.
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(2, "Configuration", "1,2,0,0");
      b.categoriesTable(2);
      b.category(2, 5, "Constants", true, "1,4,0,0");
      // The columns come from the class's own declarations, so the table matches what the reader
      // asks for. Store 2, category 5 and row 1 together make the id 2_5_1.
      b.itemsTable(2, 5, "items", farmtest::ownColumnDeclarations<TKVGGameConstants, VGItem>({kVGLangugaeCodeEnglish}));
      // The group is set between single quotes in the SQL text, so the JSON given must not contain
      // one.
      b.sql("INSERT INTO store2cat5items (_id, _name, rate_us_constants) VALUES (1, 'c', '" + group + "');");
    }
    // An ASSERT in a helper leaves only the helper; the calling test records the failure and runs
    // on.
    ASSERT_EQ(farmtest::readStoreAs<TKVGConfigurationStore>(path, 2).code, kKWSqliteStatusOK);
  }
  void serverTime(int64_t seconds) { testsupport::synchroniseServerClock(seconds); }
};

// ---- rate-us ----

TEST_F(StartUpTest, RateUsComesWhenTheIntervalOfLoadsIsReached) {
  installRateUs(R"({"rate_us": 1, "max_popups": 5, "minimum_level": 2, "sessions_interval": 3})");
  user->setLevel(2);
  counters()->setRateCount(0);
  TKRateUsManager* rateUs = TKGameState::sharedGameState()->getRateUsManager();
  std::vector<int> queuedAt;
  // With an interval of 3, loads 1 to 3 raise the count to 1, 2 and 3. Load 4 finds the interval
  // reached, queues the popup and starts the count again, so loads 5 to 7 count and load 8 queues
  // the second one. A popup therefore comes at every fourth load, not every third.
  for (int load = 1; load <= 8; ++load) {
    const int before = queued();
    rateUs->checkConditionsToShowPopUp();
    if (queued() > before) queuedAt.push_back(load);
    if (load <= 3) {
      EXPECT_EQ(counters()->getRateCount(), load);
    }
  }
  EXPECT_EQ(queuedAt, (std::vector<int>{4, 8}));
  EXPECT_EQ(counters()->getRatePopUpCount(), 2);
  EXPECT_TRUE(counters()->isStatsChanged()) << "the count goes out with the next post";
}

TEST_F(StartUpTest, RateUsLeavesTheCountAloneWhenItMayNotCome) {
  // Each row breaks one condition and satisfies the others. The interval of 0 is already reached
  // by a count of 1, so it cannot be what holds the popup back. In the last row the interval is
  // missing, and that alone stops the popup.
  const struct {
    const char* name;
    const char* group;
    int level, rated, popUps;
  } cases[] = {
      {"below the level", R"({"rate_us": 1, "max_popups": 5, "minimum_level": 3, "sessions_interval": 0})", 2, 0, 0},
      {"rated", R"({"rate_us": 1, "max_popups": 5, "minimum_level": 1, "sessions_interval": 0})", 2, 1, 0},
      {"at max_popups", R"({"rate_us": 1, "max_popups": 2, "minimum_level": 1, "sessions_interval": 0})", 2, 0, 2},
      {"switched off", R"({"rate_us": 0, "max_popups": 5, "minimum_level": 1, "sessions_interval": 0})", 2, 0, 0},
      {"a missing key", R"({"rate_us": 1, "max_popups": 5, "minimum_level": 1})", 2, 0, 0},
  };
  // The popup count can only be raised, so the 2 from the third row stays for the rows after it.
  // Their maximum of 5 keeps it from deciding them.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    installRateUs(c.group);
    user->setLevel(c.level);
    counters()->setRatedValue(c.rated);
    while (counters()->getRatePopUpCount() < c.popUps) counters()->incRatePopUpCount();
    counters()->setRateCount(1);
    const int before = queued();
    TKGameState::sharedGameState()->getRateUsManager()->checkConditionsToShowPopUp();
    // A refused check neither raises the count nor starts it again, so it stays at 1.
    EXPECT_EQ(counters()->getRateCount(), 1);
    EXPECT_EQ(queued(), before);
  }
}

// ---- user messages ----

class UserMessageTest : public StartUpTest {
 protected:
  void SetUp() override {
    StartUpTest::SetUp();
    // The version equals both target limits that load() writes, and level 3 lies just below the
    // min_level of 4 used later.
    script().setReturn(javaside::kUtilHelper, "getAppVersion", 1.5f);
    user->setLevel(3);
  }
  TKUserMessageManager* messages() { return TKUserMessageManager::sharedInstance(); }
  // Messages live over [start, 2000) for version 1.5, id = start.
  void load(const std::vector<int>& starts, const std::string& extra = "") {
    // The ids equal the start times, so a later message is also a newer one. The extra text goes
    // last in each object and may repeat an earlier key, as the version test does; the later value
    // then counts.
    std::string list = "[";
    for (size_t i = 0; i < starts.size(); ++i) {
      const std::string start = std::to_string(starts[i]);
      list += std::string(i ? "," : "") + R"({"message_id": ")" + start + R"(", "start_time": )" + start +
              R"(, "end_time": 2000, "min_target_version": 1.5, "max_target_version": 1.5, "appearance_count": 3)" +
              extra + "}";
    }
    ASSERT_TRUE(messages()->loadMetaFromServerJson(array(list + "]").get()));
  }
  // Asking is not free of effects: when the choice falls on a new message, getCurrentActiveMessage
  // sets the stored appearance count back to 0.
  std::string chosen(bool fromNewsButton = false) {
    TKUserMessageMeta* message = messages()->getCurrentActiveMessage(fromNewsButton);
    return message ? message->getUserMessageId() : "(none)";
  }
  // A start of the game: the chosen message's popup enters the screen.
  std::string start() {
    // An unchanged count means that no message was chosen. Otherwise the popup is shown, which
    // counts the appearance, and closed again so that the next start finds the screen free.
    const int before = queued();
    messages()->checkConditionsToShowPopUp(false);
    if (queued() == before) return "(none)";
    manager->showStartUpPopUpIfAvailable();
    auto* popUp = dynamic_cast<TKUserMessagePopUp*>(manager->getCurrentStartUpPopUp());
    const std::string id = popUp ? popUp->getMessage()->getUserMessageId() : "(no popup)";
    if (popUp) popUp->closeButtonPressed(nullptr);
    return id;
  }
};

TEST_F(UserMessageTest, MessageIsLiveFromItsStartUntilBeforeItsEnd) {
  load({1000});
  // The end is exclusive: 1999 is still live and 2000 is not, while the start at 1000 already
  // counts.
  for (const auto& c : std::vector<std::pair<int64_t, const char*>>{{999, "(none)"}, {1000, "1000"}, {1999, "1000"},
                                                                    {2000, "(none)"}}) {
    SCOPED_TRACE(c.first);
    serverTime(c.first);
    EXPECT_EQ(chosen(), c.second);
  }
}

TEST_F(UserMessageTest, NewerThanTheLastShownWithTheEarliestStartIsChosen) {
  serverTime(1700);
  // At 1700 all four are live. Last shown is 1500, which leaves 1600, 1550 and 1501, and the
  // earliest start among them wins. The list is out of order on purpose, so its order cannot give
  // the answer.
  load({1500, 1600, 1550, 1501});
  counters()->updateUserMessageId("1500");
  counters()->updateUserMessageCount(3);
  EXPECT_EQ(chosen(), "1501");
  EXPECT_EQ(counters()->getUserMessageCount(), 0) << "a new message starts its count";
  load({1600, 1550});
  // Read as 0, the id makes both messages newer than the last shown, and 1550 starts before 1600.
  counters()->updateUserMessageId("x");
  EXPECT_EQ(chosen(), "1550") << "an id that is no number counts as 0";
}

TEST_F(UserMessageTest, AppearanceCountGivesThatManyStartsThenTheNextNewer) {
  serverTime(1700);
  load({1600, 1650});
  // A braced list is evaluated from left to right, so the four starts run in the order written.
  // Three use up the appearance count of 1600, and the fourth moves on to 1650 with a count of 1.
  const std::vector<std::string> starts = {start(), start(), start(), start()};
  EXPECT_EQ(starts, (std::vector<std::string>{"1600", "1600", "1600", "1650"}));
  EXPECT_EQ(counters()->getUserMessageId(), "1650");
  EXPECT_EQ(counters()->getUserMessageCount(), 1);
}

TEST_F(UserMessageTest, NewsButtonOffersTheLastShownAgainWithoutCounting) {
  serverTime(1700);
  load({1600});
  // load() allows three appearances, so these starts use up the message for the ordinary way but
  // not for the news button.
  for (int i = 0; i < 3; ++i) start();
  EXPECT_EQ(chosen(), "(none)") << "its starts are used up";
  EXPECT_EQ(chosen(true), "1600");
  EXPECT_TRUE(messages()->isUserMessageAvailable(true));
  messages()->checkConditionsToShowPopUp(true);
  manager->showStartUpPopUpIfAvailable();
  auto* popUp = dynamic_cast<TKUserMessagePopUp*>(manager->getCurrentStartUpPopUp());
  ASSERT_NE(popUp, nullptr);
  EXPECT_FALSE(popUp->getCountsAsShown());
  // Showing it from the news button leaves the count at the 3 that the starts reached.
  EXPECT_EQ(counters()->getUserMessageCount(), 3);
  const int gates = logCount("showAdsPopUp 1");
  popUp->closeButtonPressed(nullptr);
  EXPECT_EQ(logCount("showAdsPopUp 1"), gates) << "no advertisement after a news-button message";
}

TEST_F(UserMessageTest, LevelVersionAndLanguageDecide) {
  serverTime(1700);
  // The player is at level 3, one short of the minimum.
  load({1600}, R"(, "min_level": 4)");
  EXPECT_EQ(chosen(), "(none)") << "below its level";
  load({1600}, R"(, "max_target_version": 0, "min_target_version": 0)");
  EXPECT_EQ(chosen(), "(none)") << "missing versions match no real version";
  // The two dictionaries show both outcomes. One without the player's language gives an empty
  // message and no other language in its place; one with it wins over the plain title.
  user->setLanguageCode("de");
  load({1600}, R"(, "message_dict": {"en": "hi"}, "title": "plain", "title_dict": {"de": "Hallo"})");
  TKUserMessageMeta* message = messages()->getCurrentActiveMessage(false);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->getMessage(), "") << "no entry for the language";
  EXPECT_EQ(message->getTitle(), "Hallo");
}

TEST_F(UserMessageTest, PicturesAreFetchedOnlyUnderSafeNames) {
  serverTime(1700);
  // The log is emptied first, so that the line looked for at the end can only come from this load.
  os::testing::clearLog();
  ASSERT_TRUE(messages()->loadMetaFromServerJson(array(
      R"([{"message_id": "1", "image_url": "news/a.png"}, {"message_id": "2", "image_url": "top.png"},
          {"message_id": "3", "image_url": "../x.png"}, {"message_id": "4", "image_url": "/etc/x.png"},
          {"message_id": "5", "image_url": "a//b.png"}, {"message_id": "6", "image_url": "a\\b.png"}, 7])")
                                                      .get()));
  KWArray* downloads = messages()->getResourcesToDownload();
  ASSERT_NE(downloads, nullptr);
  // Of the six entries that are maps, only the first two have usable names. The rest are refused
  // for a parent step, a leading slash, an empty path part and a backslash. The raw string passes
  // two backslashes on, which JSON reads as one.
  ASSERT_EQ(downloads->count(), 2) << "refused names are never fetched";
  auto* first = static_cast<TKResourceInfo*>(downloads->getValueAtIndex(0));
  // The name is split at the slash: news/a.png gives the directory news/ with its slash and the
  // file a.png, while a bare top.png has an empty directory.
  EXPECT_EQ(first->getSubDirectoryPath(), "news/");
  EXPECT_EQ(first->getResourceName(), "a.png");
  EXPECT_EQ(static_cast<TKResourceInfo*>(downloads->getValueAtIndex(1))->getSubDirectoryPath(), "");
  // Accepted names get the save directory plus the file name as their path; refused ones keep the
  // sample picture.
  messages()->updateMessagesWithImagePath();
  EXPECT_EQ(messages()->getMetaModel("1")->getImagePath(), first->getDirectoryToSave() + "a.png");
  for (const char* id : {"3", "4", "5", "6"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(messages()->getMetaModel(id)->getImagePath(), TKUserMessageMeta::kSamplePicture);
  }
  // The list has seven entries and the plain number 7 is the one left out. The log counts from
  // zero, so its message 6 is that last entry and not the message whose id is 6.
  EXPECT_EQ(messages()->getMessages()->count(), 6) << "an entry that is no map is skipped";
  EXPECT_TRUE(os::testing::logContains("message 6 is no map; skipped"));
}

// ---- the message popup ----

class UserMessagePopUpTest : public UserMessageTest {
 protected:
  // Loads one message with the given fields, lets it be chosen and returns its popup, or null when
  // no message may appear. The fields follow a comma inside the object, so at least one valid
  // member must be given.
  TKUserMessagePopUp* show(const std::string& fields) {
    serverTime(1700);
    ASSERT_TRUE_OR_NULL(messages()->loadMetaFromServerJson(array(
        R"([{"message_id": "1600", "start_time": 1600, "end_time": 2000, "min_target_version": 1.5,)"
        R"( "max_target_version": 1.5, "appearance_count": 2, )" + fields + "}]").get()));
    messages()->checkConditionsToShowPopUp(false);
    manager->showStartUpPopUpIfAvailable();
    return dynamic_cast<TKUserMessagePopUp*>(manager->getCurrentStartUpPopUp());
  }
  // The ASSERT macros return without a value and cannot be used in show(), which returns a
  // pointer. This records the failure and lets show() go on.
  static bool ASSERT_TRUE_OR_NULL(bool ok) {
    EXPECT_TRUE(ok);
    return ok;
  }
};

TEST_F(UserMessagePopUpTest, ClaimPaysTheGemsAtEachCountedStartAndNeverFromTheNewsButton) {
  int paid = 0;
  // Each round loads the same message again, but its appearances are kept in the user stats, so
  // loading does not renew them. With a count of 2, two claims pay 5 gems each and the third round
  // finds no popup.
  for (int startNumber = 1; startNumber <= 3; ++startNumber) {
    SCOPED_TRACE(startNumber);
    const int32_t before = user->getBucks();
    TKUserMessagePopUp* popUp = show(R"("action_button_event": 7, "gems_awarded": 5)");
    if (startNumber == 3) {
      EXPECT_EQ(popUp, nullptr) << "the appearance count is used up";
      break;
    }
    ASSERT_NE(popUp, nullptr);
    popUp->confirmButtonPressed(nullptr);
    app.advanceSeconds(3);  // the gems land
    EXPECT_EQ(user->getBucks(), before + 5);
    paid += user->getBucks() - before;
  }
  EXPECT_EQ(paid, 10);
  app.advanceSeconds(0.2);
  // One record for each claim, so neither payment is logged twice or merged with the other.
  EXPECT_EQ(currencyLog, (std::vector<std::string>{"5 USERMESSAGECLAIM", "5 USERMESSAGECLAIM"}));
  // The news button does offer other messages whose starts are used up, so it is the claim action
  // that excludes this one.
  EXPECT_FALSE(messages()->isUserMessageAvailable(true)) << "a claim is never offered by the news button";
}

TEST_F(UserMessagePopUpTest, ClaimWithoutGemsClosesWithNothing) {
  TKUserMessagePopUp* popUp = show(R"("action_button_event": 7, "gems_awarded": 0)");
  ASSERT_NE(popUp, nullptr);
  const int32_t before = user->getBucks();
  popUp->confirmButtonPressed(nullptr);
  // No gems means no change of the balance and no currency record either, not a record of 0.
  EXPECT_EQ(user->getBucks(), before);
  app.advanceSeconds(0.2);
  EXPECT_TRUE(currencyLog.empty());
  EXPECT_EQ(manager->getCurrentStartUpPopUp(), nullptr);
}

TEST_F(UserMessagePopUpTest, TheViewFollowsThePictureAndTheCross) {
  TKUserMessagePopUp* popUp = show(R"("message": "body", "title": "News", "button_text": "Go", "image_url": "m/p.png",)"
                                   R"( "show_cross_button": true)");
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(readerComplaints(), "");
  EXPECT_TRUE(popUp->crossButton->isVisible());
  EXPECT_TRUE(popUp->imageSprite->isVisible());
  // A message with a picture puts its body in the small label and hides the large one.
  EXPECT_FALSE(popUp->largeDescLabel->isVisible());
  EXPECT_EQ(std::string(popUp->smallDescLabel->getString()), "body");
  EXPECT_EQ(std::string(popUp->titleLabel->getString()), "News");
  EXPECT_EQ(std::string(popUp->confirmButtonLabel->getString()), "Go");
  EXPECT_EQ(popUp->buttonMenu->getTouchPriority(), -145);
  // The texture cache gives back the texture it holds for a path, so comparing pointers tells
  // which picture is shown.
  EXPECT_EQ(popUp->imageSprite->getTexture(),
            engine::TextureCache::getInstance()->addImage(TKUserMessageMeta::kSamplePicture))
      << "a missing picture shows the sample";
  EXPECT_EQ(counters()->getUserMessageId(), "1600");
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled()) << "posting resumes after the count";
  EXPECT_FALSE(app.saveFrame("user-message.png").empty());
  popUp->closeButtonPressed(nullptr);
  EXPECT_EQ(logCount("showAdsPopUp 1"), 1) << "a counted popup the player closed passes the gate";
}

TEST_F(UserMessagePopUpTest, StorePageMessageQuitsFromBothButtons) {
  answer("com/vrl/kitewing/modules/WebViewHelper", "openUrl", "(Ljava/lang/String;)V", jni::Null{});
  TKUserMessagePopUp* popUp = show(R"("action_button_event": 1)");
  ASSERT_NE(popUp, nullptr);
  // For this action the cross quits the game as well, but opens no page. Only the confirm button
  // does that, so after both presses there are two quits and one opened page.
  popUp->closeButtonPressed(nullptr);
  EXPECT_EQ(script().count("quitGame"), 1u);
  popUp->confirmButtonPressed(nullptr);
  EXPECT_EQ(script().count("quitGame"), 2u);
  EXPECT_EQ(script().count("openUrl"), 1u);
}

TEST_F(UserMessagePopUpTest, ActionsCloseOpenOrAward) {
  answer("com/vrl/kitewing/modules/WebViewHelper", "openUrl", "(Ljava/lang/String;)V", jni::Null{});
  // Action 9 opens a link only when new_item_id gives one, and closes the popup either way. An
  // unknown number such as 42 closes it without doing anything else.
  const struct {
    const char* fields;
    size_t links;
    bool stillShown;
  } cases[] = {
      {R"("action_button_event": 3)", 0, false},
      {R"("action_button_event": 9, "new_item_id": "https://example.test/")", 1, false},
      {R"("action_button_event": 9)", 0, false},
      {R"("action_button_event": 8)", 0, true},  // no decoration: the button does nothing
      {R"("action_button_event": 42)", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    // Cleared for each row, so the number of links can be compared as it stands and not as a
    // difference.
    script().clearCalls();
    // Puts the player back before message 1600. Its two allowed appearances would otherwise be
    // used up after two rows, and show() would return null.
    counters()->updateUserMessageId("0");
    counters()->updateUserMessageCount(0);
    TKUserMessagePopUp* popUp = show(c.fields);
    ASSERT_NE(popUp, nullptr);
    popUp->confirmButtonPressed(nullptr);
    EXPECT_EQ(script().count("openUrl"), c.links);
    // Only the pointers are compared, because a popup that closed may already be gone.
    EXPECT_EQ(manager->getCurrentStartUpPopUp() == popUp, c.stillShown);
    // A popup left on screen would stand in the way of the next row's.
    if (c.stillShown) popUp->closeButtonPressed(nullptr);
  }
}

// ---- awards ----

class AwardsTest : public StartUpTest {
 protected:
  TKAwardManager* awards() { return TKGameState::sharedGameState()->getAwardManager(); }
};

TEST_F(AwardsTest, LoadKeepsAwardsNotOlderThanTheStampAndCollectsSenderTypeOne) {
  os::testing::clearLog();
  // With a stamp of 200, the award at 100 and the one without a stamp are dropped, and the text
  // entry is skipped. Those at 200, 300, 250 and 260 stay, which makes the four counted below; an
  // equal stamp is enough.
  ASSERT_TRUE(awards()->loadAwardsFromServerArray(array(R"([
      {"sender_type": 1, "updated_at": 100, "message": "old", "award_items": [{"award_type": 1, "amount": 50}]},
      {"sender_type": 1, "updated_at": 200, "message": "equal", "award_items": [{"award_type": 1, "amount": 10}]},
      {"sender_type": 1, "message": "unstamped", "award_items": [{"award_type": 1, "amount": 70}]},
      {"sender_type": 2, "updated_at": 300, "message": "other sender", "award_items": [{"award_type": 2, "amount": 9}]},
      {"sender_type": 1, "updated_at": 250, "message": "newest", "award_items": [{"award_type": 2, "amount": 200},
          {"award_type": 1}, {"award_type": 3, "amount": 5}, {"meta_id": "1_1_2"}, 4]},
      "no map", {"sender_type": 1, "updated_at": 260, "award_items": {"award_type": 1}}])")
                                                      .get(),
                                                  200));
  EXPECT_TRUE(os::testing::logContains("award 5 is no map; skipped"));
  EXPECT_TRUE(os::testing::logContains("item 4 of the award from sender -1 at 250 is no map; skipped"));
  EXPECT_EQ(awards()->getAwardList()->count(), 4);
  // The newest stamp comes from the award of the other sender type, so it moves the time forward
  // although its coins are not collected.
  EXPECT_EQ(awards()->getLastUpdatedTime(), 300u);
  EXPECT_FALSE(awards()->isAwardAvailable());
  awards()->updateUserDelta();
  EXPECT_EQ(awards()->getOfferBucks(), 10 - 1) << "an item without amount takes one off";
  // The 9 coins from sender type 2 are left out, and neither award type 3 nor the item with only a
  // meta_id adds anything.
  EXPECT_EQ(awards()->getOfferCoins(), 200);
  // The last collected award is the one at 260, which has no message, so the earlier "newest" text
  // does not remain.
  EXPECT_EQ(awards()->getOfferMessage(), "") << "the message of the last collected award";
  // A null array is refused and leaves the stamp at 300, even though a smaller one is passed
  // along.
  EXPECT_FALSE(awards()->loadAwardsFromServerArray(nullptr, 5));
  EXPECT_EQ(awards()->getLastUpdatedTime(), 300u);
}

TEST_F(AwardsTest, PopUpShowsTheTotalsAndOkGrantsThemWithTheStamp) {
  ASSERT_TRUE(awards()->loadAwardsFromServerArray(
      array(R"([{"sender_type": 1, "updated_at": 500, "message": "Thanks", "award_items": [{"award_type": 1, "amount": 10},)"
            R"( {"award_type": 2, "amount": 200}]}])")
          .get(),
      400));
  // Collecting adds up the totals and marks the popup as due. showDueAwards then has something to
  // show once, which is why the second call below adds no other popup.
  awards()->collectAfterLoad();
  TKAwardsPopup::showDueAwards();
  TKAwardsPopup* popUp = app.find<TKAwardsPopup>(hud);
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(readerComplaints(), "");
  EXPECT_EQ(std::string(popUp->bucksCount->getString()), "10");
  EXPECT_EQ(std::string(popUp->coinsCount->getString()), "200");
  EXPECT_EQ(std::string(popUp->message->getString()), "Thanks");
  EXPECT_EQ(popUp->awardsMenu->getTouchPriority(), -133);
  EXPECT_FALSE(app.saveFrame("awards.png").empty());
  TKAwardsPopup::showDueAwards();
  EXPECT_EQ(app.findAll<TKAwardsPopup>(hud).size(), 1u) << "shown once per load";

  const int32_t bucks = user->getBucks(), coins = user->getCoins();
  popUp->okButtonPressed(nullptr);
  EXPECT_EQ(user->getBucks(), bucks + 10);
  EXPECT_EQ(user->getCoins(), coins + 200);
  // OK also moves the player's stamp up to that of the award and marks the user as changed, along
  // with paying the totals.
  EXPECT_EQ(user->getLastUpdatedTime(), 500);
  EXPECT_TRUE(user->getIsUserChanged());
  app.advanceSeconds(0.2);
  EXPECT_EQ(currencyLog, (std::vector<std::string>{"10 OFFERBUCKS", "200 OFFERCOINS"}));
  EXPECT_EQ(app.find<TKAwardsPopup>(hud), nullptr);
  EXPECT_EQ(awards()->getOfferBucks(), 10) << "granting leaves the totals";
}

TEST_F(AwardsTest, NothingToGiveHidesTheNumbersAndCloseGrantsNothing) {
  ASSERT_TRUE(awards()->loadAwardsFromServerArray(
      array(R"([{"sender_type": 1, "updated_at": 500, "award_items": [{"award_type": 1}]}])").get(), 400));
  awards()->updateUserDelta();
  // Created and added by hand, because the missing amount makes the total -1 and such a total
  // never becomes due.
  TKAwardsPopup* popUp = TKAwardsPopup::getInstance();
  ASSERT_NE(popUp, nullptr);
  hud->addChild(popUp);
  EXPECT_FALSE(popUp->bucksCount->isVisible());
  EXPECT_FALSE(popUp->offerBuckLabel->isVisible());
  EXPECT_FALSE(popUp->coinsCount->isVisible());
  const int32_t bucks = user->getBucks(), stamp = user->getLastUpdatedTime();
  popUp->closeButtonPressed(nullptr);
  EXPECT_EQ(user->getBucks(), bucks);
  // Closing grants nothing and leaves the stamp as it was; only OK moves it.
  EXPECT_EQ(user->getLastUpdatedTime(), stamp);
  EXPECT_EQ(app.find<TKAwardsPopup>(hud), nullptr);
  awards()->collectAfterLoad();
  EXPECT_FALSE(awards()->takePopUpDue()) << "a negative total is nothing to grant";
}

}  // namespace
