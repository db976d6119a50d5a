// Catalogue resource downloads after a loaded start: where files and packs go, the unpack, the
// versions recorded, progress, resources already current, and the files that are refused.
#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/digest/KWFileDigest.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "tests/support/LoaderWalkFixture.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/resources/VGResourceDownloader.h"
#include "virtual_goods/resources/VGResourceDownloaderDelegate.h"
#include "virtual_goods/catalogue/VGResourceInfo.h"
#include "virtual_goods/VGUtil.h"

namespace loadertest {
namespace {

// A catalogue item at "farm/house" with the given resource entries ("index,version,local,kind").
class HouseItem : public VGObject {
 public:
  // Entries are keyed by the index that getID() returns, so each entry in one list needs its own
  // index. An entry may carry a digest as a fifth field, as in "2,5,0,2," followed by the SHA-256
  // hex of the file.
  explicit HouseItem(const std::vector<std::string>& entries) {
    m_id = 12;
    m_resources = new KWMapI();
    for (const std::string& entry : entries) {
      KWRef<VGResourceInfo> info = KWMakeRef<VGResourceInfo>(entry);
      m_resources->setKeyValue(info->getID(), info.get());
    }
  }
  std::string getPath() const override { return "farm/house"; }
  std::string getKey() const override { return "1_4_12"; }
  // Index 2 is the pack: its check path names a file inside the folder it unpacks to, not the
  // archive. For other indexes the check path is also the file name the download is asked for,
  // such as "1_house.png".
  std::string getResourceCheckPath(int16_t index) const override {
    return index == 2 ? "2/house.png" : std::to_string(index) + "_house.png";
  }
};

// Turns each callback into a string in one shared list, so a single comparison proves both which
// callbacks came and in what order across the different kinds.
class Receiver : public VGResourceDownloaderDelegate {
 public:
  void resourceDownloadComplete(VGResourceDownloader*) override { events.push_back("complete"); }
  void resourceDownloadFaild(VGResourceDownloader*, int code) override {
    events.push_back("failed " + std::to_string(code));
  }
  void resourceDownloadSuccessForResource(VGResourceDownloader*, VGObject*, VGResourceInfo* info) override {
    events.push_back("ready " + std::to_string(info->getID()));
  }
  void resourceDownloadProgress(int percent) override { events.push_back("progress " + std::to_string(percent)); }
  std::vector<std::string> events;
};

class ResourceDownloadTest : public LoaderWalkTest {
 protected:
  // The order matters: the walk is started and logged in before the config fetch can be answered,
  // and that answer must be in before a test starts a downloader, since the expected download
  // addresses build on it.
  void SetUp() override {
    LoaderWalkTest::SetUp();
    configureAndStart();
    login();
    answerFetch("server/config", configReply({{1, 3}}));  // the resources URL comes from here
  }
  // Joined without a slash, so getResourcesPath() has to end in one.
  std::string houseFolder() { return VGUtil::getResourcesPath() + "farm/house/"; }
  // The latest download of that file name.
  javaside::JavaCall download(const std::string& fileName) {
    // Later matches overwrite earlier ones, so a file asked for again yields its newest call. With
    // no match the default call comes back, which callers detect with empty().
    javaside::JavaCall found;
    for (const javaside::JavaCall& call : script().calls("download"))
      if (call.args[2].asString() == fileName) found = call;
    return found;
  }
  // Plays the server: args[1] is the target folder, args[2] the file name and args[3] the number
  // the answer goes to. The file must be on disk before answerDownload(), because the downloader
  // checks or unpacks it once told it has arrived. A failed ASSERT leaves only this helper, not
  // the calling test.
  void deliver(const javaside::JavaCall& call, const std::string& content) {
    ASSERT_FALSE(call.empty());
    std::string target = call.args[1].asString() + call.args[2].asString();
    KWFileUtil::createDirectoryStructure(call.args[1].asString());
    writeFile(target, content);
    script().answerDownload(call.args[3].asInt());
    drain();
  }
  std::string zipHolding(const std::string& name) {
    std::string folder = tempDir() + "pack/";
    KWFileUtil::createDirectoryStructure(folder);
    writeFile(folder + name, "png");
    std::string archive = tempDir() + "pack.zip";
    // The zip command adds to an archive that already exists, so a leftover from an earlier call
    // would bring its old entries along.
    std::remove(archive.c_str());
    // Zipping "." from inside the folder keeps the folder's own path out of the entry names, so
    // unpacking into 2/ gives 2/house.png.
    EXPECT_EQ(std::system(("cd '" + folder + "' && zip -q -r '" + archive + "' .").c_str()), 0);
    return readFile(archive);
  }
  // An archive of the named entries, each holding a few bytes, written as given.
  std::string zipOf(const std::vector<std::string>& names) {
    // Built through minizip because it stores entry names exactly as passed. That allows a name
    // such as "../../escape.png", which does not have to match a file on disk.
    const std::string archive = tempDir() + "crafted.zip";
    std::remove(archive.c_str());
    zipFile zip = zipOpen(archive.c_str(), APPEND_STATUS_CREATE);
    for (const std::string& name : names) {
      zip_fileinfo info{};
      EXPECT_EQ(zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6), ZIP_OK);
      zipWriteInFileInZip(zip, "png", 3);
      zipCloseFileInZip(zip);
    }
    // Closing writes the archive's central directory, so the bytes may be read back only after
    // this.
    zipClose(zip, nullptr);
    return readFile(archive);
  }
  std::string digestOf(const std::string& bytes) {
    // sha256Hex() works on a path, so the bytes go through a scratch file that each call
    // overwrites.
    writeFile(tempDir() + "digest.bin", bytes);
    return KWFileDigest::sha256Hex(tempDir() + "digest.bin");
  }
  // Downloaders get a plain pointer to this. As a fixture member it outlives the references held
  // in the test bodies.
  Receiver receiver_;
};

// What the bad cases deliver for the house's one resource.
struct BadFile {
  const char* name;
  std::string entry;    // the resource info entry
  const char* file;     // the file the batch asks for
  std::string content;  // empty: the download fails
};

// Every row must end the same way: a failure event last, no version stored, no file left behind,
// and the resource still reported as needing a download.
TEST_F(ResourceDownloadTest, RefusedOrFailedFilesLeaveNothingAndAreFetchedAgain) {
  const std::string wrongDigest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  const std::string pack = zipHolding("house.png");
  // The truncated pack carries the digest of its truncated bytes, so the digest check passes and
  // the unpack itself has to fail. The unsafe pack has no digest and puts a good entry before the
  // bad one, so leaving 2/ absent also means that house.png does not stay.
  const BadFile cases[] = {
      {"a pack whose digest differs", "2,5,0,2," + wrongDigest, "2_5.zip", pack},
      {"a picture whose digest differs", "1,3,0,1," + wrongDigest, "1_house.png", "png"},
      {"a truncated pack", "2,5,0,2," + digestOf(pack.substr(0, pack.size() / 2)), "2_5.zip",
       pack.substr(0, pack.size() / 2)},
      {"a pack with an unsafe entry", "2,5,0,2", "2_5.zip", zipOf({"house.png", "../../escape.png"})},
      {"a pack the server does not have", "2,5,0,2", "2_5.zip", ""},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    receiver_.events.clear();
    KWRef<HouseItem> house = KWRef<HouseItem>::adopt(new HouseItem({c.entry}));
    KWRef<VGResourceDownloader> downloader =
        KWRef<VGResourceDownloader>::adopt(new VGResourceDownloader(house.get(), &receiver_));
    downloader->start();
    javaside::JavaCall call = download(c.file);
    ASSERT_FALSE(call.empty());
    if (c.content.empty()) {
      failDownload(call, 5);
    } else {
      deliver(call, c.content);
    }
    // Calling back() on an empty list is undefined, so the test stops here if no event came.
    ASSERT_FALSE(receiver_.events.empty());
    // rfind with position 0 matches only at the start, which makes this a prefix test that accepts
    // any failure code.
    EXPECT_EQ(receiver_.events.back().rfind("failed", 0), 0u) << receiver_.events.back();
    // The key is the item key plus the index digit, for example "1_4_12_2" for entry "2,5,0,2".
    // The default of 0 stands for nothing stored.
    EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey("1_4_12_" + c.entry.substr(0, 1), 0), 0);
    EXPECT_FALSE(exists(houseFolder() + "2/"));
    EXPECT_FALSE(exists(houseFolder() + "1_house.png"));
    // From farm/house/2/ the entry "../../escape.png" would land in farm/, and from farm/house/
    // one level higher. Both places are checked.
    EXPECT_FALSE(exists(VGUtil::getResourcesPath() + "escape.png"));
    EXPECT_FALSE(exists(VGUtil::getResourcesPath() + "farm/escape.png"));
    // The next batch asks for it again.
    EXPECT_TRUE(VGLoadUtil::shouldUpdateResource(house.get(), static_cast<int16_t>(c.entry[0] - '0'), c.file));
  }
}

