// The start-up walk from social login to the loaded game state: progress, store downloads and
// their names, the parse, the digests, the leftover game-state file, and every failure with its
// retry.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "tests/support/LoaderWalkFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/digest/MD5.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "Classes/Loader/TKConfigObject.h"
#include "Classes/Loader/TKConnectObject.h"
#include "Classes/Loader/TKGameLoader.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "virtual_goods/loader/VGConfigObject.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "platform/java/CentralizedSocialHelper.h"
#include "tests/support/GameConfigFixture.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/engine/UserDefault.h"
#include "platform/os/os.h"

namespace loadertest {
namespace {

using Events = std::vector<std::string>;

// Hashes the raw bytes with an explicit length, so zero bytes inside a database file count too.
// The tests use it to work out, apart from the loader, which digest should have been stored.
std::string digestOf(const std::string& bytes) {
  MD5 md5;
  return md5.digestString(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// ---- the whole walk ----

TEST_F(LoaderWalkTest, HappyPathRunsFromLoginToSuccess) {
  // Each outside answer moves the walk on by one stage, so the checks between the answers show
  // what was requested and what was still held back.
  configureAndStart();
  // The number in a progress event is the loader state. The full list further down goes from 0 to
  // 2, so state 1 is not reported.
  EXPECT_EQ(delegate_.events, Events{"progress 0"});
  EXPECT_EQ(script().count("processLogin"), 1u);
  EXPECT_EQ(fetchCount("server/config"), 0u);

  login();
  EXPECT_EQ(loader()->getLoaderState(), kVGGameLoaderState_GetConfig);
  EXPECT_EQ(lastFetch("server/config").args[0].asString(), "https://game.test/server/config");

  // Each pair is a store id and its server version. A version of 3 for store 1, with user type 0,
  // leads to the archive name 1_3_0.zip.
  answerFetch("server/config", configReply({{1, 3}, {2, 4}, {3, 5}}));
  EXPECT_EQ(loader()->getServerTime(), kServerTime);
  std::vector<javaside::JavaCall> downloads = pendingDownloads();
  ASSERT_EQ(downloads.size(), 3u);
  const char* names[] = {"1_3_0.zip", "2_4_0.zip", "3_5_0.zip"};
  for (size_t i = 0; i < 3; ++i) {
    // The download call carries the address, the target folder, the file name and then an id,
    // which other tests use to answer it.
    EXPECT_EQ(downloads[i].args[0].asString(), std::string("https://cdn.test/stores/") + names[i]);
    EXPECT_EQ(downloads[i].args[1].asString(), KWFileUtil::getDocumentDirectoryPath() + "_meta/");
    EXPECT_EQ(downloads[i].args[2].asString(), names[i]);
  }

  answerAllDownloads();
  for (int id = 1; id <= 3; ++id) {
    SCOPED_TRACE(id);
    // The reply gave stores 1, 2 and 3 the versions 3, 4 and 5, hence id + 2.
    EXPECT_EQ(storedVersion(id), id + 2);
    EXPECT_TRUE(storeExists(id));
    // The archive must be gone once its store is unpacked; what remains is the store file itself.
    EXPECT_FALSE(exists(KWFileUtil::getDocumentDirectoryPath() + "_meta/" + names[id - 1]));
    EXPECT_NE(VGObject::getObjectForKey(std::to_string(id)), nullptr);
    std::string stored =
        engine::UserDefault::getInstance()->getStringForKey("user-preference-item-checkum-" + std::to_string(id));
    // The digest is taken over the unpacked store file, not over the archive, so a later start can
    // check the file it is about to use.
    EXPECT_EQ(stored, digestOf(readFile(storePath(id))));
  }
  EXPECT_EQ(delegate_.offered, (std::vector<int>{1, 2, 3}));

  javaside::JavaCall connect = lastFetch("/gamestate?");
  ASSERT_FALSE(connect.empty());
  // Parameter values are percent-encoded with lower-case hex digits: "Pixel 7&x=1" becomes
  // Pixel%207%26x%3d1. Left as it is, the & would start a new parameter.
  EXPECT_EQ(connect.args[0].asString(),
            "https://game.test/user/u1/gamestate?imei=udid%2d1&device=Pixel%207%26x%3d1&os=14&mac=02%3a00"
            "&android_id=aid");
  answerFetch("/gamestate?", connectReply());
  EXPECT_EQ(delegate_.events, (Events{"progress 0", "progress 2", "progress 3", "progress 4", "progress 5",
                                      "progress 6", "success"}));
  EXPECT_EQ(loader()->getLoaderState(), kVGGameLoaderState_Loaded);
  EXPECT_EQ(TKGameState::sharedGameState()->getUser()->getUserId(), "u1");

  loader()->startLoading(&delegate_);  // finished: ignored
  EXPECT_EQ(delegate_.events.size(), 7u);
}

TEST_F(LoaderWalkTest, StartWhileAStepRunsDoesNothing) {
  configureAndStart();
  login();
  // A configuration request is still open here, so this start must neither send it again nor go
  // back to the login.
  loader()->startLoading(&delegate_);
  EXPECT_EQ(fetchCount("server/config"), 1u);
  EXPECT_EQ(script().count("processLogin"), 1u);
}

TEST_F(LoaderWalkTest, CurrentStoresAreNotDownloadedAndTheirDigestsAreKeptOnFirstCheck) {
  walkToConnect();
  answerFetch("/gamestate?", connectReply());
  // Without a stored digest the next start has nothing to compare store 2 with. It has to record
  // the current digest and must not treat the file as changed.
  engine::UserDefault::getInstance()->removeKey("user-preference-item-checkum-2");
  size_t downloads = script().count("download");

  // Resetting the loader and freeing the catalogue imitates a new launch, while the store files,
  // their versions and their digests stay behind.
  loader()->resetGameLoader();
  VGObject::freeAccessMap();
  delegate_.events.clear();
  configureAndStart();
  login();
  answerFetch("server/config", configReply({{1, 3}, {2, 4}, {3, 5}}));
  EXPECT_EQ(script().count("download"), downloads);
  EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("user-preference-item-checkum-2"),
            digestOf(readFile(storePath(2))));
  answerFetch("/gamestate?", connectReply());
  EXPECT_EQ(delegate_.events.back(), "success");
  EXPECT_EQ(script().count("quitGame"), 0u);
}

TEST_F(LoaderWalkTest, ChangedStoreFileIsFetchedAgainWhenTheCheckIsOn) {
  struct Case {
    const char* custom;
    // The check is on unless the configuration sets enable_checksum to 0; a missing key counts as
    // on.
    bool refetched;
  } cases[] = {{"", true}, {"\"enable_checksum\": 1", true}, {"\"enable_checksum\": 0", false}};
  // The hack report is read back from the partner SDK.
  const TKAnalyticsHooks savedHooks = TKAnalyticsHooks::shared();
  TKAnalyticsHooks::shared().tesseraIntegrated = [] { return true; };
  // Counts just the GAMEHACK events whose parameters contain "game_hack":0, so other partner
  // events do not disturb the result.
  auto hackReports = [this] {
    size_t reports = 0;
    for (const javaside::JavaCall& call : script().calls("reportEventWithParams")) {
      if (call.args[0].asString() == "GAMEHACK" &&
          call.args[1].asString().find("\"game_hack\":0") != std::string::npos)
        ++reports;
    }
    return reports;
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.custom);
    walkToConnect();
    answerFetch("/gamestate?", connectReply());
    // The appended bytes change the digest but not the stored version, so a comparison of versions
    // alone would still take store 1 as current.
    std::ofstream(storePath(1), std::ios::app) << "changed";
    script().clearCalls();
    os::testing::clearLog();

    loader()->resetGameLoader();
    VGObject::freeAccessMap();
    configureAndStart();
    login();
    answerFetch("server/config", configReply({{1, 3}, {2, 4}, {3, 5}}, "\"version\": 1.5", test.custom));
    // The start that notices the change downloads nothing itself. It removes the store and marks a
    // refresh as pending, and the download is left to a later store phase.
    EXPECT_EQ(script().count("download"), 0u);
    EXPECT_EQ(script().count("quitGame"), 0u) << "a changed store no longer ends every later start";
    EXPECT_EQ(hackReports(), test.refetched ? 1u : 0u);
    // A refetched store goes with its version and digest, so the next store phase downloads it.
    EXPECT_EQ(KWFileUtil::doFileExist(storePath(1)), !test.refetched);
    // The default of -1 tells a version that was set to 0 from one that was never stored.
    EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey("store_user_def_prefix1", -1), test.refetched ? 0 : 3);
    EXPECT_EQ(TKGameLoader::sharedTKGameLoader()->isStoreRefreshPending(), test.refetched);
    loader()->resetGameLoader();
    VGObject::freeAccessMap();
    // The pending refresh is held by the game loader instance, so that instance is dropped before
    // the next launch is imitated.
    TKGameLoader::purgeSharedInstance();
    if (test.refetched) {
      script().clearCalls();
      // This walk stands for the following launch: stores 2 and 3 are still current, so one
      // download is enough to complete the set.
      walkToConnect();
      EXPECT_EQ(script().count("download"), 1u) << "only the changed store is fetched again";
      EXPECT_TRUE(KWFileUtil::doFileExist(storePath(1)));
      answerFetch("/gamestate?", connectReply());
      EXPECT_EQ(delegate_.events.back(), "success");
      loader()->resetGameLoader();
      VGObject::freeAccessMap();
    }
    // Without the stored digest, the next row's walk records one for store 1 afresh, as on a first
    // check.
    engine::UserDefault::getInstance()->removeKey("user-preference-item-checkum-1");
  }
  TKAnalyticsHooks::shared() = savedHooks;
}

TEST_F(LoaderWalkTest, DeletedDatabaseIsDownloadedAgain) {
  walkToConnect();
  answerFetch("/gamestate?", connectReply());
  // The stored version still says 5, so the loader has to notice the missing file and cannot rely
  // on the version.
  std::remove(storePath(3).c_str());
  size_t before = script().count("download");

  loader()->resetGameLoader();
  VGObject::freeAccessMap();
  configureAndStart();
  login();
  answerFetch("server/config", configReply({{1, 3}, {2, 4}, {3, 5}}));
  // The count is asserted, since the next line would otherwise read a download from the first
  // walk.
  ASSERT_EQ(script().count("download"), before + 1);
  EXPECT_EQ(script().last("download").args[2].asString(), "3_5_0.zip");
}

// ---- download naming and the user types that download at every start ----

TEST_F(LoaderWalkTest, ArchiveNamesEndWithTheUserTypeAndTypesOneAndTwoFetchAgain) {
  struct Case {
    int userType;
    // User types 1 and 2 end with version 0 although the download succeeded. The next start
    // therefore finds 14 on the server against 0 and fetches the store again, while types 0 and 3
    // keep 14.
    int storedAfter;
  } cases[] = {{0, 14}, {1, 0}, {2, 0}, {3, 14}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.userType);
    configureAndStart();
    login(test.userType);
    answerFetch("server/config", configReply({{2, 14}}));
    std::vector<javaside::JavaCall> downloads = pendingDownloads();
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].args[2].asString(), "2_14_" + std::to_string(test.userType) + ".zip");
    answerDownload(downloads[0]);
    EXPECT_EQ(storedVersion(2), test.storedAfter);

    loader()->resetGameLoader();
    VGObject::freeAccessMap();
    configureAndStart();
    login(test.userType);
    answerFetch("server/config", configReply({{2, 14}}));
    EXPECT_EQ(pendingDownloads().size(), test.storedAfter == 0 ? 1u : 0u);
    // Ends the downloads that user types 1 and 2 started again, so none is still open when the
    // next row counts its own.
    for (const javaside::JavaCall& call : pendingDownloads()) failDownload(call, 3);
    loader()->resetGameLoader();
    VGObject::freeAccessMap();
    KWUserDefaults::purgeSharedInstance();
    // With the file gone, the next row's first start has to download store 2 whatever version is
    // still stored.
    std::remove(storePath(2).c_str());
  }
}

