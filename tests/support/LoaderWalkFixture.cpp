// The start-up loader fixture: scripted login, signed replies, zipped store databases.
#include "LoaderWalkFixture.h"

#include <cstdlib>
#include <fstream>

#include "CatalogueBuilder.h"
#include "GameConfigFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "Classes/Loader/TKConfigObject.h"
#include "Classes/Loader/TKConnectObject.h"
#include "Classes/Loader/TKGameLoader.h"
#include "Classes/Loader/TKSingletons.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/loader/VGStoresHandler.h"
#include "virtual_goods/VGUtil.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "platform/java/CentralizedSocialHelper.h"
#include "platform/java/JavaSide.h"
#include "platform/java/NativeMethods.h"
#include "platform/java/UtilHelper.h"

namespace loadertest {

// The id is recorded before the refusal check, so offered also holds the refused stores, in the
// order the loader asked. A store that is not refused goes on to the game's loader, whose result
// is passed back unchanged.
bool RecordingLoaderDelegate::startStorePopulateForStore(int storeId) {
  offered.push_back(storeId);
  if (refused.count(storeId)) return false;
  return TKGameLoader::sharedTKGameLoader()->startStorePopulateForStore(storeId);
}

void LoaderWalkTest::SetUp() {
  // The base runs first because it installs the fresh scripted Java side and makes the temporary
  // folder, and everything below uses one or the other.
  UtilTestFixture::SetUp();
  useFileHelper();
  // The digest has to be computed for real: answerFetch signs each reply over its own text, so one
  // fixed return value could not match them all.
  script().useDesktop(javaside::kUtilHelper, "calculateSHA256");
  script().setReturn(javaside::kUtilHelper, "getAppVersion", 1.5f);
  script().setReturn(javaside::kUtilHelper, "getDevicePlatform", int32_t{1});
  script().setReturn(javaside::kUtilHelper, "getUDID", std::string("udid-1"));
  // The name holds a space, "&" and "=", characters that must be escaped before they can stand in
  // a query string.
  script().setReturn(javaside::kUtilHelper, "getDeviceName", std::string("Pixel 7&x=1"));
  script().setReturn(javaside::kUtilHelper, "getOSVersion", std::string("14"));
  script().setReturn(javaside::kUtilHelper, "getMacAddress", std::string("02:00"));
  script().setReturn(javaside::kUtilHelper, "getAndroidID", std::string("aid"));
  TKSingletons::resetForTests();
  std::string config = R"({"game_id": 7, "app_key": "ak", "game_code": "farm",
    "game_server_url": "https://game.test/", "social_server_url": "https://social.test/",
    "game_log_server_url": "https://log.test/", "in_app_log_server_url": "https://iap.test/"})";
  // The salt in the configuration is the constant that answerFetch signs with; if the two
  // differed, the signatures would no longer fit.
  installSharedGameConfig(withKey(config, "request_salt", (std::string("\"") + kTestRequestSalt + "\"").c_str()));

  // These strings are static and outlive a test, while the folder is new for each one, so they are
  // emptied here and again in TearDown.
  VGUtil::sStorePath_.clear();
  VGUtil::sResourcePath_.clear();
  // The settings object is dropped before the writable path moves, so none made under an earlier
  // folder is carried into this test.
  engine::UserDefault::destroyInstance();
  engine::FileUtils::getInstance()->setWritablePath(tempDir());
}

void LoaderWalkTest::TearDown() {
  TKSingletons::resetForTests();
  // Work still queued runs here, while the scripted Java side is installed and before the base
  // counts the local references left over.
  drain();
  VGObject::freeAccessMap();
  engine::UserDefault::destroyInstance();
  engine::FileUtils::getInstance()->setWritablePath("");
  VGUtil::sStorePath_.clear();
  VGUtil::sResourcePath_.clear();
  // The base goes last, since it uninstalls the Java side and deletes the temporary folder.
  UtilTestFixture::TearDown();
}