// The accepting counterpart of the digest rows above: the same kind of pack goes through once the
// digest is that of the delivered bytes.
TEST_F(ResourceDownloadTest, AFileWhoseDigestMatchesIsAccepted) {
  // Built once and used for both digest and delivery. Zip archives hold file times, so a second
  // build might not give the same bytes.
  const std::string pack = zipHolding("house.png");
  KWRef<HouseItem> house = KWRef<HouseItem>::adopt(new HouseItem({"2,5,0,2," + digestOf(pack)}));
  KWRef<VGResourceDownloader> downloader = KWRef<VGResourceDownloader>::adopt(new VGResourceDownloader(house.get(), &receiver_));
  downloader->start();
  deliver(download("2_5.zip"), pack);
  EXPECT_TRUE(exists(houseFolder() + "2/house.png"));
  EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey("1_4_12_2", 0), 5);
  EXPECT_EQ(receiver_.events.back(), "complete");
}

TEST_F(ResourceDownloadTest, PackAndPictureAreFetchedPlacedAndRecorded) {
  KWRef<HouseItem> house = KWRef<HouseItem>::adopt(new HouseItem({"1,3,0,1", "2,5,0,2"}));
  KWRef<VGResourceDownloader> downloader = KWRef<VGResourceDownloader>::adopt(new VGResourceDownloader(house.get(), &receiver_));
  downloader->start();

  // Both requests are out before either is answered, so the test is free to answer them in the
  // opposite order.
  javaside::JavaCall picture = download("1_house.png");
  javaside::JavaCall pack = download("2_5.zip");
  ASSERT_FALSE(picture.empty());
  ASSERT_FALSE(pack.empty());
  EXPECT_EQ(picture.args[0].asString(), "https://cdn.test/assets/virtual_goods/farm/house/1_house.png");
  EXPECT_EQ(picture.args[1].asString(), houseFolder());
  EXPECT_EQ(pack.args[0].asString(), "https://cdn.test/assets/virtual_goods/farm/house/2_5.zip");
  // A pack gets its own folder, named by its index, while a picture goes straight into the item's
  // folder.
  EXPECT_EQ(pack.args[1].asString(), houseFolder() + "2/");

  deliver(pack, zipHolding("house.png"));
  EXPECT_TRUE(exists(houseFolder() + "2/house.png"));
  // Only the contents stay; the archive is deleted after unpacking.
  EXPECT_FALSE(exists(houseFolder() + "2/2_5.zip"));
  EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey("1_4_12_2", 0), 5);
  deliver(picture, "png");
  EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey("1_4_12_1", 0), 3);
  // Events follow arrival, not index: the pack came first, so 1 of 2 gives 50, then 2 of 2 gives
  // 100.
  EXPECT_EQ(receiver_.events, (std::vector<std::string>{"ready 2", "progress 50", "ready 1", "progress 100",
                                                         "complete"}));

  // Everything current now: reported at once, nothing fetched.
  receiver_.events.clear();
  size_t downloads = script().count("download");
  KWRef<VGResourceDownloader> again = KWRef<VGResourceDownloader>::adopt(new VGResourceDownloader(house.get(), &receiver_));
  again->start();
  EXPECT_EQ(script().count("download"), downloads);
  // Current resources are reported in index order and without progress events.
  EXPECT_EQ(receiver_.events, (std::vector<std::string>{"ready 1", "ready 2", "complete"}));
}