TEST_F(LoaderWalkTest, AtMostThreeStoreDownloadsRunAtOnce) {
  // Builds its own set of five stores and calls configure directly, because more stores than the
  // limit of three are needed.
  KWRef<KWMapI> stores = KWMakeRef<KWMapI>();
  for (int id = 1; id <= 5; ++id) stores->setKeyValue(id, KWMakeRef<KWInt>(id).get());
  loader()->configure<TKConnectObject, TKConfigObject>(kVGLangugaeCodeEnglish, stores.get());
  loader()->startLoading(&delegate_);
  login();
  answerFetch("server/config", configReply({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}));
  EXPECT_EQ(pendingDownloads().size(), 3u);
  // One finished download frees one place: three are pending again, and four have been started in
  // all.
  answerDownload(pendingDownloads().front());
  EXPECT_EQ(pendingDownloads().size(), 3u);
  EXPECT_EQ(script().count("download"), 4u);
}

// ---- failures, one report per attempt, and the retry of the failed state ----

TEST_F(LoaderWalkTest, FailedOrCancelledLoginReportsAndItsRetryLogsInAgain) {
  configureAndStart();
  failLogin("cancelled");
  // The text is the word, the code and the message, so the trailing space means that the message
  // is empty.
  EXPECT_EQ(delegate_.events, (Events{"progress 0", "failed 0 "}));
  failLogin("cancelled");  // one report per attempt
  EXPECT_EQ(delegate_.events.size(), 2u);

  // A failed start is not a running one, so this call repeats the login instead of being ignored.
  loader()->startLoading(&delegate_);
  EXPECT_EQ(script().count("processLogin"), 2u);
  login();
  EXPECT_EQ(fetchCount("server/config"), 1u);
  EXPECT_EQ(delegate_.events.back(), "progress 2");
}

