// The game's start-up loader against the running development server: the library's own request
// code (headers, checksum, response hash, envelope) over the desktop network helper, through
// login, configuration, store download and parse, the leftover game-state post and connect.
#include <gtest/gtest.h>
#include <httplib.h>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "devserver/DevServer.h"
#include "devserver/JsonText.h"
#include "tests/support/GameConfigFixture.h"
#include "tests/support/SourcePaths.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/digest/MD5.h"
#include "Classes/Loader/TKConfigObject.h"
#include "Classes/Loader/TKConnectObject.h"
#include "Classes/Loader/TKGameLoader.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/Analytics/TKEventLogManager.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/Common/TKItemKeys.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Backend/Models/TKObject.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Levels/TKLevelManager.h"
#include "Classes/Backend/Models/TKOrderItemModel.h"
#include "Classes/Backend/Models/TKOrdersModel.h"
#include "Classes/Backend/Models/TKOrdersTruckModel.h"
#include "Classes/Backend/Models/TKQuestModel.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/UI/Orders/TKOrderItemMenuCell.h"
#include "Classes/UI/Orders/TKOrderTruck.h"
#include "Classes/UI/Orders/TKOrdersManager.h"
#include "Classes/UI/Orders/TKOrdersPopup.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/UI/Visitors/TKNpcVisitorManager.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/Backend/Models/TKGiftModel.h"
#include "Classes/Catalogue/Configuration/TKVGGiftCatalogItem.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/UI/TKAwardsPopup.h"
#include "Classes/UI/TKDonations.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "Classes/UI/Awards/TKAwardManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKCustomClassLoader.h"
#include "platform/engine/Array.h"
#include "platform/engine/LabelTTF.h"
#include "Classes/UI/MysteryBox/TKMysteryBoxManager.h"
#include "Classes/UI/TimedOffer/TKTimedOfferManager.h"
#include "Classes/UI/TimedOffer/TKTimedOfferPopUp.h"
#include "Classes/InAppPurchase/TKInAppOverlay.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/Social/TKTreeRevivalHandler.h"
#include "Classes/Backend/Models/TKTrees.h"
#include "Classes/Social/TKGameDBManager.h"
#include "Classes/Social/TKHelpModel.h"
#include "Classes/Social/TKTreeRevivalManager.h"
#include "Classes/UI/VideoAds/TKVideoAdsTicketManager.h"
#include "platform/java/UtilHelper.h"
#include "tests/support/UtilTestFixture.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/loader/VGGameLoaderDelegate.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/VGUtil.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/UserDefault.h"
#include "platform/java/CentralizedSocialHelper.h"
#include "platform/java/InAppHelper.h"
#include "platform/java/NativeMethods.h"
#include "platform/os/os.h"

namespace {

// The search resumes one character after the start of a match, so overlapping matches count: "aa"
// is found twice in "aaa". An empty fragment matches at each position and at the end, which gives
// the length plus one.
size_t countOf(const std::string& text, const std::string& fragment) {
  size_t count = 0;
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
  return count;
}

// Turns the loader's callbacks into one list of strings in the order they came, so a test can
// compare a whole walk with a single equality check. A progress step becomes "progress 3", a
// failure "failed 0" followed by its message.
class Recorder : public VGGameLoaderDelegate {
 public:
  void gameLoaderSuccess(VGGameLoader*) override { events.push_back("success"); }
  void gameLoaderFailed(VGGameLoader*, const std::string& message, int code) override {
    events.push_back("failed " + std::to_string(code) + " " + message);
  }
  void gameLoaderProgress(VGGameLoader*, kVGGameLoaderState state) override {
    events.push_back("progress " + std::to_string(static_cast<int>(state)));
  }
  // The one callback that does work instead of recording: the stores have to be parsed for the
  // walk to go on, so the request goes to the real game loader and its answer is returned. No
  // event is added for it.
  bool startStorePopulateForStore(int storeId) override {
    return TKGameLoader::sharedTKGameLoader()->startStorePopulateForStore(storeId);
  }
  // Compares the beginning of the recorded text, so "failed" or "failed 0" finds a failure
  // whatever its message is. By the same rule "progress 1" would also match "progress 10".
  bool saw(const std::string& event) const {
    for (const std::string& e : events)
      if (e.compare(0, event.size(), event) == 0) return true;
    return false;
  }
  std::vector<std::string> events;
};

class ServerLoaderWalkTest : public UtilTestFixture {
 protected:
  // The server's clock stands at this second for a whole test. The test's clock starts at the same
  // moment in milliseconds, so request stamps agree until a test moves its own clock.
  static constexpr int64_t kServerSeconds = kStartMillis / 1000;

  void SetUp() override {
    UtilTestFixture::SetUp();
    useFileHelper();
    // The digest and the network run for real, because the server checks the checksums and the
    // requests have to reach it. The values scripted below stand in for the device.
    script().useDesktop(javaside::kUtilHelper, "calculateSHA256");
    script().useDesktop(javaside::kNetworkHelper);
    // Version 1 and platform 1 are also what SecondPlayer puts in its headers and checksum.
    script().setReturn(javaside::kUtilHelper, "getAppVersion", 1.0f);
    script().setReturn(javaside::kUtilHelper, "getDevicePlatform", int32_t{1});
    script().setReturn(javaside::kUtilHelper, "getUDID", std::string("udid-1"));
    script().setReturn(javaside::kUtilHelper, "getDeviceName", std::string("desk top"));

    // SQLite creates a missing database file but not a missing folder, so the folder has to exist
    // before startServer opens the database in it.
    KWFileUtil::createDirectoryStructure(tempDir() + "server/");
    startServer(kTestRequestSalt);
    // Both paths are statics that may still hold an earlier test's folder; once empty they can be
    // worked out again from this test's settings.
    VGUtil::sStorePath_.clear();
    VGUtil::sResourcePath_.clear();
    KWUserDefaults::purgeSharedInstance();
    engine::UserDefault::destroyInstance();
    // Set after the old settings objects are gone, so that the next ones created look for their
    // files in this test's folder.
    engine::FileUtils::getInstance()->setWritablePath(tempDir());
    loader()->resetGameLoader();
  }

  void TearDown() override {
    loader()->resetGameLoader();
    // Requests still on a worker thread are finished and their callbacks run while the server and
    // the singletons they use exist. Stopping the server or freeing the game state first would
    // leave late replies nothing valid to land on.
    javaside::JavaSide::instance().waitForWorkers();
    drain();
    server_->stop();
    // The catalogue map is shared by the process, so its objects are freed here; the next test's
    // walk has to fill it again from its own download.
    VGObject::freeAccessMap();
    // The game state and the social database belong to this test's player and folder.
    TKGameState::purgeSharedInstance();
    TKGameDBManager::purgeSharedInstance();
    KWUserDefaults::purgeSharedInstance();
    engine::UserDefault::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath("");
    VGUtil::sStorePath_.clear();
    VGUtil::sResourcePath_.clear();
    UtilTestFixture::TearDown();
  }

  static VGGameLoader* loader() { return VGGameLoader::sharedInstance(); }

