// The catalogue's resources as the server builds them from a resources folder: each item folder's
// picture and pack get entries in the item's row (version and digest from the served bytes), are
// served under the storage path, keep their versions while unchanged, and a folder that names no
// row stops the build. The server's own folder covers every object of the starter farm.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/zip/KWZipUtil.h"
#include "devserver/DevServer.h"
#include "devserver/Digest.h"
#include "devserver/ResourcePacks.h"
#include "devserver/StarterFarm.h"
#include "devserver/StoreCatalogue.h"
#include "tests/support/TempFolder.h"
#include "virtual_goods/catalogue/VGResourceInfo.h"

namespace {

namespace fs = std::filesystem;
using devserver::ResourcePacks;
using devserver::StoreCatalogue;

// Reads in binary, so that the bytes compare exactly; a file that cannot be opened gives an empty
// text.
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ResourcePacksTest : public ::testing::Test {
 protected:
  std::string resources() const { return folder_.path() + "resources/"; }
  void write(const std::string& name, const std::string& bytes) {
    const fs::path path = resources() + name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A whole server on the resources folder and a database of the test's, opened; errors fail the
  // test.
  std::unique_ptr<devserver::DevServer> openServer() {
    devserver::ServerSettings settings;
    settings.requestSalt = "salt";
    settings.gameCode = "farm";
    auto server = std::make_unique<devserver::DevServer>(settings, nullptr);
    server->setResourcesFolder(resources());
    std::string error;
    EXPECT_TRUE(server->open(folder_.path() + "server.sqlite", FARM_DEVSERVER_CATALOGUE_DIR, &error)) << error;
    return server;
  }
  // Builds the packs and the catalogue's stores over them; false with the reason.
  bool build(std::string* error) {
    return packs_.build(resources(), folder_.path(), error) &&
           stores_.build(FARM_DEVSERVER_CATALOGUE_DIR, folder_.path(), error, &packs_);
  }
  // "_resource_info" of the item's row, read from the store archive the clients download.
  std::string rowInfo(int store, int category, int item, const char* table = "prods") {
    const std::string unpacked = folder_.path() + "unpacked/";
    for (const devserver::StoreArchive& archive : stores_.stores()) {
      if (archive.storeId != store) continue;
      const std::string zip = folder_.path() + "store.zip";
      std::ofstream(zip, std::ios::binary) << archive.bytes;
      EXPECT_TRUE(KWZipUtil::unzipFileAtPath(zip, unpacked, true));
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* row = nullptr;
    std::string info;
    const std::string sql = "SELECT _resource_info FROM store" + std::to_string(store) + "cat" +
                            std::to_string(category) + table + " WHERE _id = " + std::to_string(item);
    if (sqlite3_open((unpacked + std::to_string(store) + ".sqlite").c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &row, nullptr) == SQLITE_OK && sqlite3_step(row) == SQLITE_ROW &&
        sqlite3_column_text(row, 0))
      info = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    sqlite3_finalize(row);
    sqlite3_close(db);
    return info;
  }
  int32_t storeVersion(int store) const {
    for (const devserver::StoreArchive& archive : stores_.stores())
      if (archive.storeId == store) return archive.version;
    return -1;
  }

  testsupport::TempFolder folder_;
  ResourcePacks packs_;
  StoreCatalogue stores_;
};

TEST_F(ResourcePacksTest, AnItemsPictureAndPackAreNamedInItsRowAndServed) {
  // The path reads store, category, item and then the entry's index: 1.png is entry 1 of item
  // 1/7/1, and the folder named 2 becomes its entry 2, a pack.
  write("1/7/1/1.png", "barn picture");
  write("1/7/1/2/1/1.png", "barn at level 1");
  write("3/2/1/2.zip", "an archive made elsewhere");
  std::string error;
  ASSERT_TRUE(build(&error)) << error;

  // Entries are in the order of their index, so barn[0] is the picture and barn[1] the pack.
  const auto& barn = packs_.objects().at("1/7/1");
  ASSERT_EQ(barn.size(), 2u);
  EXPECT_EQ(rowInfo(1, 7, 1), ResourcePacks::resourceInfo(barn));
  // The game's reader takes each entry's index, version, extension and digest.
  KWRef<VGResourceInfo> picture =
      KWRef<VGResourceInfo>::adopt(new VGResourceInfo(rowInfo(1, 7, 1).substr(0, rowInfo(1, 7, 1).find('|'))));
  // The row joins its entries with "|", and the reader was given only the part before the first
  // one, which is the picture's.
  EXPECT_EQ(picture->getID(), 1);
  EXPECT_EQ(picture->getExtension(), 1);
  EXPECT_EQ(picture->getDigest(), devserver::Digest::sha256Hex("barn picture"));
  // The served name is the index, an underscore, the version and the extension. Taking the version
  // from the row checks that a client can find the file with what the row tells it.
  const std::string* served = packs_.find("1/7/1/1_" + std::to_string(picture->getVersion()) + ".png");
  ASSERT_NE(served, nullptr);
  EXPECT_EQ(*served, "barn picture");

  // The pack unpacks to the folder's files.
  const std::string* pack = packs_.find("1/7/1/" + barn[1].fileName);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(barn[1].fileName, "2_" + std::to_string(barn[1].version) + ".zip");
  // The digest is taken over the archive's bytes and not over the files in it, so a client can
  // check what it downloaded before unpacking.
  EXPECT_EQ(barn[1].digest, devserver::Digest::sha256Hex(*pack));
  const std::string zip = folder_.path() + "pack.zip";
  std::ofstream(zip, std::ios::binary) << *pack;
  ASSERT_TRUE(KWZipUtil::unzipFileAtPath(zip, folder_.path() + "pack/", true));
  // Paths in the pack start below the entry's folder: "1/7/1/2/1/1.png" in the resources is
  // "1/1.png" in the archive.
  EXPECT_EQ(fileText(folder_.path() + "pack/1/1.png"), "barn at level 1");

  // A ready archive is served as it is; rows without a folder keep none.
  const auto& wheat = packs_.objects().at("3/2/1");
  // An item may have a pack and no picture; its single entry is then the archive.
  ASSERT_EQ(wheat.size(), 1u);
  EXPECT_EQ(*packs_.find("3/2/1/" + wheat[0].fileName), "an archive made elsewhere");
  EXPECT_EQ(rowInfo(1, 7, 2), "");
}

TEST_F(ResourcePacksTest, VersionsChangeExactlyWithTheContent) {
  write("1/8/1/1.png", "rock");
  write("1/8/1/2/obstacle.png", "rock, first drawing");
  std::string error;
  ASSERT_TRUE(build(&error)) << error;
  // Copied and not referenced, because the next build changes the packs' own map and the old
  // versions are still needed for comparison.
  const auto first = packs_.objects().at("1/8/1");
  const int32_t firstStore = storeVersion(1);
  const int32_t otherStore = storeVersion(3);

  // Nothing was written since the last build, so neither the pack nor the store may get a new
  // version, although both are built anew.
  ASSERT_TRUE(build(&error)) << error;
  EXPECT_EQ(packs_.objects().at("1/8/1")[1].version, first[1].version) << "an unchanged pack is not fetched again";
  EXPECT_EQ(storeVersion(1), firstStore);

  write("1/8/1/2/obstacle.png", "rock, second drawing");
  ASSERT_TRUE(build(&error)) << error;
  const auto second = packs_.objects().at("1/8/1");
  // Versions belong to single entries: the new drawing is in the pack, and the picture beside it
  // keeps its version.
  EXPECT_EQ(second[0].version, first[0].version);
  EXPECT_NE(second[1].version, first[1].version);
  EXPECT_EQ(packs_.find("1/8/1/" + first[1].fileName), nullptr) << "only the current version is served";
  // The store carries the new version to the clients; the others stay.
  EXPECT_NE(storeVersion(1), firstStore);
  EXPECT_EQ(storeVersion(3), otherStore);
}

TEST_F(ResourcePacksTest, AResourceVersionNeverGoesBackAcrossRuns) {
  // The game fetches a pack again only when its version rises; versions taken from the bytes
  // alone come out lower for about half of all changes.
  auto servedPack = [&](const std::string& bytes) {
    write("1/8/1/2.zip", bytes);
    std::unique_ptr<devserver::DevServer> server = openServer();
    const devserver::ServedResource pack = server->packs().objects().at("1/8/1").at(0);
    EXPECT_NE(server->packs().find("1/8/1/" + pack.fileName), nullptr) << pack.fileName;
    return pack;
  };
  const std::string first = "rock pack, first";
  const int32_t firstVersion = StoreCatalogue::versionOf(first);
  std::string lower;
  for (int i = 0; lower.empty(); ++i) {
    const std::string candidate = "rock pack, change " + std::to_string(i);
    if (StoreCatalogue::versionOf(candidate) < firstVersion) lower = candidate;
  }

  EXPECT_EQ(servedPack(first).version, firstVersion);
  const devserver::ServedResource changed = servedPack(lower);
  EXPECT_GT(changed.version, firstVersion);
  EXPECT_EQ(changed.fileName, "2_" + std::to_string(changed.version) + ".zip");
  EXPECT_EQ(servedPack(lower).version, changed.version) << "an unchanged pack keeps its version";
  EXPECT_GT(servedPack(first).version, changed.version) << "going back to the old bytes is a change too";
}

TEST_F(ResourcePacksTest, AFolderThatNamesNoRowStopsTheBuild) {
  // In turn: an unknown item, an unknown category, an unknown store, an item that is no number,
  // and a name that is no path to an item at all.
  const char* const folders[] = {"1/7/99", "1/99/1", "9/1/1", "1/7/x", "notes"};
  for (const char* folder : folders) {
    SCOPED_TRACE(folder);
    // The folder of the case before is removed, as it would stop the build too and the error could
    // then name the wrong one.
    fs::remove_all(resources());
    write(std::string(folder) + "/1.png", "a picture");
    std::string error;
    EXPECT_FALSE(build(&error));
    // The reason has to name the folder, so that whoever added it can find it.
    EXPECT_NE(error.find(folder), std::string::npos) << error;
  }
}

TEST_F(ResourcePacksTest, TheServerAnswersUnderTheStoragePathWithTheCurrentFilesOnly) {
  write("1/9/1/1.png", "stall");
  std::unique_ptr<devserver::DevServer> holder = openServer();
  ASSERT_FALSE(HasFailure());
  devserver::DevServer& server = *holder;
  const std::string name = "1/9/1/" + server.packs().objects().at("1/9/1")[0].fileName;
  auto get = [&](const std::string& path) {
    devserver::ServerRequest request;
    request.method = "GET";
    request.path = "/storage/assets/virtual_goods/" + path;
    return server.handle(request);
  };
  devserver::ServerReply reply = get(name);
  EXPECT_EQ(reply.httpStatus, 200);
  EXPECT_EQ(reply.contentType, "image/png");
  EXPECT_EQ(reply.body, "stall");
  for (const std::string& other : {std::string("1/9/1/1_1.png"), std::string("1/9/1/../../9/1/") + name,
                                   std::string("1/9/1/1.png")})
    EXPECT_EQ(get(other).httpStatus, 404) << other;
  server.packs().withdraw(name);
  EXPECT_EQ(get(name).httpStatus, 404);
}

TEST_F(ResourcePacksTest, TheServersOwnFolderCoversEveryObjectOfTheStarterFarm) {
  std::string error;
  ASSERT_TRUE(packs_.build(FARM_DEVSERVER_RESOURCES_DIR, folder_.path(), &error)) << error;
  ASSERT_TRUE(stores_.build(FARM_DEVSERVER_CATALOGUE_DIR, folder_.path(), &error, &packs_)) << error;
  rapidjson::Document state;
  devserver::StarterFarm::build({"guest-1", "INV", 1, 1700000000}, &state);
  // Many objects of the farm share a catalogue item; the set checks each item once.
  std::set<std::string> keys;
  for (const auto& section : state["grid_objs"].GetObject()) {
    // A section of the grid holds either one object or a list of them, and both kinds carry their
    // item's key.
    if (section.value.IsObject()) keys.insert(section.value["meta_id"].GetString());
    if (section.value.IsArray())
      for (const rapidjson::Value& record : section.value.GetArray()) keys.insert(record["meta_id"].GetString());
  }
  // Keeps the loop below from passing over an empty or nearly empty set.
  ASSERT_GE(keys.size(), 5u);
  // Taken by value, because the key is rewritten in place: the state's "1_7_1" becomes "1/7/1",
  // the form the packs use.
  for (std::string key : keys) {
    SCOPED_TRACE(key);
    for (char& c : key)
      if (c == '_') c = '/';
    auto object = packs_.objects().find(key);
    ASSERT_NE(object, packs_.objects().end());
    // Entries are ordered by index, so an item that has a picture has it in front as entry 1.
    EXPECT_EQ(object->second.front().index, 1) << "no picture";
  }
}

}  // namespace