TEST_F(LoaderWalkTest, ConfigurationFailuresReportTheirCodes) {
  struct Case {
    const char* name;
    // Raw JSON members for the global part of the configuration reply, inserted by configReply.
    std::string global;
    // Here 5 means closed, 2 a required update and 1 an optional one, while 0 marks the row that
    // must not fail. With server version 2.0, a last forced version of 1.8 gives 2 and one of 1.2
    // gives 1, so the running build lies between those two.
    int code;
    const char* message;
  } cases[] = {
      {"server closes the game", "\"close_game\": true, \"game_close_msg\": \"closed\"", 5, "closed"},
      {"forced update", "\"version\": 2.0, \"forceupdate\": true, \"versionupdatetext\": \"update\"", 2, "update"},
      {"older than the last forced version", "\"version\": 2.0, \"last_forceupdate_version\": 1.8, "
                                             "\"versionupdatetext\": \"update\"", 2, "update"},
      {"newer version", "\"version\": 2.0, \"last_forceupdate_version\": 1.2, \"versionupdatetext\": \"new\"", 1,
       "new"},
      {"forced flag without a newer version", "\"version\": 1.5, \"forceupdate\": true", 0, ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    delegate_.events.clear();
    configureAndStart();
    login();
    answerFetch("server/config", configReply({{1, 3}}, test.global));
    // The forced flag alone must not stop the game: version 1.5 is not newer than the build, so
    // the walk goes on to the stores.
    if (test.code == 0) {
      EXPECT_EQ(loader()->getLoaderState(), kVGGameLoaderState_DownloadStores);
    } else {
      EXPECT_EQ(delegate_.events.back(), "failed " + std::to_string(test.code) + " " + test.message);
    }
    loader()->resetGameLoader();
  }
}

TEST_F(LoaderWalkTest, ForcedUpdateAndCloseGameHoldOnRetryWhileContinueGoesOn) {
  struct Case {
    std::string global;
    // Code 1 is the one outcome a player may pass: the retry then moves on to progress 3. Codes 2
    // and 5 come back unchanged however often the game is started from the same reply.
    std::string retryOutcome;
  } cases[] = {
      {"\"version\": 2.0, \"forceupdate\": true, \"versionupdatetext\": \"update\"", "failed 2 update"},
      {"\"version\": 2.0, \"last_forceupdate_version\": 1.8, \"versionupdatetext\": \"update\"", "failed 2 update"},
      {"\"close_game\": true, \"game_close_msg\": \"closed\"", "failed 5 closed"},
      {"\"version\": 2.0, \"versionupdatetext\": \"new\"", "progress 3"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.global);
    delegate_.events.clear();
    configureAndStart();
    login();
    answerFetch("server/config", configReply({{1, 3}}, test.global));
    // The count runs on across the rows, so it is taken just before the retry and compared
    // afterwards.
    size_t fetches = fetchCount("server/config");

    loader()->startLoading(&delegate_);
    EXPECT_EQ(fetchCount("server/config"), fetches);  // the stored reply is judged again
    EXPECT_EQ(delegate_.events.back(), test.retryOutcome);
    // The optional update row has begun a store download by now; it is ended here so that the next
    // row starts without one.
    for (const javaside::JavaCall& call : pendingDownloads()) failDownload(call, 3);
    loader()->resetGameLoader();
  }
}

TEST_F(LoaderWalkTest, ConfigurationRequestFailureAndReplyWithoutGlobalConfig) {
  configureAndStart();
  login();
  failFetch("server/config", 3);
  // Searching backwards from position 0 tests for a prefix, so the message after the code may be
  // any text.
  EXPECT_EQ(delegate_.events.back().rfind("failed 0 ", 0), 0u) << delegate_.events.back();
  // The state is left at the failed step, which is how the next startLoading knows to send the
  // configuration request again.
  EXPECT_EQ(loader()->getLoaderState(), kVGGameLoaderState_GetConfig);

  loader()->startLoading(&delegate_);
  EXPECT_EQ(fetchCount("server/config"), 2u);
  // The reply arrives and can be read, but it lacks the global part. That is reported as code 100
  // and can be retried like a failed request.
  answerFetch("server/config", R"({"GameConfig": {}})");
  EXPECT_EQ(delegate_.events.back(), "failed 100 SERVER_IS_NOT_RESPONDING_MSG");

  loader()->startLoading(&delegate_);
  answerFetch("server/config", configReply({{1, 3}}));
  EXPECT_EQ(delegate_.events.back(), "progress 3");
}

// A build without the request salt could never read a reply: it stops at the critical error.
TEST_F(LoaderWalkTest, BuildWithoutTheRequestSaltStopsWithCodeSix) {
  std::string config = R"({"game_id": 7, "app_key": "ak", "game_code": "farm",
    "game_server_url": "https://game.test/", "social_server_url": "https://social.test/",
    "game_log_server_url": "https://log.test/", "in_app_log_server_url": "https://iap.test/"})";
  installSharedGameConfig(config);
  EXPECT_FALSE(loader()->loadGameConfiguraion(&delegate_));
  // Asserted before back() is called, which is undefined on an empty vector.
  ASSERT_FALSE(delegate_.events.empty());
  EXPECT_EQ(delegate_.events.back(), "failed 6 KG_L_CRITICAL");

  // The same configuration with just the salt added: the first failure therefore came from the
  // missing salt and not from another key.
  installSharedGameConfig(withKey(config, "request_salt", (std::string("\"") + kTestRequestSalt + "\"").c_str()));
  delegate_.events.clear();
  EXPECT_TRUE(loader()->loadGameConfiguraion(&delegate_));
  EXPECT_TRUE(delegate_.events.empty());
}