  // A server on the test's database (kept between servers) on a new port, and the client's
  // settings pointing at it with the given request salt.
  void startServer(const std::string& clientSalt) {
    // The old server is stopped before the new one opens the same database file. What it stored
    // stays in that file, which is how a test sees data survive a server restart.
    if (server_) server_->stop();
    devserver::ServerSettings settings;
    // The server keeps this salt whatever the argument is. The argument reaches just the client,
    // so passing another one makes the two ends disagree on checksums.
    settings.requestSalt = kTestRequestSalt;
    settings.gameCode = "farm";
    server_ = std::make_unique<devserver::DevServer>(settings, nullptr);
    server_->setClock([] { return kServerSeconds; });
    // The file and folder names are handed over here and nowhere else, so a test that changes
    // configFile_ or resourcesFolder_ has to call startServer again before its walk.
    server_->setConfigFile(configFile_);
    server_->setResourcesFolder(resourcesFolder_);
    std::string error;
    // A fatal assertion leaves this method but not its caller. The client's settings are then not
    // updated, and the failure is already recorded with the server's error text.
    ASSERT_TRUE(server_->open(databasePath(), FARM_DEVSERVER_CATALOGUE_DIR, &error)) << error;
    // Port 0 lets the system choose a free port, so tests running side by side do not collide. The
    // number is known after this call, which is why the client's settings are written last.
    ASSERT_TRUE(server_->listen(0, &error)) << error;
    server_->start();
    useClientSalt(clientSalt);
  }
  // Replaces the client's whole configuration, not just the salt, because the addresses in it
  // depend on the current server's port. It can be called again in the middle of a test while the
  // server keeps running with its own salt.
  void useClientSalt(const std::string& salt) {
    const std::string base = "http://127.0.0.1:" + std::to_string(server_->port()) + "/";
    installSharedGameConfig(std::string(R"({"game_id": 1, "app_key": "ak", "game_code": "farm",)") +
                            R"("game_server_url": ")" + base + R"(", "social_server_url": ")" + base +
                            R"(social/", "game_log_server_url": ")" + base + R"(log/",)" +
                            R"("in_app_log_server_url": ")" + base + R"(iap/", "request_salt": ")" + salt + "\"}");
  }
  std::string databasePath() { return tempDir() + "server/devserver.sqlite"; }

  // How many stored sections and list records of the player mention the text.
  int storedSectionsMentioning(const std::string& text) {
    sqlite3* db = nullptr;
    // Stays at -1 when the database cannot be opened or the query fails, so a comparison with 0 or
    // with "more than 0" fails instead of passing by accident.
    int count = -1;
    if (sqlite3_open_v2(databasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* rows = nullptr;
      // Counts rows, not occurrences: a section that holds the text three times counts once. The
      // parameter ?1 stands in both subqueries and is bound once. The match is a plain substring
      // of the stored JSON, so a search text with quotes and colons depends on how the server
      // writes it.
      if (sqlite3_prepare_v2(db, "SELECT (SELECT count(*) FROM sections WHERE instr(body, ?1) > 0)"
                                  " + (SELECT count(*) FROM records WHERE instr(body, ?1) > 0)",
                             -1, &rows, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(rows, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(rows) == SQLITE_ROW) count = sqlite3_column_int(rows, 0);
      }
      sqlite3_finalize(rows);
    }
    // SQLite hands out a handle even when opening fails, so it is closed on every path; finalizing
    // a null statement is harmless as well.
    sqlite3_close(db);
    return count;
  }

  // One integer from a query of the server's database; -1 when it gives none.
  int64_t serverCount(const std::string& query) {
    sqlite3* db = nullptr;
    sqlite3_stmt* row = nullptr;
    int64_t value = -1;
    // The chain stops at the first step that fails and leaves the value at -1. The query text goes
    // in as it is, so tests build it from their own constants and ids.
    if (sqlite3_open_v2(databasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, query.c_str(), -1, &row, nullptr) == SQLITE_OK && sqlite3_step(row) == SQLITE_ROW)
      value = sqlite3_column_int64(row, 0);
    sqlite3_finalize(row);
    sqlite3_close(db);
    return value;
  }

  // A decoration placed as a bought one is: a fresh client id, the farm's own list and the
  // change set.
  static std::string placeDecoration(GridPoint location) {
    TKGameState* state = TKGameState::sharedGameState();
    KWRef<TKObject> model =
        KWRef<TKObject>::adopt(new TKObject(state->getClientId(false), location, "1_1_2", kObjectTypeDecoration));
    state->getOwnFarmManager()->addObject(model.get(), kObjectTypeDecoration);
    // The farm's list makes the decoration visible in the game; the change set is what a post
    // carries. Without this second call the server would not hear of the decoration and a restart
    // would lose it.
    TKDeltaManager::sharedDeltaManager()->addObject(model.get(), kObjectTypeDecoration);
    return model->getClientId();
  }

  // A withered apple tree placed as a bought one is (four harvests taken), and posted: the server
  // answers calls for help only for the trees its stored farm holds.
  KWRef<TKTrees> placeWitheredTree(GridPoint location) {
    // Builds the tree from JSON as a saved one is loaded, which is a way to give it harvests
    // already taken. It goes into the farm and the change set, then a post is sent and awaited. On
    // return the server holds the tree and no post is running, so a test can ask for help on it at
    // once.
    TKGameState* state = TKGameState::sharedGameState();
    KWRef<TKTrees> model = KWRef<TKTrees>::adopt(new TKTrees());
    const std::string cid = state->getClientId(false);
    KWRef<KWMap> saved = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        R"({"cid": ")" + cid + R"(", "meta_id": "1_5_2", "pos_x": )" + std::to_string(location.x) +
        R"(, "pos_y": )" + std::to_string(location.y) + R"(, "harvest_count": 4, "started_at": 1})"));
    // The checks in this helper are EXPECT and not ASSERT because a fatal assertion needs a
    // function that returns void, and this one returns the tree.
    EXPECT_TRUE(model->populate(saved.get()));
    state->getOwnFarmManager()->addObject(model.get(), kObjectTypeTree);
    TKDeltaManager::sharedDeltaManager()->addObject(model.get(), kObjectTypeTree);
    EXPECT_EQ(poster()->postGameState(), tk_kPostDataStatusInProgress);
    // A second post or a help request would have to wait for this one, so the helper does not
    // return while it is in progress.
    runUntil([] { return !poster()->getPostInProgress(); });
    // The cid is fresh, so finding it in the database shows that this post was stored.
    EXPECT_GT(storedSectionsMentioning(cid), 0) << os::testing::logText();
    return model;
  }

  // Looked up again on each call, since a restart frees the game state together with its handler
  // and a pointer kept from before would dangle.
  static TKGameStateHandler* poster() { return TKGameState::sharedGameState()->getGameStateHandler(); }

  // Both ends start again with the client's files as a kill at this moment leaves them: the
  // settings as on disk (their delayed write never ran) and nothing in memory.
  void restartAfterAKill() {
    // The settings file is read before anything is torn down, because flushing and purging below
    // may write it. Those saved bytes are what a kill at this moment would have left on disk.
    const std::string settingsPath = KWUserDefaults::sharedInstance()->getPersistedPath();
    const bool settingsOnDisk = exists(settingsPath);
    const std::string settings = settingsOnDisk ? readFile(settingsPath) : std::string();
    startServer(kTestRequestSalt);
    loader()->resetGameLoader();
    // The reference is released after the flush; the next sharedGameState() call then builds a
    // state with nothing of the old one in it.
    TKGameState* before = TKGameState::sharedGameState();
    before->flushGameState();
    before->release();
    VGObject::freeAccessMap();
    KWUserDefaults::purgeSharedInstance();
    // Put back after the purge, so that whatever the old settings object wrote on its way out is
    // overwritten. If there was no file at the moment of the kill, one written since is removed.
    if (settingsOnDisk) {
      writeFile(settingsPath, settings);
    } else {
      std::remove(settingsPath.c_str());
    }
    recorder_.events.clear();
    engine::Director::destroyInstance();
    // The director took the file utilities with it; the engine's settings stay in the test's folder.
    engine::FileUtils::getInstance()->setWritablePath(tempDir());
  }

  // Begins a load but does not finish it: the login is answered at once on this thread, and the
  // remaining steps need network replies that runUntil or runToTheEnd must bring in. Calling it
  // again after a restart logs in the same player.
  void start() {
    KWRef<KWMapI> stores = KWMakeRef<KWMapI>();
    // Stores 1, 2 and 3, each id mapped to itself, are the ones the loader is to download and
    // parse.
    for (int id = 1; id <= 3; ++id) stores->setKeyValue(id, KWMakeRef<KWInt>(id).get());
    loader()->configure<TKConnectObject, TKConfigObject>(kVGLangugaeCodeEnglish, stores.get());
    loader()->startLoading(&recorder_);
    // Plays the Java side's answer to the login. The id guest-7 becomes the player's key, and the
    // tests look for it in the server's tables and in the loaded user.
    javaside::callNativeNow(javaside::kCentralizedSocialHelper, "loginSucceed",
                            std::string(R"({"id": "guest-7", "username": "Ann", "userType": "0",)"
                                        R"( "inviteCode": "INV", "loginType": "0"})"));
  }

  // The loaded game's farm screens, as the loader's farm step opens them; gives the engine's
  // search paths from before, for closeMainController.
  static std::vector<std::string> openTheFarm() {
    TKCustomClassLoader::loadAllCCBCustomClasses();
    std::vector<std::string> searchPaths = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->setSearchPaths({std::string(FARM_RESOURCES_DIR) + "/", ""});
    TKMainController::sharedMainController();
    TKControlLayer::sharedControlLayer();
    return searchPaths;
  }
  // Ends a walk that ran the main controller with the engine's search paths it changed.
  static void closeMainController(const std::vector<std::string>& searchPaths) {
    TKMainController* controller = TKMainController::getMainController();
    controller->flushMainController();
    controller->release();
    engine::FileUtils::getInstance()->setSearchPaths(searchPaths);
    engine::Director::destroyInstance();
  }

  // Lets the desktop network helper finish its exchanges and runs their callbacks, until the
  // condition holds or nothing more happens.
  void runUntil(const std::function<bool()>& done) {
    for (int round = 0; round < 200 && !done(); ++round) {
      javaside::JavaSide::instance().waitForWorkers();
      // A round without callbacks may just have come too early, so the workers are awaited and the
      // queue drained once more. If that is quiet too, nothing is left that could make the
      // condition true.
      if (drain() == 0 && !done()) {
        javaside::JavaSide::instance().waitForWorkers();
        if (drain() == 0) break;
      }
    }
  }
  // Returns on a failure as well as on success; tests tell them apart by the last recorded event.
  void runToTheEnd() {
    runUntil([this] { return recorder_.saw("success") || recorder_.saw("failed"); });
  }
  // The game closed (its state flushed and freed) and started again against the same server,
  // run until its load ends.
  void restartAndLoad() {
    // Unlike restartAfterAKill, this leaves the server and the settings alone. The game state is
    // built anew, so player data seen afterwards came through the connect. Pointers taken from the
    // old game state or catalogue are invalid after this call, which is why the tests fetch their
    // managers again.
    loader()->resetGameLoader();
    TKGameState* before = TKGameState::sharedGameState();
    before->flushGameState();
    before->release();
    VGObject::freeAccessMap();
    recorder_.events.clear();
    start();
    runToTheEnd();
  }

  std::string leftoverPath() { return KWFileUtil::getDocumentDirectoryPath() + "gamestate.json"; }
  // Stands for a change file left by an earlier session. It must be called before start(), and it
  // registers the text's MD5 with the loader next to writing the file, since the loader checks the
  // file against that sum before it posts it.
  void writeLeftover(const std::string& text) {
    KWFileUtil::createDirectoryStructure(KWFileUtil::getDocumentDirectoryPath());
    writeFile(leftoverPath(), text);
    MD5 md5;
    loader()->setChecksumForLocalFile(
        md5.digestString(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
  }

  static TKUser* loadedUser() { return TKGameState::sharedGameState()->getUser(); }

  // The client ids of the decorations on the loaded farm.
  static std::vector<std::string> decorationIds() {
    std::vector<std::string> ids;
    TKFarm* farm = TKGameState::sharedGameState()->getOwnFarmManager()->getCurrentFarm();
    // Without a farm or a list of decorations the result is an empty vector, so a test looking for
    // an id fails cleanly and does not crash.
    KWArray* decorations = farm ? farm->getDecorations() : nullptr;
    for (int i = 0; decorations && i < decorations->count(); ++i) {
      if (auto* model = dynamic_cast<TKObject*>(decorations->getValueAtIndex(i))) ids.push_back(model->getClientId());
    }
    return ids;
  }

  std::unique_ptr<devserver::DevServer> server_;
  Recorder recorder_;
  // The number of children the HUD has before any awards popup, used to show that none was added.
  size_t hudChildren_ = 0;
  std::string configFile_;  // empty: the catalogue's constants
  std::string resourcesFolder_;  // empty: no resources served
};

// Nothing was stored for guest-7 before, so this connect is also the one that makes the player and
// the starter farm.
TEST_F(ServerLoaderWalkTest, WalksFromLoginToTheLoadedStarterFarm) {
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  // Compared as a whole, so a step that is missing, repeated or out of order fails the test, as
  // does a failure reported before the success.
  const std::vector<std::string> steps = {"progress 0", "progress 2", "progress 3", "progress 4",
                                          "progress 5", "progress 6", "success"};
  EXPECT_EQ(recorder_.events, steps);
  // One object from each of the stores 1, 2 and 3: the first number of a key is its store, so a
  // store that was not parsed shows up here.
  EXPECT_NE(VGObject::getObjectForKey("1_6_1"), nullptr);
  EXPECT_NE(VGObject::getObjectForKey("2_5_1"), nullptr);
  EXPECT_NE(VGObject::getObjectForKey("3_2_1"), nullptr);
  EXPECT_EQ(loadedUser()->getUserId(), "guest-7");
  // The server refused nothing the client sent.
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
}

TEST_F(ServerLoaderWalkTest, LeftoverGameStateIsPostedAndKeptByTheServer) {
  // Holds a list record (the decoration) and a section value (the coins), so both ways of merging
  // a change on the server are covered. The file has to be there before start(), since the loader
  // posts it on the way to the connect.
  writeLeftover(R"({"put_data":{"grid_objs":{"decorations":[{"cid":"guest-7_90","meta_id":"1_1_2","pos_x":6,)"
                R"("pos_y":7}]},"user":{"coins":321}},"delete_data":{},"user_id":"guest-7"})");
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  // The file is gone once its post was taken. Left behind, it would be posted again at the next
  // start.
  EXPECT_FALSE(exists(leftoverPath()));
  // The connect that followed the post already carries the change.
  EXPECT_EQ(loadedUser()->getCoins(), 321);
  // The starter farm brings decorations of its own, so the test looks for the one id and does not
  // compare the whole list.
  const std::vector<std::string> ids = decorationIds();
  EXPECT_NE(std::find(ids.begin(), ids.end(), "guest-7_90"), ids.end());
}

TEST_F(ServerLoaderWalkTest, RefusedConnectIsReportedAndTheRetryGetsThrough) {
  start();
  // Stops in the middle of the walk, after login and configuration, so that the later requests can
  // be made to fail while the earlier ones have passed.
  runUntil([this] { return recorder_.saw("progress 3"); });
  ASSERT_TRUE(recorder_.saw("progress 3"));
  // The device clock jumps an hour after the configuration: the connect's time stamp is stale.
  os::testing::advanceMillis(3600 * 1000);
  // The server's clock does not move, so the connect arrives with a stamp 3600 seconds ahead of it
  // and is refused.
  runToTheEnd();
  ASSERT_TRUE(recorder_.saw("failed 0")) << os::testing::logText();
  // The loader stays at the step that failed. A retry therefore begins at the connect and does not
  // log in or download the stores again.
  EXPECT_EQ(loader()->getLoaderState(), kVGGameLoaderState_Connect);
  EXPECT_TRUE(os::testing::logContains("1402")) << os::testing::logText();

  // With the clock back at the start the stamps match once more. The events are cleared so that
  // the list below holds the retry alone.
  os::testing::setTimeMillis(kStartMillis);
  recorder_.events.clear();
  loader()->startLoading(&recorder_);
  runToTheEnd();
  // The walk resumes at 5; steps 0 to 4 are absent because their results are still in memory.
  const std::vector<std::string> retried = {"progress 5", "progress 6", "success"};
  EXPECT_EQ(recorder_.events, retried) << os::testing::logText();
  ASSERT_NE(loadedUser(), nullptr);
}

TEST_F(ServerLoaderWalkTest, CurrencyChangesAreStoredByTheLogServerInOrder) {
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  ASSERT_EQ(loadedUser()->getUserId(), "guest-7");
  TKMainController* controller = TKMainController::sharedMainController();
  // Three changes with different items make three log records, so their subjects show the order in
  // which the server took them.
  controller->updateAndLogCurrency(5, kGArithmaticOperationTypeAdd, kGPremiumItemTypeGems, "A");
  controller->updateAndLogCurrency(7, kGArithmaticOperationTypeSubtract, kGPremiumItemTypeCoins, "B");
  controller->updateAndLogCurrency(1, kGArithmaticOperationTypeAdd, kGPremiumItemTypeVouchers, "C");
  engine::Director::getInstance()->getScheduler()->update(0.2f);  // the deliveries reach the queue
  // The queue pointer turns null when no delivery is left, so the condition covers the three
  // records and not just the first.
  runUntil([] { return TKAnalyticsManager::sharedTKAnalyticsManager()->getCurrencyUpdateLogManager()->getQueue() == nullptr; });

  std::vector<std::string> stored;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((tempDir() + "server/devserver.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_stmt* rows = nullptr;
  // The rows are read by ascending id, which is the order of insertion; sorting by anything else
  // could hide deliveries that overtook one another.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT user_key, subject FROM currency_log ORDER BY id", -1, &rows, nullptr),
            SQLITE_OK);
  while (sqlite3_step(rows) == SQLITE_ROW) {
    stored.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))) + " " +
                     reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)));
  }
  sqlite3_finalize(rows);
  sqlite3_close(db);
  EXPECT_EQ(stored, (std::vector<std::string>{"guest-7 GEMS_UPDATE", "guest-7 COINS_UPDATE", "guest-7 VOUCHERS_UPDATE"}))
      << os::testing::logText();
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
  // The analytics singleton would carry its queue and log managers into the next test. The
  // controller follows, flushed before its release, and then the director.
  TKAnalyticsManager::purgeSharedInstance();
  controller->flushMainController();
  controller->release();
  engine::Director::destroyInstance();
}