void LoaderWalkTest::configureAndStart() {
  KWRef<KWMapI> stores = KWMakeRef<KWMapI>();
  // Each store id is both key and value: 1 to 1, 2 to 2, 3 to 3.
  for (int id = 1; id <= 3; ++id) stores->setKeyValue(id, KWMakeRef<KWInt>(id).get());
  loader()->configure<TKConnectObject, TKConfigObject>(kVGLangugaeCodeEnglish, stores.get());
  loader()->startLoading(&delegate_);
}

void LoaderWalkTest::login(int userType) {
  // The user type travels as a JSON string, so login(5) sends "userType": "5". The id is "u1", the
  // same as the "cid" in connectReply.
  std::string text = R"({"id": "u1", "username": "Ann", "userType": ")" + std::to_string(userType) +
                     R"(", "inviteCode": "INV-1", "loginType": "1"})";
  javaside::callNativeNow(javaside::kCentralizedSocialHelper, "loginSucceed", text);
  // Draining runs what the callback left in the engine-thread queue, so the loader has reacted by
  // the time the helper returns.
  drain();
}

void LoaderWalkTest::failLogin(const std::string& reason) {
  javaside::callNativeNow(javaside::kCentralizedSocialHelper, "loginFailed", reason);
  drain();
}

// The loop does not stop at the first match, so the latest one wins. Argument 0 of a fetch is its
// URL, and argument 3 is the request id that the answering helpers pass back.
javaside::JavaCall LoaderWalkTest::lastFetch(const std::string& urlFragment) {
  javaside::JavaCall found;
  for (const javaside::JavaCall& call : script().calls("fetch"))
    if (call.args[0].asString().find(urlFragment) != std::string::npos) found = call;
  return found;
}

// Counts fetches whether or not they were answered, so a repeated request shows as a higher
// number.
size_t LoaderWalkTest::fetchCount(const std::string& urlFragment) {
  size_t count = 0;
  for (const javaside::JavaCall& call : script().calls("fetch"))
    if (call.args[0].asString().find(urlFragment) != std::string::npos) ++count;
  return count;
}

// The response text goes into the envelope as it stands and must be valid JSON: "{}" gives
// {"Required": {"status": true, "statusCode": 200}, "Response": {}}. The status code stays 200
// even when status is false. A missing fetch ends only this helper, with a recorded failure; the
// calling test runs on.
void LoaderWalkTest::answerFetch(const std::string& urlFragment, const std::string& response, bool status) {
  javaside::JavaCall fetch = lastFetch(urlFragment);
  ASSERT_FALSE(fetch.empty()) << "no fetch to " << urlFragment;
  std::string body = std::string(R"({"Required": {"status": )") + (status ? "true" : "false") +
                     R"(, "statusCode": 200}, "Response": )" + response + "}";
  // The signature is the SHA-256 of the salt followed by the exact body sent, so the body must not
  // change after this point.
  script().answerFetch(fetch.args[3].asInt(), body,
                       javaside::UtilHelper::sha256Hex(std::string(kTestRequestSalt) + body));
  drain();
}

void LoaderWalkTest::failFetch(const std::string& urlFragment, int code) {
  javaside::JavaCall fetch = lastFetch(urlFragment);
  ASSERT_FALSE(fetch.empty()) << "no fetch to " << urlFragment;
  script().failFetch(fetch.args[3].asInt(), code);
  drain();
}

// The versions {{1, 3}, {2, 4}} become "1": {"version": 3}, "2": {"version": 4}. The member lists
// are pasted between braces unchecked, so they must come without braces of their own; an empty
// list gives an empty object.
std::string LoaderWalkTest::configReply(const std::vector<std::pair<int, int>>& storeVersions,
                                        const std::string& globalMembers, const std::string& customMembers) {
  std::string stores;
  for (const auto& store : storeVersions) {
    if (!stores.empty()) stores += ", ";
    stores += "\"" + std::to_string(store.first) + "\": {\"version\": " + std::to_string(store.second) + "}";
  }
  return "{\"GlobalConfig\": {" + globalMembers + "}, \"GameConfig\": {\"time\": " + std::to_string(kServerTime) +
         ", \"storage_path\": \"https://cdn.test/\", \"Stores\": {" + stores + "}}, \"CustomConfig\": {" +
         customMembers + "}}";
}