TEST_F(LoaderWalkTest, NoStoreInTheConfigurationIsCodeThree) {
  configureAndStart();
  login();
  answerFetch("server/config", configReply({{9, 1}}));  // not a store the game uses
  // Stores the game does not use are filtered out. An empty remainder is an error, or the walk
  // would go on without a catalogue.
  EXPECT_EQ(delegate_.events.back(), "failed 3 KG_L_CRITICAL");
  EXPECT_EQ(script().count("download"), 0u);
}

TEST_F(LoaderWalkTest, FailedDownloadRetriesOnlyTheStoresStillMissing) {
  configureAndStart();
  login();
  answerFetch("server/config", configReply({{1, 3}, {2, 4}, {3, 5}}));
  std::vector<javaside::JavaCall> downloads = pendingDownloads();
  ASSERT_EQ(downloads.size(), 3u);
  answerDownload(downloads[0]);
  // The second download succeeds as well, so store 3 is the one left missing.
  answerDownload(downloads[1], /*broken archive*/ false);
  failDownload(downloads[2], 3);
  EXPECT_EQ(delegate_.events.back(), "failed 0 KG_L_FAILED_CONTENTS");
  EXPECT_EQ(storedVersion(1), 3);
  // A version of -1 means that nothing was recorded for the store. A store forgotten after a
  // failed parse shows 0 instead.
  EXPECT_EQ(storedVersion(3), -1);

  loader()->startLoading(&delegate_);
  std::vector<javaside::JavaCall> retried = pendingDownloads();
  // Stores 1 and 2 were unpacked and recorded before the batch failed, so the retry leaves them
  // alone.
  ASSERT_EQ(retried.size(), 1u);
  EXPECT_EQ(retried[0].args[2].asString(), "3_5_0.zip");
  answerDownload(retried[0]);
  // The one remaining download completes the set, and the walk passes straight through the parse
  // to the next stage.
  EXPECT_EQ(delegate_.events.back(), "progress 5");
}