TEST_F(ServerLoaderWalkTest, AKillRightAfterTheFileWriteLeavesAFileTheNextStartPosts) {
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  const std::string placed = placeDecoration(GridPoint{9, 11});
  // Writes the change file but posts nothing, so the decoration exists just on the device when the
  // kill comes.
  TKGameState::sharedGameState()->saveGameState(0);
  ASSERT_TRUE(exists(leftoverPath()));

  restartAfterAKill();
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  // The start after the kill has no more than the settings that were on disk at that moment. This
  // shows that they were enough for the file to pass its check.
  EXPECT_FALSE(os::testing::logContains("File Tempered")) << os::testing::logText();
  const std::vector<std::string> ids = decorationIds();
  // The decoration can have come by one way alone: file, post, connect. The new game state knew
  // nothing of it.
  EXPECT_NE(std::find(ids.begin(), ids.end(), placed), ids.end()) << os::testing::logText();
  engine::Director::destroyInstance();
}

// The server stored the post; the kill came before its reply was handled. The start after it
// posts the file again, which must not bring back the older values of the file write before.
TEST_F(ServerLoaderWalkTest, ARepostAfterACommittedPostChangesNothing) {
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  // The older name goes to the file and its settings are flushed to disk. The newer name goes to
  // the server by a post whose reply stays unhandled, so the client still has the file when it is
  // killed.
  loadedUser()->setFarmName("Older Farm");
  TKGameState::sharedGameState()->saveGameState(0);
  KWUserDefaults::sharedInstance()->flush();  // the settings' delayed write is over
  loadedUser()->setFarmName("Newer Farm");
  EXPECT_EQ(poster()->postGameState(), tk_kPostDataStatusInProgress);
  // Waiting without draining is the point: the worker has its reply, so the server has stored the
  // post, but the callback that would settle the change file has not run.
  javaside::JavaSide::instance().waitForWorkers();  // stored by the server, reply not handled
  // Exactly one section holds the new name before the kill. Without this check the test could pass
  // with a post that did not arrive.
  ASSERT_EQ(storedSectionsMentioning("Newer Farm"), 1);

  restartAfterAKill();
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  // Proves that the leftover file was posted again. If it were skipped, the newer name would
  // survive for the wrong reason.
  EXPECT_TRUE(os::testing::logContains("forcePostGameStateFromFile Starts")) << os::testing::logText();
  EXPECT_EQ(loadedUser()->getFarmName(), "Newer Farm");
  // Looks into the database as well as the loaded user, so a stale value stored in any section or
  // record is noticed.
  EXPECT_EQ(storedSectionsMentioning("Older Farm"), 0);
  engine::Director::destroyInstance();
}

TEST_F(ServerLoaderWalkTest, PostRefusedForItsChecksumIsRetriedOnceThenReported) {
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  const std::string placed = placeDecoration(GridPoint{12, 8});
  // The client signs with another salt than the server's: every request is refused.
  useClientSalt("another-salt-0123456789ab");
  // The counts below are taken over the whole log, so the lines of the load are removed first.
  os::testing::clearLog();
  EXPECT_EQ(poster()->postGameState(), tk_kPostDataStatusInProgress);
  // The first attempt and its retry make two failures; the condition waits for the second.
  runUntil([] { return poster()->getFailedPostCount() >= 2; });
  EXPECT_EQ(poster()->getFailedPostCount(), 2) << os::testing::logText();
  // The server refused both attempts for their checksum; the client, checking the replies with
  // the same wrong salt, takes them as unsigned (7).
  const std::string log = os::testing::logText();
  // Exactly 2: one would mean that no retry was made, three that the handler kept on sending.
  EXPECT_EQ(countOf(log, "refused POST /user/<user>/gamestate: 1401 wrong checksum"), 2u) << log;
  EXPECT_EQ(countOf(log, "gamestate failed with 7"), 2u) << log;
  // A request refused for its checksum must leave no trace in the database, not even a part of the
  // change.
  EXPECT_EQ(storedSectionsMentioning(placed), 0);
  // After the retry the handler waits for the connection-lost dialog: the timer sends nothing more.
  engine::Director::getInstance()->getScheduler()->update(0.1f);
  // The handler reports a post in progress although it sends nothing. The proof is the count of
  // sent posts below, which stays at 2 after the workers were awaited.
  EXPECT_EQ(poster()->postGameState(), tk_kPostDataStatusInProgress);
  javaside::JavaSide::instance().waitForWorkers();
  drain();
  EXPECT_EQ(countOf(os::testing::logText(), "Posted Data :: url user/guest-7/gamestate"), 2u);
  EXPECT_EQ(poster()->getFailedPostCount(), 2);
  engine::Director::destroyInstance();
}