// The entry has no digest, so the failed unpack alone must cause the refusal.
TEST_F(ResourceDownloadTest, PackThatDoesNotUnpackIsDeletedAndNotRecorded) {
  KWRef<HouseItem> house = KWRef<HouseItem>::adopt(new HouseItem({"2,5,0,2"}));
  KWRef<VGResourceDownloader> downloader = KWRef<VGResourceDownloader>::adopt(new VGResourceDownloader(house.get(), &receiver_));
  downloader->start();
  javaside::JavaCall pack = download("2_5.zip");
  ASSERT_FALSE(pack.empty());
  deliver(pack, "not a zip");
  EXPECT_FALSE(exists(houseFolder() + "2/2_5.zip"));
  EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey("1_4_12_2", 0), 0);
  ASSERT_FALSE(receiver_.events.empty());
  EXPECT_EQ(receiver_.events.back().rfind("failed", 0), 0u) << receiver_.events.back();
}

// Three of eight files is 37.5 percent, reported as 37; rounding would give 38. Indexes start at 3
// to stay clear of index 2, whose check path lies inside a pack folder.
TEST_F(ResourceDownloadTest, ProgressIsTruncatedPercent) {
  std::vector<std::string> entries;
  for (int index = 3; index <= 10; ++index) entries.push_back(std::to_string(index) + ",1,0,1");
  KWRef<HouseItem> house = KWRef<HouseItem>::adopt(new HouseItem(entries));
  KWRef<VGResourceDownloader> downloader = KWRef<VGResourceDownloader>::adopt(new VGResourceDownloader(house.get(), &receiver_));
  downloader->start();
  for (int index = 3; index <= 5; ++index) deliver(download(std::to_string(index) + "_house.png"), "png");
  EXPECT_EQ(receiver_.events.back(), "progress 37");
  // Five of the eight downloads are still unanswered when the test ends.
  downloader->invalidate();
}

}  // namespace
}  // namespace loadertest