TEST_F(LoaderWalkTest, ArchiveThatDoesNotUnpackFailsTheBatch) {
  configureAndStart();
  login();
  answerFetch("server/config", configReply({{1, 3}}));
  javaside::JavaCall download = pendingDownloads().at(0);
  std::string target = download.args[1].asString() + download.args[2].asString();
  writeFile(target, "not a zip");
  answeredDownloads_.insert(download.args[3].asInt());
  script().answerDownload(download.args[3].asInt());
  drain();
  EXPECT_EQ(delegate_.events.back(), "failed 0 KG_L_FAILED_CONTENTS");
  EXPECT_EQ(storedVersion(1), -1);
  EXPECT_FALSE(exists(target)) << "the archive that did not unpack is not kept";
}

TEST_F(LoaderWalkTest, ParseFailureForgetsTheStoreAndItsRetryQuits) {
  struct Case {
    const char* name;
    // Two ways to fail the parse at store 2: its database holds no tables, or the delegate refuses
    // it.
    bool brokenDatabase;
    bool refuse;
  } cases[] = {{"database without tables", true, false}, {"refused by the game", false, true}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    delegate_.events.clear();
    delegate_.offered.clear();
    delegate_.refused.clear();
    if (test.refuse) delegate_.refused.insert(2);
    configureAndStart();
    login();
    answerFetch("server/config", configReply({{1, 3}, {2, 4}, {3, 5}}));
    // The pending list is asked for again after each answer, since an answer can start or finish
    // other downloads.
    for (std::vector<javaside::JavaCall> pending = pendingDownloads(); !pending.empty(); pending = pendingDownloads()) {
      // Archive names begin with the store id, so the prefix "2_" picks out store 2.
      bool broken = test.brokenDatabase && pending.front().args[2].asString().rfind("2_", 0) == 0;
      answerDownload(pending.front(), broken);
    }
    EXPECT_EQ(delegate_.events.back(), "failed 3 KG_L_CRITICAL");
    EXPECT_EQ(delegate_.offered, (std::vector<int>{1, 2}));  // store 3 is not offered
    // Version 0 together with the deleted file makes the next launch download store 2 again.
    // Keeping either would risk parsing the same bad database at each start.
    EXPECT_EQ(storedVersion(2), 0);
    EXPECT_FALSE(storeExists(2));
    EXPECT_EQ(VGObject::getObjectForKey("1"), nullptr);  // the catalogue was dropped
    EXPECT_EQ(fetchCount("/gamestate"), 0u);

    // Calls pile up over both rows, so the retry is measured against the count just before it.
    size_t quits = script().count("quitGame");
    loader()->startLoading(&delegate_);
    // A retry after a failed parse ends the game instead of parsing again, as the catalogue has
    // already been dropped.
    EXPECT_EQ(script().count("quitGame"), quits + 1);
    loader()->resetGameLoader();
    VGObject::freeAccessMap();
  }
}

TEST_F(LoaderWalkTest, FailedConnectRetriesTheLeftoverStepThenConnects) {
  walkToConnect();
  failFetch("/gamestate?", 6);
  EXPECT_EQ(delegate_.events.back().rfind("failed 0 ", 0), 0u);

  // The retry goes back one step, to the leftover file. The log line below proves that this step
  // ran before the second connect request.
  loader()->startLoading(&delegate_);
  EXPECT_EQ(fetchCount("/gamestate?"), 2u);
  EXPECT_TRUE(os::testing::logContains("Force Posting of Game state is Off from server"));
  answerFetch("/gamestate?", connectReply());
  EXPECT_EQ(delegate_.events.back(), "success");
}