// A second player, signed by the test itself: its farm and one signed POST.
class SecondPlayer {
 public:
  // The time is fixed at construction and used for every request, so it has to be the server's
  // second. Two requests with the same path and body are then identical down to the checksum, and
  // the server takes the second for a replay.
  SecondPlayer(int port, std::string key, int64_t now) : client_("127.0.0.1", port), key_(std::move(key)), now_(now) {}
  // Signs the request and returns the raw reply. Any method name other than "GET" is sent as a
  // POST, and the tail is appended to the player's own path, so "/gamestate" with key guest-8
  // becomes "/user/guest-8/gamestate". The result is true as soon as a reply arrived, even a
  // refusal, so callers look into the body as well.
  httplib::Result send(const char* method, const std::string& tail, const std::string& body = "") {
    const std::string stamp = std::to_string(now_);
    // The digest covers the salt, game code, time stamp, version, user key, user type, platform
    // and body, joined in this order without separators. The literals have to equal the header
    // values below; a change in one place alone makes the server refuse the request. For a GET the
    // body part is empty.
    const std::string sum =
        javaside::UtilHelper::sha256Hex(std::string(kTestRequestSalt) + "farm" + stamp + "1" + key_ + "0" + "1" + body);
    httplib::Headers headers{{"X-ZAR-GAME-CODE", "farm"}, {"X-ZAR-GAME-VERSION", "1"}, {"X-ZAR-USER-KEY", key_},
                             {"X-ZAR-USER-TYPE", "0"},    {"X-ZAR-DEVICE-PLATFORM", "1"}, {"X-ZAR-TIMESTAMP", stamp},
                             {"X-ZAR-CHECKSUM", sum}};
    const std::string path = "/user/" + key_ + tail;
    return std::string(method) == "GET" ? client_.Get(path.c_str(), headers)
                                        : client_.Post(path.c_str(), headers, body, "application/json");
  }

 private:
  httplib::Client client_;
  std::string key_;
  int64_t now_;
};

TEST_F(ServerLoaderWalkTest, HelpRequestsCarryTheFarmAndReachTheOtherPlayer) {
  // A fresh game state: an earlier test in this process may leave its post handler waiting.
  TKGameState::purgeSharedInstance();
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  // The helper shares the server's second as its time, and its first GET below makes the player
  // guest-8, so the server has someone to record help and vouchers for.
  SecondPlayer helper(server_->port(), "guest-8", kServerSeconds);
  ASSERT_TRUE(helper.send("GET", "/gamestate"));
  TKTreeRevivalManager* revivals = TKGameState::sharedGameState()->getTreeRevivalManager();
  // Builds a help request by hand, queues it and waits until the queue is empty. The release gives
  // up the reference from new, so from then on the request belongs to the queue. The assertion at
  // the end leaves just the lambda, not the test.
  auto sendHelp = [&](helpRequestTag kind, const std::string& data) {
    auto* request = new TKTreeRevivalHandler(kind);
    request->prepareDeltaToPostWR(KWJsonUtil::createKWMapFromString(data), true);
    revivals->updateHandlerQueue(request);
    request->release();
    // The queue waits for the running post or for posting to resume on the scheduler's poll.
    for (int round = 0; round < 100 && !revivals->getRequestQueue().empty(); ++round) {
      // One update of kPollSeconds makes the scheduler's poll fall due once; runUntil then carries
      // that request's reply back. The bound of 100 rounds keeps a stuck queue from hanging the
      // test.
      engine::Director::getInstance()->getScheduler()->update(TKAskHelpManager::kPollSeconds);
      runUntil([&] { return revivals->getRequestQueue().empty(); });
    }
    ASSERT_TRUE(revivals->getRequestQueue().empty()) << os::testing::logText();
  };

  // The call for help carries the farm change made before it.
  const std::string tree = placeWitheredTree(GridPoint{5, 20})->getClientId();
  // Placed after the tree's post was finished, so no post has carried it yet. When it turns up in
  // the database, the help request brought it.
  const std::string placed = placeDecoration(GridPoint{9, 11});
  sendHelp(kHelpRequestAskForHelp, R"({"cid": ")" + tree + R"("})");
  EXPECT_GT(storedSectionsMentioning(placed), 0);
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();

  // The neighbour's help reaches the player's next post reply.
  httplib::Result helped = helper.send(
      "POST", "/revive/help", R"({"helped_uid": "guest-7", "tree_revival": {"cid": ")" + tree + R"(", "helper_id": "guest-8"}})");
  ASSERT_TRUE(helped);
  // A reply alone proves nothing, since a refusal is a reply too; the status in the body shows
  // that the help was taken.
  EXPECT_NE(helped->body.find("\"status\":true"), std::string::npos) << helped->body;
  // The request above was queued directly and not through the manager's own call, so the manager
  // is given its record of the asked tree here. The post reply then has a record with help_status
  // 1 to move on to helped.
  KWRef<KWArray> asked = KWRef<KWArray>::adopt(
      KWJsonUtil::createKWArrayFromString(R"([{"cid": ")" + tree + R"(", "help_status": 1}])"));
  revivals->loadFromServer(asked.get());
  EXPECT_EQ(poster()->postGameState(), tk_kPostDataStatusInProgress);
  runUntil([] { return !poster()->getPostInProgress(); });
  // Read after the post has ended, because its reply is what changes the record.
  TKHelpModel* record = revivals->getRevivalModelByCID(tree);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->getHelpStatus(), kHelpTypeHelped) << os::testing::logText();
  EXPECT_EQ(record->getHelperID(), "guest-8");

  // A voucher to the helper shows in the helper's next connect, sent by this player.
  sendHelp(kHelpRequestSendGift, R"({"voucher": {"amount": 9, "receiver_id": "guest-8", "sender_id": "guest-7"}})");
  httplib::Result connect = helper.send("GET", "/gamestate");
  ASSERT_TRUE(connect);
  // The request named an amount of 9 and the voucher shows 1, so the amount comes from the server
  // and not from the sender.
  EXPECT_NE(connect->body.find(R"("vouchers":[{"receiver_id":"guest-8","amount":1,"sender_id":"guest-7")"),
            std::string::npos)
      << connect->body;
  engine::Director::destroyInstance();
}

// Owner A (this game, guest-7) and friend B (guest-8, signed by the test) against the server: A's
// revival manager asks help on a withered tree, B's help reaches A's next post reply and A's
// record, and A's ending of the request gives B the voucher and closes the server's record. A
// call for help on a tree the server does not hold is refused with 1014, and A's unrelated change
// still reaches the server with the next post.
TEST_F(ServerLoaderWalkTest, AFriendRevivesTheTreeAndTheOwnerEndsTheRequestWithTheVoucher) {
  // Starts from a new game state, so no waiting post or queued help request of an earlier test
  // gets in the way.
  TKGameState::purgeSharedInstance();
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  SecondPlayer friendB(server_->port(), "guest-8", kServerSeconds);
  ASSERT_TRUE(friendB.send("GET", "/gamestate"));
  TKTreeRevivalManager* revivals = TKGameState::sharedGameState()->getTreeRevivalManager();
  // Until the prepared request went out and its answer came back.
  auto settle = [&] {
    // Waits for two things: the queue can be empty while the last request is still out, and the
    // manager is then still busy. Each round lets one poll fall due and then runs replies.
    for (int round = 0; round < 100 && (revivals->isBusy() || !revivals->getRequestQueue().empty()); ++round) {
      engine::Director::getInstance()->getScheduler()->update(TKAskHelpManager::kPollSeconds);
      runUntil([&] { return !revivals->isBusy() && revivals->getRequestQueue().empty(); });
    }
    ASSERT_TRUE(!revivals->isBusy() && revivals->getRequestQueue().empty()) << os::testing::logText();
  };
  // Use it when no other post is running; the reply has been handled when it returns, including
  // any help news it carried.
  auto postAndWait = [&] {
    EXPECT_EQ(poster()->postGameState(), tk_kPostDataStatusInProgress);
    runUntil([] { return !poster()->getPostInProgress(); });
  };
  // Ends inside its WHERE clause, so a test can append further conditions with AND to narrow it to
  // one tree.
  const std::string asks = "SELECT count(*) FROM help_requests WHERE owner_key = 'guest-7'";

  // A tree the server does not hold.
  KWRef<TKTrees> stranger = KWMakeRef<TKTrees>("guest-7_999", GridPoint{7, 22}, "1_5_2", kObjectTypeTree);
  // An unrelated change waiting at the time of the refused request, used to see whether that
  // request loses it.
  const std::string placed = placeDecoration(GridPoint{9, 11});
  ASSERT_TRUE(revivals->askForHelpForTree(stranger.get()));
  settle();
  EXPECT_EQ(revivals->getErrorText(), TKUtil::localisedText("TREE_NOT_FOUND"));
  EXPECT_EQ(serverCount(asks), 0);
  // The refused request stored nothing at all, neither a help record nor the farm change it
  // carried along.
  EXPECT_EQ(storedSectionsMentioning(placed), 0);
  postAndWait();
  EXPECT_GT(storedSectionsMentioning(placed), 0) << "the refused request gave its changes back";

  // A asks help on its withered tree.
  KWRef<TKTrees> tree = placeWitheredTree(GridPoint{5, 20});
  const std::string cid = tree->getClientId();
  // The same call as for the unknown tree; the difference is that placeWitheredTree has posted
  // this one, so the server finds it in the stored farm.
  ASSERT_TRUE(revivals->askForHelpForTree(tree.get()));
  settle();
  // Exactly one open record for this cid. The refused call above left none, so this row comes from
  // the call just made.
  EXPECT_EQ(serverCount(asks + " AND cid = '" + cid + "' AND status = 1"), 1) << os::testing::logText();

  // B visits and helps; a second help is refused.
  const std::string help = R"({"helped_uid": "guest-7", "tree_revival": {"cid": ")" + cid +
                           R"(", "help_status": 2, "helper_id": "guest-8", "helper_name": "Bo"}})";
  httplib::Result helped = friendB.send("POST", "/revive/help", help);
  ASSERT_TRUE(helped);
  EXPECT_NE(helped->body.find("\"status\":true"), std::string::npos) << helped->body;
  // (Another body: the server takes a repeated one as a replay.)
  httplib::Result again = friendB.send("POST", "/revive/help", help + " ");
  ASSERT_TRUE(again);
  // The trailing space changes the checksum but not the meaning, so the request passes the replay
  // check and is refused for being a second help on the same tree.
  EXPECT_NE(again->body.find("\"statusCode\":1013"), std::string::npos) << again->body;

  // A's next post reply brings the help to the record.
  postAndWait();
  // Looked up after the post, because the reply may replace the manager's records.
  TKHelpModel* record = revivals->getRevivalModelByCID(cid);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->getHelpStatus(), kHelpTypeHelped) << os::testing::logText();
  EXPECT_EQ(record->getHelperID(), "guest-8");

  // A ends the request with the voucher for B.
  ASSERT_TRUE(revivals->removeHelpRequiredTree(tree.get(), true));
  settle();
  // Ending the request removes the record on the client, and the count below shows the same for
  // the server, so no open call for help remains on either side.
  EXPECT_EQ(revivals->getRevivalModelByCID(cid), nullptr);
  EXPECT_EQ(serverCount(asks), 0) << "the voucher closes the server's record";
  httplib::Result connect = friendB.send("GET", "/gamestate");
  ASSERT_TRUE(connect);
  EXPECT_NE(connect->body.find(R"("vouchers":[{"receiver_id":"guest-8","amount":1,"sender_id":"guest-7")"),
            std::string::npos)
      << connect->body;
  EXPECT_FALSE(os::testing::logContains("1403")) << os::testing::logText();
  engine::Director::destroyInstance();
}