std::string LoaderWalkTest::makeStoreDatabase(int storeId, bool broken) {
  std::string folder = tempDir() + "built/";
  KWFileUtil::createDirectoryStructure(folder);
  std::string path = folder + std::to_string(storeId) + ".sqlite";
  farmtest::CatalogueBuilder builder(path);
  // The broken file is still a valid database with one unrelated table, so what fails is reading
  // the stores and not opening the file.
  if (broken) {
    builder.sql("CREATE TABLE other (x INTEGER);");
  } else {
    builder.storesTable().store(storeId, ("store " + std::to_string(storeId)).c_str()).categoriesTable(storeId);
  }
  // The database is closed before its path is handed on, because the archive is made from the file
  // on disk.
  builder.close();
  return path;
}

std::string LoaderWalkTest::makeStoreArchive(int storeId, bool broken) {
  std::string database = makeStoreDatabase(storeId, broken);
  std::string archive = database + ".zip";
  // zip adds to an archive that already exists, so an old one for the same store is removed first.
  std::remove(archive.c_str());
  // -j drops the folders, so store 2 is packed as plain "2.sqlite".
  std::string command = "zip -q -j '" + archive + "' '" + database + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return archive;
}

std::vector<javaside::JavaCall> LoaderWalkTest::pendingDownloads() {
  std::vector<javaside::JavaCall> pending;
  for (const javaside::JavaCall& call : script().calls("download"))
    if (!answeredDownloads_.count(call.args[3].asInt())) pending.push_back(call);
  return pending;
}

void LoaderWalkTest::answerDownload(const javaside::JavaCall& download, bool broken) {
  // stoi stops at the first character that is not a digit, so a name beginning "2_4_" gives store
  // 2.
  int storeId = std::stoi(download.args[2].asString());  // "<id>_<version>_<type>.zip"
  std::string archive = makeStoreArchive(storeId, broken);
  // Folder and name are joined without a separator, so the folder argument has to end with "/".
  std::string target = download.args[1].asString() + download.args[2].asString();
  ASSERT_TRUE(KWFileUtil::copyFile(archive, target)) << target;
  // The archive is in place and the request marked as answered before completion is reported,
  // because the drain below may make the loader read the file or ask for more.
  answeredDownloads_.insert(download.args[3].asInt());
  script().answerDownload(download.args[3].asInt());
  drain();
}

void LoaderWalkTest::failDownload(const javaside::JavaCall& download, int code) {
  // A failed download counts as answered too, so answerAllDownloads does not pick it up later.
  answeredDownloads_.insert(download.args[3].asInt());
  script().failDownload(download.args[3].asInt(), code);
  drain();
}

void LoaderWalkTest::answerAllDownloads() {
  // The list is read again after each answer, so downloads requested while one is being handled
  // are served as well.
  for (std::vector<javaside::JavaCall> pending = pendingDownloads(); !pending.empty(); pending = pendingDownloads())
    answerDownload(pending.front());
}

int LoaderWalkTest::storedVersion(int storeId) {
  // -1 means that no version is stored for the store.
  return KWUserDefaults::sharedInstance()->getIntForKey(
      VGStoresHandler::getDefaultKeyForStoreId(std::to_string(storeId)), -1);
}

std::string LoaderWalkTest::storePath(int storeId) { return VGLoadUtil::getStorePathForId(storeId); }

// The order is fixed: answerFetch needs the configuration request to have been made, and the
// downloads follow from the store list in its reply. The "version" of 1.5 equals the app version
// scripted in SetUp.
void LoaderWalkTest::walkToConnect(int userType, const std::string& customMembers) {
  configureAndStart();
  login(userType);
  answerFetch("server/config", configReply({{1, 3}, {2, 4}, {3, 5}}, "\"version\": 1.5", customMembers));
  answerAllDownloads();
}

}  // namespace loadertest