TEST_F(LoaderWalkTest, ConnectReplyWithoutGameStateIsCodeFourAndLaterFailuresAfterSuccessAreSilent) {
  walkToConnect();
  answerFetch("/gamestate?", R"({"inviteCode": "X"})");
  EXPECT_EQ(delegate_.events.back(), "failed 4 KG_S_CRITICAL");
  // The invite code is available although the reply was refused, so the connect object is filled
  // before the missing game state is noticed.
  EXPECT_EQ(loader()->getConnectObj()->getInviteCode(), "X");

  loader()->startLoading(&delegate_);
  answerFetch("/gamestate?", connectReply());
  EXPECT_EQ(delegate_.events.back(), "success");
  size_t reported = delegate_.events.size();
  // Both failure callbacks are called directly after the success; the delegate must not hear of a
  // failure once it has been told that the game is loaded.
  loader()->vgRequestFailed(nullptr, 3);
  loader()->configHandlerFailed(nullptr, "late", 0);
  EXPECT_EQ(delegate_.events.size(), reported);
}

// ---- the leftover game-state file ----

class LeftoverFileTest : public LoaderWalkTest {
 protected:
  static constexpr const char* kForcePost = "\"is_force_post_enabled\": 1";
  std::string leftoverPath() { return KWFileUtil::getDocumentDirectoryPath() + "gamestate.json"; }
  // Writes the file and stores a digest beside it. Without a match the stored value has the length
  // of an MD5 text but belongs to other content, which is how a changed file looks to the loader.
  void writeLeftover(const std::string& text, bool matchingDigest) {
    KWFileUtil::createDirectoryStructure(KWFileUtil::getDocumentDirectoryPath());
    writeFile(leftoverPath(), text);
    loader()->setChecksumForLocalFile(matchingDigest ? digestOf(text) : std::string(32, '0'));
  }
};

TEST_F(LeftoverFileTest, MatchingFileIsPostedWithTheSessionThenDeletedBeforeTheConnect) {
  writeLeftover(R"({"delta": {"coins": 5}})", true);
  configureAndStart();
  login();
  answerFetch("server/config", configReply({{1, 3}}, "\"version\": 1.5, \"session_id\": 42", kForcePost));
  answerAllDownloads();

  javaside::JavaCall post = lastFetch("user/u1/gamestate");
  ASSERT_FALSE(post.empty());
  // Comparing the whole address matters, because the connect request contains the same path
  // followed by a query.
  EXPECT_EQ(post.args[0].asString(), "https://game.test/user/u1/gamestate");
  EXPECT_EQ(post.args[4].asInt(), 2);
  // The parser returns a new map; adopt takes over that reference, so it is released when the test
  // ends.
  KWRef<KWMap> body = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(post.args[1].asString()));
  ASSERT_TRUE(body);
  // The file has no session id: the loader takes 42 from the configuration reply and adds it to
  // the body before posting.
  EXPECT_EQ(body->getIntValueForKey("session_id", 0), 42);
  EXPECT_NE(body->getValueForKey("delta"), nullptr);
  // The connect request waits for the answer to the post, so the server has the leftover progress
  // before it is asked for the game state.
  EXPECT_EQ(fetchCount("/gamestate?"), 0u);

  answerFetch("user/u1/gamestate", "{}");
  // The file is removed once the post has succeeded, and the connect then follows.
  EXPECT_FALSE(exists(leftoverPath()));
  answerFetch("/gamestate?", connectReply());
  EXPECT_EQ(delegate_.events.back(), "success");
}