TEST_F(ServerLoaderWalkTest, ServerAwardsAreOfferedUntilGrantedAndThenNeverAgain) {
  TKGameState::purgeSharedInstance();
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  {
    // The awards are written straight into the server's database, since they come from the
    // operator of the game and no request of the client makes them.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath().c_str(), &db), SQLITE_OK);
    // Two awards, 50 and 40 seconds before the server's time. The different ages and amounts let
    // the checks below tell which award is shown and whose stamp is taken.
    const std::string awards =
        R"([{"sender_type": 1, "updated_at": )" + std::to_string(kServerSeconds - 50) +
        R"(, "message": "From the farm", "award_items": [{"award_type": 1, "amount": 10}, {"award_type": 2, "amount": 200}]},)"
        R"( {"sender_type": 2, "updated_at": )" + std::to_string(kServerSeconds - 40) +
        R"(, "award_items": [{"award_type": 1, "amount": 5}]}])";
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO sections (user_key, name, body, updated) VALUES ('guest-7', 'awards', ?1, 0)",
                       -1, &insert, nullptr);
    sqlite3_bind_text(insert, 1, awards.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_finalize(insert);
    // The player's record was last posted before the awards were given.
    const std::string stamp = "UPDATE sections SET body = json_set(body, '$.updated', " +
                              std::to_string(kServerSeconds - 100) + ") WHERE user_key = 'guest-7' AND name = 'user'";
    // Sets the user record back to 100 seconds before the server's time, so both awards are newer
    // than the player's last post and therefore due.
    EXPECT_EQ(sqlite3_exec(db, stamp.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  TKCustomClassLoader::loadAllCCBCustomClasses();
  const std::vector<std::string> searchPaths = engine::FileUtils::getInstance()->getSearchPaths();
  // The popup's layout and images are looked up in the game's resource folder first. The paths
  // saved above are put back by closeMainController.
  engine::FileUtils::getInstance()->setSearchPaths({std::string(FARM_RESOURCES_DIR) + "/", ""});
  // Each reload builds the own farm, where the awards popup of that load comes once.
  auto reload = [this]() -> TKAwardsPopup* {
    // Restarts the game, checks that no popup comes in the two modes away from the own farm, then
    // asks twice on the own farm. It returns the popup that appeared, or null when none did. A
    // popup from an earlier reload belongs to the old load, so callers use just the latest one.
    restartAndLoad();
    EXPECT_EQ(recorder_.events.back(), "success") << os::testing::logText();
    TKMainController::sharedMainController();
    TKControlLayer* hud = TKControlLayer::sharedControlLayer();
    for (tk_kGameMode other : {kGameModeVisitingNeighbour, kGameModeReturningHome}) {
      TKGameState::sharedGameState()->setGameMode(other);
      TKAwardsPopup::showDueAwards();
    }
    TKGameState::sharedGameState()->setGameMode(kGameModeOwnFarm);
    // Compared with the number taken before the first reload, so a popup added in either mode
    // shows as one child too many.
    EXPECT_EQ(hud->getChildrenCount(), hudChildren_) << "no popup on a neighbour's farm or the way home";
    TKAwardsPopup::showDueAwards();
    // The second call in the same load must add nothing; the loop below reports a second popup if
    // it does.
    TKAwardsPopup::showDueAwards();
    TKAwardsPopup* shown = nullptr;
    engine::Array* children = hud->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
      if (auto* popUp = dynamic_cast<TKAwardsPopup*>(children->objectAtIndex(i))) {
        EXPECT_EQ(shown, nullptr) << "once per load";
        shown = popUp;
      }
    return shown;
  };
  // Taken before the first reload, while no awards popup is on the HUD.
  hudChildren_ = TKControlLayer::sharedControlLayer()->getChildrenCount();

  TKAwardsPopup* offered = reload();
  ASSERT_NE(offered, nullptr);
  EXPECT_EQ(std::string(offered->bucksCount->getString()), "10");
  EXPECT_EQ(std::string(offered->coinsCount->getString()), "200");
  EXPECT_EQ(std::string(offered->message->getString()), "From the farm");
  // The balances before closing. Closing must grant nothing, and the later sums are measured from
  // these values.
  const int32_t bucks = loadedUser()->getBucks(), coins = loadedUser()->getCoins();
  offered->closeButtonPressed(nullptr);
  EXPECT_EQ(loadedUser()->getBucks(), bucks);

  offered = reload();
  ASSERT_NE(offered, nullptr) << "closed awards come again while the record is not posted";
  offered->okButtonPressed(nullptr);
  EXPECT_EQ(loadedUser()->getLastUpdatedTime(), kServerSeconds - 40) << "the newest award's stamp";
  // The first award's 10 is added and the second award's 5 is not: the player gains what the popup
  // showed.
  EXPECT_EQ(loadedUser()->getBucks(), bucks + 10);
  EXPECT_EQ(loadedUser()->getCoins(), coins + 200);
  EXPECT_EQ(poster()->postGameState(), tk_kPostDataStatusInProgress);
  runUntil([] { return !poster()->getPostInProgress(); });
  // The post carries the user record, stamped when it is taken.
  EXPECT_GT(storedSectionsMentioning("\"updated\":" + std::to_string(kServerSeconds)), 0) << os::testing::logText();

  // The post stamped the user record with the server's second, which is later than both awards, so
  // the next connect has no award left to offer. The null result means that no popup came.
  EXPECT_EQ(reload(), nullptr) << "granted awards are not sent again";
  EXPECT_EQ(TKGameState::sharedGameState()->getAwardManager()->getAwardList()->count(), 0);
  EXPECT_EQ(loadedUser()->getBucks(), bucks + 10);
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
  closeMainController(searchPaths);
}

TEST_F(ServerLoaderWalkTest, ABoughtSpecialOfferIsOverAfterARestart) {
  // The catalogue's constants with the campaign switched on for every group and level.
  configFile_ = tempDir() + "server/constants.json";
  std::string constants = readFile(std::string(FARM_DEVSERVER_CATALOGUE_DIR) + "/config.json");
  ASSERT_FALSE(constants.empty());
  rapidjson::Document document;
  ASSERT_TRUE(devserver::JsonText::parse(constants, &document));
  rapidjson::Document campaign;
  ASSERT_TRUE(devserver::JsonText::parse(
      R"({"master_flag": 1, "min_level": 1, "offer_duration": 3600, "master_duration": {"start_time": 1,)"
      R"( "end_time": 2000000000}, "offer_group": [0,1,2,3,4,5,6,7,8,9],)"
      R"( "spending_behaviour": {"non_spender": {"bundle_id": "2_1_2", "discount": 30}}})",
      &campaign));
  document["specialOffers"].CopyFrom(campaign, document.GetAllocator());
  constants = devserver::JsonText::write(document);
  writeFile(configFile_, constants);
  TKGameState::purgeSharedInstance();
  startServer(kTestRequestSalt);
  auto restart = [this] {
    restartAndLoad();
    ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  };
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  const std::vector<std::string> searchPaths = openTheFarm();

  TKSpecialOfferManager* offers = TKGameState::sharedGameState()->getSpecialOfferManager();
  offers->checkConditionToShowPopUp();
  ASSERT_NE(offers->getOfferModel(), nullptr) << "the campaign starts an offer";
  EXPECT_EQ(offers->getOfferRemainingTime(), 3600);
  TKPopUpManager* popUps = TKGameState::sharedGameState()->getPopUpManager();
  popUps->showStartUpPopUpIfAvailable();
  auto* popUp = dynamic_cast<TKSpecialOfferPopUp*>(popUps->getCurrentStartUpPopUp());
  ASSERT_NE(popUp, nullptr);
  engine::RefPtr<TKSpecialOfferPopUp> keep = engine::RefPtr<TKSpecialOfferPopUp>::retain(popUp);
  popUp->purchaseButtonPressed(nullptr);
  EXPECT_EQ(TKInAppOverlay::sharedInstance()->getPendingProductId(), "farm.gems.medium_sale_30");
  // The store granted it: the overlay reports before its forced post, which carries the offer.
  popUp->inAppSuccessForIdentifierBeforeForcePost();
  TKInAppOverlay::sharedInstance()->addAuthenticatedTransactionId("txn-offer-1");
  EXPECT_EQ(poster()->forcePostGameStateAndUpdateInappStatus(nullptr, false), tk_kPostDataStatusInProgress);
  runUntil([] { return !poster()->getPostInProgress(); });
  popUp->inAppSuccessForIdentifier();
  EXPECT_GT(storedSectionsMentioning("farm.gems") + storedSectionsMentioning("\"bundle_id\":\"2_1_2\""), 0)
      << os::testing::logText();
  keep.reset();

  restart();
  offers = TKGameState::sharedGameState()->getSpecialOfferManager();
  ASSERT_NE(offers->getOfferModel(), nullptr) << "the offer came back from the server";
  EXPECT_EQ(offers->getOfferRemainingTime(), 0);
  const int queued = TKGameState::sharedGameState()->getPopUpManager()->getshowingPopUpCount();
  offers->checkConditionToShowPopUp();
  EXPECT_EQ(TKGameState::sharedGameState()->getPopUpManager()->getshowingPopUpCount(), queued)
      << "over, and no new offer in the campaign";
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
  TKInAppOverlay::purgeSharedInstance();
  closeMainController(searchPaths);
}

// The level table comes as the pack of catalogue item 2_4_1: the player levels up by the served
// table, and the server keeps the new level and experience for the next start.
TEST_F(ServerLoaderWalkTest, TheServedLevelTableRaisesTheLevelAndTheServerKeepsIt) {
  TKGameState::purgeSharedInstance();
  // Without a resources folder the server has no packs to serve. The server from SetUp was started
  // without one, hence the new start below.
  resourcesFolder_ = FARM_DEVSERVER_RESOURCES_DIR;
  startServer(kTestRequestSalt);
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  TKGameLoader* game = TKGameLoader::sharedTKGameLoader();
  game->downloadResources();
  // The packs arrive over the same worker threads as the other requests, so they need runUntil
  // too.
  runUntil([game] { return game->areResourcesDone(); });
  ASSERT_TRUE(game->areResourcesDone());
  const std::string table = TKUtil::getResourceFolderPath(TKItemKey::kLevelTable, 2) + "level.json";
  ASSERT_TRUE(exists(table)) << os::testing::logText();

  // Purged after the download, so that the managers created next read the served table and not one
  // they had loaded before.
  TKLevelManager::purgeSharedInstance();
  TKLevelController::purgeSharedInstance();
  TKUser* user = loadedUser();
  ASSERT_EQ(user->getLevel(), 1);
  // What is still missing for level 2. If level 1 needed 10 and the player had 4, this would be 6;
  // the update below would then give 9, and the total of 13 less the 10 used up leaves 3. The
  // expected rest is 3 whatever the table says.
  const int64_t required = TKLevelManager::sharedTKLevelManager()->getRequiredXpsForLevel(1) -
                           static_cast<int64_t>(user->getExperience());
  // With nothing missing, the exact remainder checked below would mean nothing.
  ASSERT_GT(required, 0);
  TKLevelController::sharedTKLevelController()->updateUserExperience(required + 3);
  EXPECT_EQ(user->getLevel(), 2);
  EXPECT_EQ(user->getExperience(), 3u);
  EXPECT_EQ(poster()->postGameState(), tk_kPostDataStatusInProgress);
  runUntil([] { return !poster()->getPostInProgress(); });

  restartAndLoad();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  // The level and the rest come back from the server, as the old user object was freed by the
  // restart.
  EXPECT_EQ(loadedUser()->getLevel(), 2);
  EXPECT_EQ(loadedUser()->getExperience(), 3u);
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
  TKLevelManager::purgeSharedInstance();
  TKLevelController::purgeSharedInstance();
  TKGameLoader::purgeSharedInstance();
  engine::Director::destroyInstance();
}

TEST_F(ServerLoaderWalkTest, APendingMysteryBoxIsBackAfterARestart) {
  // The catalogue's constants with boxes from level 1, the next one ten minutes away.
  configFile_ = tempDir() + "server/constants.json";
  rapidjson::Document document;
  ASSERT_TRUE(devserver::JsonText::parse(readFile(std::string(FARM_DEVSERVER_CATALOGUE_DIR) + "/config.json"), &document));
  rapidjson::Value& box = document["mysteryBoxConfig"]["mysteryBox"];
  box["feature_unlock_level"].SetInt(1);
  // The waiting time is drawn between a minimum and a maximum. With both at 600 the draw has a
  // single outcome, and the spawn time can be compared exactly.
  box["own_farm"]["spawn_time_open"]["min_value"].SetInt(600);
  box["own_farm"]["spawn_time_open"]["max_value"].SetInt(600);
  // The other two items are taken out of the draw and the remaining one is unlocked from level 1,
  // so a new player's box holds 2_1_1 for certain.
  box["probabilities"].RemoveMember("2_2_1");
  box["probabilities"].RemoveMember("3_1_1");
  box["probabilities"]["2_1_1"]["unlock_level"].SetInt(1);
  writeFile(configFile_, devserver::JsonText::write(document));
  TKGameState::purgeSharedInstance();
  startServer(kTestRequestSalt);
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  TKMysteryBoxManager* boxes = TKGameState::sharedGameState()->getMysteryBoxManager();
  // Reads the box settings that came with the load; without them the schedule below has nothing to
  // draw a box from.
  boxes->loadMetaFromServerJson();
  ASSERT_NE(boxes->getMeta(), nullptr) << "the configuration travels in the reply's game section";
  boxes->checkAndRunScheduleForMysteryBox();
  ASSERT_NE(boxes->getModel(), nullptr);
  const int32_t spawn = boxes->getModel()->getSpawnTimeStamp();
  // Server time plus the fixed 600 seconds.
  EXPECT_EQ(spawn, VGGameLoader::sharedInstance()->getServerTime() + 600);
  EXPECT_EQ(poster()->forcePostGameState(nullptr, false), tk_kPostDataStatusInProgress);
  runUntil([] { return !poster()->getPostInProgress(); });
  // The key is searched together with its value, so the count finds this box's stamp and not the
  // same number in some other field.
  EXPECT_EQ(storedSectionsMentioning("\"time_to_spawn\":" + std::to_string(spawn)), 1) << os::testing::logText();

  restartAndLoad();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  TKMysteryBoxModel* back = TKGameState::sharedGameState()->getMysteryBoxManager()->getModel();
  ASSERT_NE(back, nullptr) << "the box came back from the server";
  EXPECT_EQ(back->getItemKey(), "2_1_1");
  EXPECT_EQ(back->getItemCount(), 2);
  // The same absolute second as before the restart: the wait goes on and does not begin anew.
  EXPECT_EQ(back->getSpawnTimeStamp(), spawn);
  EXPECT_EQ(back->getBoxType(), kMysteryBoxTypeUnlocked);
  EXPECT_EQ(back->getBoxPlacement(), kMysteryBoxPlacementNone);
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
}

TEST_F(ServerLoaderWalkTest, AUsedVideoTicketIsKeptByTheServerAndTheNextWaitsOutItsInterval) {
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  TKVideoAdsTicketManager* tickets = TKGameState::sharedGameState()->getVideoAdsTicketManager();
  ASSERT_NE(tickets->getModel(), nullptr);
  EXPECT_TRUE(tickets->isDefaultModel()) << "a new player has no ticket record";
  // Used now, as the farm ticket records it when the player closes or confirms its offer.
  const int32_t used = static_cast<int32_t>(loader()->getServerTime());
  // Keeps the ticket's type and changes just its status and time, so the posted record differs
  // from the default in what using it changes.
  tickets->getModel()->updateValues(tickets->getModel()->getTicketType(), kVideoAdsTicketStatusOff, used);
  EXPECT_EQ(poster()->postGameState(), tk_kPostDataStatusInProgress);
  runUntil([] { return !poster()->getPostInProgress(); });
  EXPECT_GT(storedSectionsMentioning("\"last_spawn_time\":" + std::to_string(used)), 0) << os::testing::logText();

  restartAndLoad();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  tickets = TKGameState::sharedGameState()->getVideoAdsTicketManager();
  ASSERT_NE(tickets->getModel(), nullptr);
  EXPECT_FALSE(tickets->isDefaultModel());
  EXPECT_EQ(tickets->getModel()->getLastSpawnTime(), used);
  EXPECT_EQ(tickets->getModel()->getTicketStatus(), kVideoAdsTicketStatusOff);
  // Leaves the log to the one scheduling call below, so the waiting time found is the one just
  // computed.
  os::testing::clearLog();
  tickets->runPlacementSchedule();
  // The interval counts from the last use, with 20 seconds on top. The clock has not moved, so
  // server time equals the moment of use and the wait is 43220 seconds.
  const int32_t wait = used + 43200 - static_cast<int32_t>(loader()->getServerTime()) + 20;
  EXPECT_TRUE(os::testing::logContains("ticket will be place in " + std::to_string(wait) + " sec"))
      << os::testing::logText();
  EXPECT_GT(wait, 43200 - 5) << "the catalogue's interval of 12 hours";
  // Takes the pending timer off the scheduler, which would otherwise hold it until the director
  // goes.
  tickets->unscheduleAllSchedulers();
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
  engine::Director::destroyInstance();
}

// A stage of one of the catalogue's achievements is completed and claimed: the server keeps the
// claimed stage, the count and the status for the next start.
TEST_F(ServerLoaderWalkTest, AClaimedAchievementStageIsKeptByTheServer) {
  TKGameState::purgeSharedInstance();
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  TKQuestManager* quests = TKGameState::sharedGameState()->getQuestManager();
  ASSERT_NE(quests->getOrderedVGItems(), nullptr);
  // An empty catalogue list would leave the action below with no quest to count for.
  ASSERT_GT(quests->getOrderedVGItems()->count(), 0);
  const char* planter = "2_3_1";  // any crop planted; 5 for its first stage
  // Six planted crops pass the five that the first stage asks for, which makes the stage claimable
  // with one crop to spare.
  quests->performQuestAction(kQuestActionPlantCrop, "3_2_1", 6);
  TKQuestModel* model = quests->getModelForKey(planter);
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->getStatus(), kQuestStatusClaimable);
  quests->claimRewardsOfQuest(model, engine::Point(0, 0));
  // Claiming moves the quest to stage 2 and puts it back in progress. The count of 6 carries on
  // into the new stage, as the check after the restart shows.
  EXPECT_EQ(model->getStage(), 2);
  EXPECT_EQ(model->getStatus(), kQuestStatusInProgress);
  EXPECT_EQ(poster()->postGameState(), tk_kPostDataStatusInProgress);
  runUntil([] { return !poster()->getPostInProgress(); });

  restartAndLoad();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  TKQuestModel* loaded = TKGameState::sharedGameState()->getQuestManager()->getModelForKey(planter);
  ASSERT_NE(loaded, nullptr) << os::testing::logText();
  EXPECT_EQ(loaded->getStage(), 2);
  // Neither set back to 0 nor lowered by the 5 of the claimed stage.
  EXPECT_EQ(loaded->getCount(), 6);
  EXPECT_EQ(loaded->getStatus(), kQuestStatusInProgress);
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
  TKLevelManager::purgeSharedInstance();
  TKLevelController::purgeSharedInstance();
  engine::Director::destroyInstance();
}

// Truck orders drawn from the served tables (packs of 2_4_2 to 2_4_4): after a shipment and a
// restart the shipped order's position holds its replacement and the truck's reward is back.
TEST_F(ServerLoaderWalkTest, AShippedOrdersReplacementAndTheTruckRewardComeBackAfterARestart) {
  TKGameState::purgeSharedInstance();
  resourcesFolder_ = FARM_DEVSERVER_RESOURCES_DIR;
  startServer(kTestRequestSalt);
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  TKGameLoader* game = TKGameLoader::sharedTKGameLoader();
  game->downloadResources();
  runUntil([game] { return game->areResourcesDone(); });
  ASSERT_TRUE(exists(TKUtil::getResourceFolderPath("2_4_4", 2) + "productProb_1.json")) << os::testing::logText();
  // The level manager is created anew after the download, so it works from the served packs.
  TKLevelManager::purgeSharedInstance();
  // Marks that tutorial step as done before the first shipment.
  loadedUser()->updateTutorialFlag(1 << kTutorialStepShippedNote);

  TKOrdersManager* orders = TKGameState::sharedGameState()->getOrdersManager();
  // The map tells which places on the board are taken; the manager fills the free ones.
  KWRef<KWMap> filled = KWRef<KWMap>::adopt(orders->getFilledPosMapR());
  orders->addOrderToMapIfAvailable(filled.get());
  ASSERT_EQ(orders->getOrdersMap()->count(), 2) << os::testing::logText();
  // Asks for the manager on each call and not once, so the same lambda works before and after the
  // restart. It gives null for an empty place.
  auto orderAt = [](const char* key) {
    KWMap* board = TKGameState::sharedGameState()->getOrdersManager()->getOrdersMap();
    return dynamic_cast<TKOrdersModel*>(board->getValueForKey(key));
  };
  // Writes an order's items as text, for instance "3_2_1:4 " for four pieces of 3_2_1, so that two
  // orders can be compared after the models themselves are gone. A null order gives an empty
  // string.
  auto linesOf = [](TKOrdersModel* order) {
    std::string text;
    for (int i = 0; order && i < order->getOrderItems()->count(); ++i) {
      auto* line = static_cast<TKOrderItemModel*>(order->getOrderItems()->getValueAtIndex(i));
      text += line->getMetaId() + ":" + std::to_string(line->getCount()) + " ";
    }
    return text;
  };
  TKOrdersModel* first = orderAt("1");
  ASSERT_NE(first, nullptr);
  ASSERT_GT(first->getOrderItems()->count(), 0);
  EXPECT_NE(VGObject::getObjectForKey(first->getClientMetaId()), nullptr) << "a client row of the catalogue";
  // Copied now, because shipping puts another order in this place and the first one may be freed
  // with it.
  const int32_t coins = first->getCoins();
  const int32_t xps = first->getXPs();
  const std::string secondLines = linesOf(orderAt("2"));
  TKCentralStorageWrapper* storage = TKCentralStorageWrapper::sharedStorageWrapper();
  for (int i = 0; i < first->getOrderItems()->count(); ++i) {
    auto* line = static_cast<TKOrderItemModel*>(first->getOrderItems()->getValueAtIndex(i));
    // Stocks exactly what the order asks for. A full storage would refuse an item and make the
    // shipment impossible, so it is checked line by line.
    ASSERT_TRUE(storage->addItem(line->getMetaId(), line->getCount())) << line->getMetaId();
  }

  engine::RefPtr<TKOrdersPopup> popup = engine::RefPtr<TKOrdersPopup>::retain(TKOrdersPopup::create());
  engine::RefPtr<TKOrderItemMenuCell> card = engine::RefPtr<TKOrderItemMenuCell>::retain(TKOrderItemMenuCell::create());
  popup->setSelectedOrderKey("1");
  // Worked out after the storage was filled; before that the order could not have been complete.
  card->setIsOrderCompleted(orders->getIsOrderCompleted(first));
  orders->shipOrder(popup.get(), card.get());
  // A truck order exists only because of the shipment, so it shows that the order was really sent.
  ASSERT_NE(orders->getTruckOrder(), nullptr) << os::testing::logText();
  // Shipping has already filled the place again. This text is what the server must bring back
  // there.
  const std::string replacement = linesOf(orderAt("1"));
  ASSERT_FALSE(replacement.empty());
  EXPECT_EQ(poster()->postGameState(), tk_kPostDataStatusInProgress);
  runUntil([] { return !poster()->getPostInProgress(); });
  // The popup and the card belong to the game about to be closed, so they are let go before the
  // restart.
  popup.reset();
  card.reset();

  restartAndLoad();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  orders = TKGameState::sharedGameState()->getOrdersManager();
  EXPECT_EQ(orders->getOrdersMap()->count(), 2);
  ASSERT_NE(orderAt("1"), nullptr) << os::testing::logText();
  EXPECT_EQ(linesOf(orderAt("1")), replacement) << "the replacement, not the shipped order";
  EXPECT_EQ(orderAt("1")->getClientId(), "1");
  // The order that was not shipped has to come through unchanged.
  EXPECT_EQ(linesOf(orderAt("2")), secondLines);
  TKOrdersTruckModel* reward = orders->getTruckOrder();
  ASSERT_NE(reward, nullptr);
  // The truck carries the coins and experience of the shipped order, not those of its replacement.
  EXPECT_EQ(reward->getCoins(), coins);
  EXPECT_EQ(reward->getXPs(), xps);
  EXPECT_EQ(reward->getClientId(), "1");
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
  TKOrderTruck::purgeSharedInstance();
  TKLevelManager::purgeSharedInstance();
  TKGameLoader::purgeSharedInstance();
  engine::Director::destroyInstance();
}

// A donation from the served charity rows: the store's purchase is credited, posted with its
// transaction to the purchase-status path, and the decoration is in the inventory after a restart.
TEST_F(ServerLoaderWalkTest, ADonatedDecorationIsKeptByTheServer) {
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  const std::vector<std::string> searchPaths = openTheFarm();
  EXPECT_EQ(TKGameState::sharedGameState()->getInventoryManager()->getInventoryCountForItem("1_1_5"), 0);
  // As the game loader's farm step does: the charity rows are the eleventh category of store 2.
  VGGameConfig::sharedInstance()->populateCharityItems();
  ASSERT_EQ(VGGameConfig::sharedInstance()->getCharityItems()->count(), 4) << os::testing::logText();

  engine::RefPtr<TKDonations> popUp = engine::RefPtr<TKDonations>::retain(TKDonations::getInstance());
  ASSERT_TRUE(popUp);
  popUp->showDonationPop();
  EXPECT_EQ(std::string(popUp->floorFountain_->getString()), "Floor Fountain");
  EXPECT_EQ(std::string(popUp->floorPrice_->getString()), "$4.99");
  EXPECT_EQ(std::string(popUp->marblePrice_->getString()), "$9.99");
  EXPECT_EQ(popUp->supportCharityDes1_->getFontSize(), 12.0f) << "the served font size";
  popUp->firstDonationBtnPressed(nullptr);
  TKInAppOverlay* overlay = TKInAppOverlay::sharedInstance();
  ASSERT_EQ(overlay->getPendingProductId(), "charitywater_floorfountain") << os::testing::logText();
  javaside::InAppHelper::postPurchaseSuccessful(0, "charitywater_floorfountain");
  javaside::InAppHelper::postConsumeSuccessful(
      0, R"({"productId": "charitywater_floorfountain", "orderId": "GPA.charity-1", "transactionTimeStamp": "86400"})");
  for (int round = 0; round < 20 && !overlay->isPurchaseAllowed(); ++round) {
    drain();
    engine::Director::getInstance()->getScheduler()->update(1.0f);
    runUntil([] { return !poster()->getPostInProgress(); });
  }
  EXPECT_TRUE(overlay->isPurchaseAllowed()) << os::testing::logText();
  EXPECT_EQ(storedSectionsMentioning("1_1_5") > 0, true) << "the decoration reached the stored inventory";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(databasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* rows = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM purchases WHERE instr(transaction_id, 'GPA.charity-1') > 0",
                               -1, &rows, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  ASSERT_EQ(sqlite3_step(rows), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(rows, 0), 1) << "the purchase-status post carried the transaction";
  sqlite3_finalize(rows);
  sqlite3_close(db);
  popUp.reset();

  restartAndLoad();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  EXPECT_EQ(TKGameState::sharedGameState()->getInventoryManager()->getInventoryCountForItem("1_1_5"), 1);
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
  TKInAppOverlay::purgeSharedInstance();
  closeMainController(searchPaths);
}

// The status post of a purchase is refused; the game is killed and started again, which posts the
// local file with the credit. The store's next report of the same buy is then not credited again.
TEST_F(ServerLoaderWalkTest, ABuyReportedAgainAfterAKillIsCreditedOnce) {
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  const std::vector<std::string> searchPaths = openTheFarm();
  const int gems = loadedUser()->getBucks();
  auto buyUntilEnded = [this](bool buy) {
    TKInAppOverlay* overlay = TKInAppOverlay::sharedInstance();
    if (buy) {
      overlay->buyItem("farm.gems.small", nullptr);
      javaside::InAppHelper::postPurchaseSuccessful(0, "farm.gems.small");
    } else {
      overlay->consumeAllPendingPurchases();
    }
    javaside::InAppHelper::postConsumeSuccessful(
        0, R"({"productId": "farm.gems.small", "orderId": "GPA.walk-1", "transactionTimeStamp": "86400"})");
    drain();
    for (int round = 0; round < 20 && !overlay->getPurchaseConsumeCycleCompleted(); ++round) {
      drain();
      engine::Director::getInstance()->getScheduler()->update(1.0f);
      runUntil([] { return !poster()->getPostInProgress() || poster()->getFailedPostCount() >= 2; });
    }
    EXPECT_TRUE(overlay->getPurchaseConsumeCycleCompleted()) << os::testing::logText();
  };

  useClientSalt("another-salt-0123456789ab");  // the server refuses every request
  buyUntilEnded(true);
  EXPECT_EQ(poster()->getFailedPostCount(), 2) << os::testing::logText();
  EXPECT_EQ(loadedUser()->getBucks(), gems + 20);
  EXPECT_EQ(serverCount("SELECT count(*) FROM purchases"), 0);

  // Killed: nothing of the run stays in memory.
  useClientSalt(kTestRequestSalt);
  TKInAppOverlay::purgeSharedInstance();
  KWUserDefaults::purgeSharedInstance();
  restartAndLoad();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  TKInAppOverlay::leftoverGameStateSettled();  // as the game's loader does when the load ends
  EXPECT_EQ(loadedUser()->getBucks(), gems + 20) << "the start-up post stored the credit";

  buyUntilEnded(false);
  EXPECT_EQ(loadedUser()->getBucks(), gems + 20) << "credited once";
  EXPECT_EQ(serverCount("SELECT count(*) FROM purchases WHERE instr(transaction_id, 'GPA.walk-1') > 0"), 1)
      << os::testing::logText();
  EXPECT_EQ(javaside::InAppHelper::pendingBuyItem(), "") << "the buy is finished";
  restartAndLoad();
  EXPECT_EQ(loadedUser()->getBucks(), gems + 20);
  TKInAppOverlay::purgeSharedInstance();
  closeMainController(searchPaths);
}

// The tutorial's two flag words, its step and its counter go out with the user's post and come
// back as posted after a restart; the story bit and bit 63 make both words negative.
TEST_F(ServerLoaderWalkTest, TheTutorialStateComesBackAsPostedAfterARestart) {
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  TKUser* user = loadedUser();
  ASSERT_EQ(user->getTutorialFlag(), 0) << "a new player has seen nothing of the tutorial";
  TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager();
  tutorial->embedTutorialBit(kTutorialStepStory);
  tutorial->embedTutorialBit(63);
  // The invite hint lies in the second word, at its number less 32. The welcome and harvest steps
  // fall into the first.
  tutorial->setDone(kTutorialStepInviteHint);
  tutorial->setDone(kTutorialStepWelcome);
  tutorial->setDone(kTutorialStepHarvestIntro);
  // Two calls for the same step raise its counter to 2 and leave that step as the current one.
  tutorial->updateCounter(kTutorialStepHarvestCrops);
  tutorial->updateCounter(kTutorialStepHarvestCrops);
  // Bit 31 for the story and the two lowest bits for the steps marked done make -2147483645. A
  // sign lost on the way through JSON or the database would show here.
  const int32_t first = INT32_MIN | 3;
  // Bit 63 is bit 31 of the second word. The shifts are made on unsigned values, as the top bit
  // does not fit a positive signed int.
  const int32_t second = static_cast<int32_t>((1u << 31) | (1u << (kTutorialStepInviteHint - 32)));
  ASSERT_EQ(user->getTutorialFlag(), first);
  ASSERT_EQ(user->getTutorialFlag2(), second);
  ASSERT_EQ(user->getTutorialStep(), kTutorialStepHarvestCrops);
  ASSERT_EQ(user->getTutorialCounter(), 2);
  EXPECT_EQ(poster()->postGameState(), tk_kPostDataStatusInProgress);
  runUntil([] { return !poster()->getPostInProgress(); });

  restartAndLoad();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  user = loadedUser();
  EXPECT_EQ(user->getTutorialFlag(), first);
  EXPECT_EQ(user->getTutorialFlag2(), second);
  // The step and the counter travel in fields of their own, so they are checked apart from the
  // flag words.
  EXPECT_EQ(user->getTutorialStep(), kTutorialStepHarvestCrops);
  EXPECT_EQ(user->getTutorialCounter(), 2);
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
}

// The development catalogue's gifts at the walk's server time (winter hamper not yet, crate for a
// later version); a bought box is posted with its delivery spot and comes back after a restart,
// and the next box's id follows it.
TEST_F(ServerLoaderWalkTest, ABoughtGiftBoxIsPostedAndBackAfterARestart) {
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  TKGiftManager* gifts = TKGameState::sharedGameState()->getGiftManager();
  KWRef<KWArray> offers = KWRef<KWArray>::adopt(gifts->getAvailableGiftsR());
  ASSERT_EQ(offers->count(), 1) << "only the gift always on offer";
  auto* basket = static_cast<TKVGGiftCatalogItem*>(offers->getValueAtIndex(0));
  EXPECT_EQ(basket->getKey(), "2_9_1");
  // Buys the box in the game state only; the post below is what brings it to the server.
  gifts->handleGiftPurchase(basket);
  EXPECT_EQ(poster()->forcePostGameState(nullptr, false), tk_kPostDataStatusInProgress);
  runUntil([] { return !poster()->getPostInProgress(); });
  // The text includes the position, so the box must be stored with its delivery spot and exactly
  // once.
  EXPECT_EQ(storedSectionsMentioning(R"("meta_id":"2_9_1","pos_x":18,"pos_y":16)"), 1) << os::testing::logText();

  restartAndLoad();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  TKGiftManager* back = TKGameState::sharedGameState()->getGiftManager();
  // Filled by the lookup as a second result; the test needs just the model.
  int index = -1;
  TKGiftModel* box = back->getGiftModelForKey("1", index);
  ASSERT_NE(box, nullptr) << "the box came back from the server";
  EXPECT_EQ(box->getMetaId(), "2_9_1");
  EXPECT_EQ(box->getLocation(), (GridPoint{18, 16}));
  // With box 1 loaded from the server the next purchase must get id 2. Numbering that began again
  // at 1 would give two boxes the same id.
  back->handleGiftPurchase(back->getGiftItemForKey("2_9_1"));
  EXPECT_NE(back->getGiftModelForKey("2", index), nullptr) << "ids continue after the stored ones";
  engine::Director::destroyInstance();
}

// At level 5 the top-up brings the catalogue's two visitors; they go out with the next post, and
// after a restart the connect brings them back with their kinds and arrival seconds, each on a
// spot of its own.
TEST_F(ServerLoaderWalkTest, NewVisitorsAreStoredAndBackOnFreeSpotsAfterARestart) {
  TKGameState::purgeSharedInstance();
  resourcesFolder_ = FARM_DEVSERVER_RESOURCES_DIR;
  startServer(kTestRequestSalt);
  start();
  runToTheEnd();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  TKGameLoader* game = TKGameLoader::sharedTKGameLoader();
  game->downloadResources();
  runUntil([game] { return game->areResourcesDone(); });
  ASSERT_TRUE(exists(TKUtil::getResourceFolderPath(TKNpcVisitorManager::kGoodsPackKey, 2) + "NPC_1.json"))
      << os::testing::logText();
  // A new player is at level 1, where no visitors come; the level is set before the top-up looks
  // at it.
  loadedUser()->setLevel(5);
  TKNpcVisitorManager* visitors = TKGameState::sharedGameState()->getOwnNPCVisitorManager();
  ASSERT_EQ(visitors->getCurrentNPCCount(), 0);
  visitors->schedualNewNPC();
  ASSERT_EQ(visitors->getCurrentNPCCount(), 2) << os::testing::logText();
  // Describes the visitors as a map from client id to kind and arrival time, joined by an @. Being
  // sorted by id, two such maps can be compared whatever order the list has. The spot is left out,
  // as it is checked separately.
  auto listed = [](TKNpcVisitorManager* manager) {
    std::map<std::string, std::string> byCid;
    for (int i = 0; i < manager->getCurrentNPCCount(); ++i) {
      auto* visitor = static_cast<TKNpcVisitorModel*>(manager->getNPCVisitors()->getValueAtIndex(i));
      byCid[visitor->getClientId()] = visitor->getStoreKey() + "@" + std::to_string(visitor->getArrivalTime());
    }
    return byCid;
  };
  const std::map<std::string, std::string> generated = listed(visitors);
  EXPECT_EQ(poster()->postGameState(), tk_kPostDataStatusInProgress);
  runUntil([] { return !poster()->getPostInProgress(); });
  // The part before the @ is the kind, which has to appear in what the post stored.
  for (const auto& entry : generated) {
    const std::string kind = entry.second.substr(0, entry.second.find('@'));
    EXPECT_GT(storedSectionsMentioning(kind), 0) << kind << " " << os::testing::logText();
  }

  restartAndLoad();
  ASSERT_EQ(recorder_.events.back(), "success") << os::testing::logText();
  // Fetched again, since the manager from before the restart was freed with its game state.
  visitors = TKGameState::sharedGameState()->getOwnNPCVisitorManager();
  EXPECT_EQ(listed(visitors), generated);
  // A set keeps equal spots once, so two visitors in the same place would leave one entry and fail
  // the size check below.
  std::set<std::pair<int, int>> spots;
  for (int i = 0; i < visitors->getCurrentNPCCount(); ++i) {
    const GridPoint at = static_cast<TKNpcVisitorModel*>(visitors->getNPCVisitors()->getValueAtIndex(i))->getLocation();
    // Wherever a visitor is put after the load, it has to be one of the manager's fixed spots.
    EXPECT_NE(std::find(std::begin(TKNpcVisitorManager::kSpots), std::end(TKNpcVisitorManager::kSpots), at),
              std::end(TKNpcVisitorManager::kSpots));
    spots.insert({at.x, at.y});
  }
  EXPECT_EQ(spots.size(), 2u) << "each on a spot of its own";
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
  TKLevelManager::purgeSharedInstance();
  TKGameLoader::purgeSharedInstance();
  engine::Director::destroyInstance();
}

}  // namespace
