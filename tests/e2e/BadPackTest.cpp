// Bad resource packs against the live server: a pack whose digest does not match, a truncated
// archive, an entry with an unsafe name, a pack listed but missing. The host refuses each with a
// log line, keeps nothing of it in its cache, still starts the game, and fetches it again at its
// next start. The server runs in this process so a test can damage what it serves; it shares the
// fast host's clock file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <memory>
#include <string>

#include "devserver/ClockFile.h"
#include "devserver/DevServer.h"
#include "devserver/ServerLog.h"
#include "devserver/ZipArchive.h"
#include "tests/e2e/HostProcess.h"
#include "tests/support/SourcePaths.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using e2e::countOf;
using e2e::readText;

constexpr const char* kSalt = "bad-pack-salt-0123456789ab";
constexpr const char* kItem = "1/3/4";  // the gift shop, an object of the starter farm

struct BadPack {
  const char* name;
  // Writes the item's resources before the server starts, or damages what it serves after.
  std::function<void(const std::string& itemFolder, const std::string& scratch)> prepare;
  std::function<void(devserver::DevServer& server, const std::string& packName, const std::string& scratch)> damage;
  const char* refusal;  // what the host's log says, or null when the download itself fails
};

// Test names show the case by its name.
void PrintTo(const BadPack& bad, std::ostream* out) { *out << bad.name; }

std::string zipOf(const devserver::ZipEntries& entries, const std::string& scratch) {
  std::string archive, error;
  EXPECT_TRUE(devserver::ZipArchive::build(entries, scratch + "crafted.zip", &archive, &error)) << error;
  return archive;
}

void writeFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void plainPack(const std::string& item, const std::string&) { writeFile(item + "2/1.png", "the gift shop"); }

const BadPack kCases[] = {
    {"DigestMismatch", plainPack,
     [](devserver::DevServer& server, const std::string& name, const std::string& scratch) {
       server.packs().serveInstead(name, zipOf({{"1.png", "another picture"}}, scratch));
     },
     "its digest differs from the catalogue's"},
    {"TruncatedZip",
     [](const std::string& item, const std::string& scratch) {
       const std::string whole = zipOf({{"1.png", std::string(3000, 'g')}, {"2.png", "more"}}, scratch);
       writeFile(item + "2.zip", whole.substr(0, whole.size() / 2));
     },
     nullptr, "it did not unpack"},
    {"UnsafeEntryName",
     [](const std::string& item, const std::string& scratch) {
       writeFile(item + "2.zip", zipOf({{"1.png", "the gift shop"}, {"../../escape.png", "outside"}}, scratch));
     },
     nullptr, "it holds the unsafe entry ../../escape.png"},
    {"ListedButMissing", plainPack,
     [](devserver::DevServer& server, const std::string& name, const std::string&) { server.packs().withdraw(name); },
     nullptr},
};

class BadPackTest : public ::testing::TestWithParam<BadPack> {
 protected:
  std::string path(const std::string& name) const { return folder_.path() + name; }
  std::string cache() const { return path("device/cache/_resources/"); }

  void startServer() {
    std::string error;
    ASSERT_TRUE(log_.openFile(path("server.log"), &error)) << error;
    devserver::ServerSettings settings;
    settings.requestSalt = kSalt;
    settings.socialKey = "end-to-end-social-key-0123456789abcdefghij";
    settings.gameCode = "farm";
    server_ = std::make_unique<devserver::DevServer>(settings, &log_);
    devserver::DevServer::Clock clock;
    ASSERT_TRUE(devserver::clockFromFile(path("clock"), &log_, &clock, &error)) << error;
    server_->setClock(clock);
    server_->setResourcesFolder(path("resources/"));
    ASSERT_TRUE(server_->open(path("server.sqlite"), FARM_DEVSERVER_CATALOGUE_DIR, &error)) << error;
    ASSERT_TRUE(server_->listen(0, &error)) << error;
    const auto& resources = server_->packs().objects().at(kItem);
    ASSERT_EQ(resources.size(), 1u);
    packName_ = std::string(kItem) + "/" + resources[0].fileName;
    server_->start();
    e2e::writeHostSettings(path("settings.json"), server_->port(), path("device/"), kSalt);
  }
  void TearDown() override {
    if (server_) server_->stop();
  }
  // True when a file of that name lies anywhere under the device folder.
  bool deviceHolds(const std::string& name) const {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(path("device/"), ignored))
      if (entry.path().filename() == name) return true;
    return false;
  }

  testsupport::TempFolder folder_;
  devserver::ServerLog log_;
  std::unique_ptr<devserver::DevServer> server_;
  std::string packName_;
};

TEST_P(BadPackTest, IsRefusedLeavesTheCacheCleanTheGameStartsAndTheNextStartFetchesItAgain) {
  const BadPack& bad = GetParam();
  // Every other object's pack as the development server serves it, so only the item's is wrong.
  const fs::path served = fs::path(FARM_SOURCE_DIR) / "devserver" / "resources";
  fs::copy(served, path("resources"), fs::copy_options::recursive);
  fs::remove_all(path("resources/") + kItem);
  bad.prepare(path("resources/") + kItem + "/", path(""));
  startServer();
  if (bad.damage) bad.damage(*server_, packName_, path(""));

  // A pack refused or not fetched leaves its object without its picture, at this start and the next.
  const std::string script =
      std::string("missing picture \"_resources/") + kItem + "/2/1.png\" \"its pack is not taken\"\nquit\n";
  ASSERT_EQ(e2e::bootHost(path("settings.json"), path("clock"), path("first.out"), script), 0)
      << readText(path("first.out"));
  const std::string first = readText(path("first.out"));
  EXPECT_NE(first.find("farmhost: game state loaded, farm built"), std::string::npos) << first;
  const std::string fileName = packName_.substr(packName_.rfind('/') + 1);
  if (bad.refusal) {
    const std::string deviceLog = readText(path("first.out.log"));
    EXPECT_NE(deviceLog.find(fileName + " of 1_3_4 refused: " + bad.refusal), std::string::npos) << deviceLog;
  } else {
    EXPECT_NE(readText(path("server.log")).find("refused GET /storage/assets/virtual_goods/" + packName_),
              std::string::npos);
  }
  // Nothing of the pack stays: not its archive, its folder or an entry written outside it.
  EXPECT_FALSE(fs::exists(cache() + kItem + "/2")) << "the pack's folder stayed";
  EXPECT_FALSE(deviceHolds(fileName));
  EXPECT_FALSE(deviceHolds("escape.png"));
  EXPECT_FALSE(fs::exists(path("escape.png")));

  ASSERT_EQ(e2e::bootHost(path("settings.json"), path("clock"), path("second.out"), script), 0)
      << readText(path("second.out"));
  EXPECT_NE(readText(path("second.out")).find("farmhost: game state loaded, farm built"), std::string::npos);
  EXPECT_EQ(countOf(readText(path("server.log")), "GET /storage/assets/virtual_goods/" + packName_), 2u)
      << readText(path("server.log"));
}

INSTANTIATE_TEST_SUITE_P(Cases, BadPackTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadPack>& info) { return info.param.name; });

}  // namespace