// The game core writes the new text beside the file, stores its digest, then renames it into
// place; a kill after any step leaves files that the next start posts, old or new.
TEST_F(LeftoverFileTest, AKillAtAnyStepOfAWriteLeavesAFileTheStartPosts) {
  const std::string oldText = R"({"delta": {"coins": 1}})";
  const std::string newText = R"({"delta": {"coins": 2}})";
  struct Case {
    const char* name;
    const char* file;    // null: no file
    const char* beside;  // the temporary file, null for none
    // Names the text whose digest is stored. It decides which file counts: in "after the digest"
    // the main file is still old and no longer matches, so the temporary file with the new text is
    // posted.
    const char* digestOf;
    const char* posted;
  } cases[] = {
      {"before the write", "old", nullptr, "old", "old"},
      {"during the temporary file", "old", "cut", "old", "old"},
      {"after the temporary file", "old", "new", "old", "old"},
      {"after the digest", "old", "new", "new", "new"},
      {"first write, after the digest", nullptr, "new", "new", "new"},
      {"after the rename", "new", nullptr, "new", "new"},
  };
  // "cut" gives the first 9 characters of the new text, which end right after the colon of
  // "delta". It is no complete JSON and matches neither digest.
  auto textOf = [&](const std::string& which) {
    return which == "old" ? oldText : which == "new" ? newText : newText.substr(0, 9);
  };
  const std::string besidePath = leftoverPath() + ".tmp";
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    KWFileUtil::createDirectoryStructure(KWFileUtil::getDocumentDirectoryPath());
    // Both files are removed first, since rows with a null entry depend on that file being absent.
    std::remove(leftoverPath().c_str());
    std::remove(besidePath.c_str());
    if (test.file) writeFile(leftoverPath(), textOf(test.file));
    if (test.beside) writeFile(besidePath, textOf(test.beside));
    loader()->setChecksumForLocalFile(digestOf(textOf(test.digestOf)));
    os::testing::clearLog();
    configureAndStart();
    login();
    answerFetch("server/config", configReply({{1, 3}}, "\"version\": 1.5", kForcePost));
    answerAllDownloads();
    EXPECT_FALSE(os::testing::logContains("File Tempered")) << os::testing::logText();
    javaside::JavaCall post = lastFetch("user/u1/gamestate");
    ASSERT_FALSE(post.empty());
    KWRef<KWMap> body = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(post.args[1].asString()));
    ASSERT_TRUE(body);
    KWMap* delta = dynamic_cast<KWMap*>(body->getValueForKey("delta"));
    ASSERT_TRUE(delta);
    // The coins tell the two texts apart: 1 comes from the old one and 2 from the new one.
    EXPECT_EQ(delta->getIntValueForKey("coins", 0), textOf(test.posted) == oldText ? 1 : 2);
    answerFetch("user/u1/gamestate", "{}");
    EXPECT_FALSE(exists(leftoverPath())) << "the posted file is deleted";
    // Without this, lastFetch in the next row could return this row's post and hide that none was
    // sent.
    script().clearCalls();
    loader()->resetGameLoader();
    VGObject::freeAccessMap();
  }
  std::remove(besidePath.c_str());
}

TEST_F(LeftoverFileTest, FilesThatAreNotPostedLeadStraightToTheConnect) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    // A matching digest is not enough: the array in the fourth case passes the digest check and is
    // still not posted, because it is no object.
    bool matching;
    const char* custom;
    bool postingDisabled;
    const char* logLine;
  } cases[] = {
      {"changed file", R"({"a": 1})", false, kForcePost, false, "File Tempered !!!"},
      {"empty file", "", true, kForcePost, false, "No Data avaiablie for posting"},
      {"no file", nullptr, true, kForcePost, false, "No Data avaiablie for posting"},
      {"not a JSON object", "[1, 2]", true, kForcePost, false, "reads Data from file"},
      {"force post off", R"({"a": 1})", true, "", false, "Force Posting of Game state is Off from server"},
      {"posting disabled", R"({"a": 1})", true, kForcePost, true, "Data posting is disable"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    os::testing::clearLog();
    std::remove(leftoverPath().c_str());
    if (test.text) writeLeftover(test.text, test.matching);
    // The posting switch belongs to the shared game state and outlives a row, so each row sets it
    // one way or the other.
    if (test.postingDisabled) {
      TKGameState::sharedGameState()->stopPosting();
    } else {
      TKGameState::sharedGameState()->resumePosting();
    }
    configureAndStart();
    login();
    answerFetch("server/config", configReply({{1, 3}}, "\"version\": 1.5", test.custom));
    answerAllDownloads();
    // The path of a post is also part of the connect address, so the first count covers both
    // kinds. Taking away the requests with a query leaves the posts alone.
    EXPECT_EQ(fetchCount("user/u1/gamestate") - fetchCount("/gamestate?"), 0u);  // no post
    EXPECT_EQ(fetchCount("/gamestate?"), 1u);
    EXPECT_TRUE(os::testing::logContains(test.logLine));
    if (test.text) {
      // A file that was not posted must stay on disk, whatever the reason for skipping it.
      EXPECT_TRUE(exists(leftoverPath()));
    }
    script().clearCalls();
    loader()->resetGameLoader();
    VGObject::freeAccessMap();
  }
}

TEST_F(LeftoverFileTest, FailedPostIsCodeFourAndItsRetryAfterTheParseQuits) {
  writeLeftover(R"({"a": 1})", true);
  configureAndStart();
  login();
  answerFetch("server/config", configReply({{1, 3}}, "\"version\": 1.5", kForcePost));
  answerAllDownloads();
  failFetch("user/u1/gamestate", 6);
  EXPECT_EQ(delegate_.events.back(), "failed 4 KG_S_CRITICAL");
  // The file survives a failed post, so its progress is not lost and a later launch can send it.
  EXPECT_TRUE(exists(leftoverPath()));
  loader()->startLoading(&delegate_);
  // This post failed right after the parse, before any connect. A retry from there quits, unlike
  // the one in the next test, which follows a failed connect.
  EXPECT_EQ(script().count("quitGame"), 1u);
}

