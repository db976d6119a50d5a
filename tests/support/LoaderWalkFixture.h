// The start-up loader against the scripted Java side: the social login callbacks, signed replies
// of the game server, store archives zipped from databases made by the catalogue builder, and a
// delegate that records what the loader reports.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "UtilTestFixture.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/loader/VGGameLoaderDelegate.h"
#include "platform/java/Script.h"

namespace loadertest {

// Records every report of the loader, and parses stores through the game's loader unless told
// to refuse one.
class RecordingLoaderDelegate : public VGGameLoaderDelegate {
 public:
  void gameLoaderSuccess(VGGameLoader*) override { events.push_back("success"); }
  void gameLoaderFailed(VGGameLoader*, const std::string& message, int code) override {
    events.push_back("failed " + std::to_string(code) + " " + message);
  }
  void gameLoaderProgress(VGGameLoader*, kVGGameLoaderState state) override {
    events.push_back("progress " + std::to_string(static_cast<int>(state)));
  }
  bool startStorePopulateForStore(int storeId) override;

  std::vector<std::string> events;
  std::vector<int> offered;
  std::set<int> refused;
};

class LoaderWalkTest : public UtilTestFixture {
 protected:
  static constexpr int64_t kServerTime = 1700000500;

  void SetUp() override;
  void TearDown() override;

  static VGGameLoader* loader() { return VGGameLoader::sharedInstance(); }
  // Configures the loader for the stores 1, 2 and 3 and starts it.
  void configureAndStart();

  // The Java side reports a login of a user of that type (key "user-1", invite code "INV-1").
  void login(int userType = 0);
  void failLogin(const std::string& reason);

  // The latest fetch whose URL holds the fragment; an empty call when there is none.
  javaside::JavaCall lastFetch(const std::string& urlFragment);
  size_t fetchCount(const std::string& urlFragment);
  // Answers that fetch with a signed envelope around the response text.
  void answerFetch(const std::string& urlFragment, const std::string& response, bool status = true);
  void failFetch(const std::string& urlFragment, int code);

  // A configuration reply listing the stores with their versions, the server time, and the
  // "CustomConfig" and "GlobalConfig" members given as JSON member lists.
  static std::string configReply(const std::vector<std::pair<int, int>>& storeVersions,
                                 const std::string& globalMembers = "\"version\": 1.5",
                                 const std::string& customMembers = "");
  static std::string connectReply() {
    return R"({"inviteCode": "INV-1", "Scores": {}, "data": {"user": {"cid": "u1", "coins": 10, "bucks": 2,)"
           R"( "level": 1, "obj_max_id": 1, "tutorial_step": 0, "tutorial_substep": 0, "language": "en"}}})";
  }

  // A store database of that id that the game's parse reads; broken leaves out every table.
  std::string makeStoreDatabase(int storeId, bool broken = false);
  // The archive name and content of a store download: a zip holding "<id>.sqlite".
  std::string makeStoreArchive(int storeId, bool broken = false);
  // The download requests the Java side got and has not answered yet, oldest first.
  std::vector<javaside::JavaCall> pendingDownloads();
  // Writes the store's archive where the download asked and reports the download done.
  void answerDownload(const javaside::JavaCall& download, bool broken = false);
  void failDownload(const javaside::JavaCall& download, int code);
  // Answers every pending store download with a good archive.
  void answerAllDownloads();

  int storedVersion(int storeId);
  static std::string storePath(int storeId);
  bool storeExists(int storeId) { return exists(storePath(storeId)); }

  // The happy walk up to the connect request.
  void walkToConnect(int userType = 0, const std::string& customMembers = "");

  RecordingLoaderDelegate delegate_;
  std::set<int> answeredDownloads_;
};

}  // namespace loadertest
