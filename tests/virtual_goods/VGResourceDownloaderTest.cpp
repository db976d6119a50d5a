// Catalogue resource downloads after a loaded start: where files and packs go, the unpack, the
// versions recorded, progress, and resources already current.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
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
  std::string getResourceCheckPath(int16_t index) const override {
    return index == 2 ? "2/house.png" : std::to_string(index) + "_house.png";
  }
};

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
  void SetUp() override {
    LoaderWalkTest::SetUp();
    configureAndStart();
    login();
    answerFetch("server/config", configReply({{1, 3}}));  // the resources URL comes from here
  }
  std::string houseFolder() { return VGUtil::getResourcesPath() + "farm/house/"; }
  javaside::JavaCall download(const std::string& fileName) {
    for (const javaside::JavaCall& call : script().calls("download"))
      if (call.args[2].asString() == fileName) return call;
    return {};
  }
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
    std::remove(archive.c_str());
    EXPECT_EQ(std::system(("cd '" + folder + "' && zip -q -r '" + archive + "' .").c_str()), 0);
    return readFile(archive);
  }
  Receiver receiver_;
};

TEST_F(ResourceDownloadTest, PackAndPictureAreFetchedPlacedAndRecorded) {
  KWRef<HouseItem> house = KWRef<HouseItem>::adopt(new HouseItem({"1,3,0,1", "2,5,0,2"}));
  KWRef<VGResourceDownloader> downloader = KWRef<VGResourceDownloader>::adopt(new VGResourceDownloader(house.get(), &receiver_));
  downloader->start();

  javaside::JavaCall picture = download("1_house.png");
  javaside::JavaCall pack = download("2_5.zip");
  ASSERT_FALSE(picture.empty());
  ASSERT_FALSE(pack.empty());
  EXPECT_EQ(picture.args[0].asString(), "https://cdn.test/assets/virtual_goods/farm/house/1_house.png");
  EXPECT_EQ(picture.args[1].asString(), houseFolder());
  EXPECT_EQ(pack.args[0].asString(), "https://cdn.test/assets/virtual_goods/farm/house/2_5.zip");
  EXPECT_EQ(pack.args[1].asString(), houseFolder() + "2/");

  deliver(pack, zipHolding("house.png"));
  EXPECT_TRUE(exists(houseFolder() + "2/house.png"));
  EXPECT_FALSE(exists(houseFolder() + "2/2_5.zip"));
  EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey("1_4_12_2", 0), 5);
  deliver(picture, "png");
  EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey("1_4_12_1", 0), 3);
  EXPECT_EQ(receiver_.events, (std::vector<std::string>{"ready 2", "progress 50", "ready 1", "progress 100",
                                                         "complete"}));

  // Everything current now: reported at once, nothing fetched.
  receiver_.events.clear();
  size_t downloads = script().count("download");
  KWRef<VGResourceDownloader> again = KWRef<VGResourceDownloader>::adopt(new VGResourceDownloader(house.get(), &receiver_));
  again->start();
  EXPECT_EQ(script().count("download"), downloads);
  EXPECT_EQ(receiver_.events, (std::vector<std::string>{"ready 1", "ready 2", "complete"}));
}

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

TEST_F(ResourceDownloadTest, ProgressIsTruncatedPercent) {
  std::vector<std::string> entries;
  for (int index = 3; index <= 10; ++index) entries.push_back(std::to_string(index) + ",1,0,1");
  KWRef<HouseItem> house = KWRef<HouseItem>::adopt(new HouseItem(entries));
  KWRef<VGResourceDownloader> downloader = KWRef<VGResourceDownloader>::adopt(new VGResourceDownloader(house.get(), &receiver_));
  downloader->start();
  for (int index = 3; index <= 5; ++index) deliver(download(std::to_string(index) + "_house.png"), "png");
  EXPECT_EQ(receiver_.events.back(), "progress 37");
  downloader->invalidate();
}

}  // namespace
}  // namespace loadertest