TEST_F(LeftoverFileTest, RetryOfAFailedConnectPostsTheFileAndAFailedPostThereIsRetriedNotQuit) {
  walkToConnect(0, kForcePost);
  failFetch("/gamestate?", 6);
  // The file is written after the connect has failed, so the first pass found nothing to post and
  // the retry is the first to see it.
  writeLeftover(R"({"a": 1})", true);

  loader()->startLoading(&delegate_);
  // Two requests contain the path and one of them is the earlier connect, which leaves one post.
  EXPECT_EQ(fetchCount("user/u1/gamestate") - fetchCount("/gamestate?"), 1u);  // posted, no connect yet
  EXPECT_EQ(fetchCount("/gamestate?"), 1u);
  failFetch("user/u1/gamestate", 6);
  EXPECT_EQ(delegate_.events.back(), "failed 4 KG_S_CRITICAL");

  loader()->startLoading(&delegate_);
  EXPECT_EQ(script().count("quitGame"), 0u);
  // Now three requests contain the path, still with one connect among them: the failed post was
  // sent again.
  EXPECT_EQ(fetchCount("user/u1/gamestate") - fetchCount("/gamestate?"), 2u);
  answerFetch("user/u1/gamestate", "{}");
  EXPECT_FALSE(exists(leftoverPath()));
  answerFetch("/gamestate?", connectReply());
  EXPECT_EQ(delegate_.events.back(), "success");
}

}  // namespace
}  // namespace loadertest

namespace loadertest {
namespace {

TEST_F(LoaderWalkTest, SecondConfigureIsIgnoredWithAWarning) {
  configureAndStart();
  VGConfigObject* config = loader()->getConfigObj();
  // An empty map and another language: had the second call taken effect, store 1 would no longer
  // be liable and the language code would be the French one.
  KWRef<KWMapI> other = KWMakeRef<KWMapI>();
  loader()->configure<TKConnectObject, TKConfigObject>(kVGLangugaeCodeFrench, other.get());
  EXPECT_TRUE(os::testing::logContains("WARNING: Call Ignored... GameLoad class already configured..."));
  EXPECT_EQ(loader()->getConfigObj(), config);
  EXPECT_EQ(loader()->getCurrentLanguageCode(), "");
  EXPECT_TRUE(loader()->isStoreLiable(1));
}

TEST_F(LoaderWalkTest, LoginIsReportedToTheMarketingSdkAndStartsThePartnerMembership) {
  answer("com/vrl/analytics/MATHelper", "measureMATLoginAction", "(Ljava/lang/String;Ljava/lang/String;)V",
         jni::Null{});
  answer("com/larkspurplay/tessera/TesseraIdentityHelper", "initializeMemberIfExistWithCode",
         "(Ljava/lang/String;Z)V", jni::Null{});
  // This answer becomes the "true" in the membership call checked below.
  script().setReturn(javaside::kCentralizedSocialHelper, "getIsExistingUser", true);
  std::string config = R"({"game_id": 7, "app_key": "ak", "game_code": "farm", "request_salt": ")" +
                       std::string(kTestRequestSalt) + R"(", "game_server_url": "https://game.test/",
    "social_server_url": "https://social.test/", "game_log_server_url": "https://log.test/",
    "in_app_log_server_url": "https://iap.test/",
    "analytics": {"mat": {"enabled": true, "advertisor_id": "adv", "conversion_key": "ck"}}})";
  // The configuration with the marketing SDK switched on is installed before the start, as the
  // login step depends on it.
  installSharedGameConfig(config);
  configureAndStart();
  login();
  // The stub without a return value has been called once, with the invite code first and then the
  // existing-user flag as text.
  EXPECT_EQ(calls("com/larkspurplay/tessera/TesseraIdentityHelper", "initializeMemberIfExistWithCode"),
            (std::vector<std::vector<std::string>>{{"INV-1", "true"}}));
  // The user key is handed to the marketing SDK below, so its absence here concerns the log alone.
  EXPECT_FALSE(os::testing::logContains("u1"));  // the user key stays out of the log
  ASSERT_TRUE(VGGameConfig::sharedInstance()->isMatIntegrated());
  EXPECT_EQ(calls("com/vrl/analytics/MATHelper", "measureMATLoginAction"),
            (std::vector<std::vector<std::string>>{{"LOGIN", "u1"}}));
}

TEST_F(LoaderWalkTest, GameLoaderShowsTheProgressOfEachState) {
  TKGameLoader* game = TKGameLoader::sharedTKGameLoader();
  // Indexed by loader state: states 0 and 1 both show 2, and states 5 and 6 both show 20, so the
  // figure does not move between those pairs.
  const float expected[] = {2, 2, 5, 10, 15, 20, 20};
  for (int state = 0; state <= 6; ++state) {
    SCOPED_TRACE(state);
    game->gameLoaderProgress(loader(), static_cast<kVGGameLoaderState>(state));
    EXPECT_EQ(game->getCurrentProgress(), expected[state]);
  }
}

}  // namespace
}  // namespace loadertest
