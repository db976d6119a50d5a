// Resource paths of catalogue objects and the resource update test over real files: the
// downloaded copy, the app package's copy, stored versions, and packs seeded from the package.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "tests/support/UtilTestFixture.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGResourceInfo.h"
#include "virtual_goods/VGUtil.h"
#include "platform/java/JavaSide.h"

namespace {

// A catalogue item 1_4_12 with the given resource info entries and check path.
class ResourceItem : public VGObject {
 public:
  // Entries are separated by '|'. For "1,3,0,0|2,4,1,2" the first pass takes characters 0 to 6 and
  // sets start to 8; the second finds no separator, takes the rest and ends the loop. An empty
  // string gives an item with an empty map.
  ResourceItem(const std::string& entries, std::string checkPath) : checkPath_(std::move(checkPath)) {
    m_id = 12;
    m_resources = new KWMapI();
    size_t start = 0;
    while (start < entries.size()) {
      size_t end = entries.find('|', start);
      // Without this, end + 1 would wrap from npos to 0 and the loop would begin again at the
      // first entry.
      if (end == std::string::npos) end = entries.size();
      KWRef<VGResourceInfo> info = KWMakeRef<VGResourceInfo>(entries.substr(start, end - start));
      m_resources->setKeyValue(info->getID(), info.get());
      start = end + 1;
    }
  }
  std::string getPath() const override { return "1/4/12"; }
  std::string getKey() const override { return "1_4_12"; }
  // The same answer for each index, so an item built here can test one resource at a time.
  std::string getResourceCheckPath(int16_t) const override { return checkPath_; }

 private:
  std::string checkPath_;
};

class ResourcePathTest : public UtilTestFixture {
 protected:
  // Points the writable folder and the package folder into this test's temporary directory. The
  // static resource path, the shared defaults and the remembered picture paths outlive a single
  // test, so they are dropped here to keep earlier results from leaking in.
  void SetUp() override {
    UtilTestFixture::SetUp();
    useFileHelper();
    javaside::DeviceSettings& settings = javaside::JavaSide::instance().settings();
    settings.set("externalWritablePath", tempDir());
    settings.set("assetsPath", tempDir() + "package/");
    script().setReturn(javaside::kUtilHelper, "getAppVersion", 1.5f);
    script().setReturn(javaside::kUtilHelper, "getDevicePlatform", int32_t{0});
    VGUtil::sResourcePath_.clear();
    KWUserDefaults::purgeSharedInstance();
    VGLoadUtil::forgetResourcePaths();
  }
  // The static state is dropped again before the base fixture tears down, so later tests do not
  // inherit paths into this test's directory.
  void TearDown() override {
    KWUserDefaults::purgeSharedInstance();
    VGUtil::sResourcePath_.clear();
    javaside::JavaSide::instance().settings().reset();
    UtilTestFixture::TearDown();
  }

  // Where a downloaded copy lives, as opposed to packaged(), which gives the place in the app
  // package.
  std::string downloaded(const std::string& name) { return VGUtil::getResourcesPath() + "1/4/12/" + name; }
  std::string packaged(const std::string& name) { return tempDir() + "package/1/4/12/" + name; }
  // Everything before the last slash is created as the folder, so the path must contain one. The
  // contents are just the bytes "png", which is enough where only the file's presence counts.
  void put(const std::string& path) {
    ASSERT_TRUE(KWFileUtil::createDirectoryStructure(path.substr(0, path.rfind('/'))));
    writeFile(path, "png");
  }
  // Covers index 1 only: the key is the item key "1_4_12" plus that index.
  static void storeVersion(int version) { KWUserDefaults::sharedInstance()->setKeyValue("1_4_12_1", version); }
};

TEST_F(ResourcePathTest, ResourcePathPrefersTheDownloadedCopy) {
  KWRef<ResourceItem> item = KWRef<ResourceItem>::adopt(new ResourceItem("1,3,0,0", "1_3.png"));
  EXPECT_EQ(VGLoadUtil::getResourcePath(nullptr, "x.png"), "");  // no "base.png" in this package
  put(tempDir() + "package/base.png");
  // The file was put under package/ but the answer lies under assets/: a packaged picture is not
  // handed out by its place in the package.
  EXPECT_EQ(VGLoadUtil::getResourcePath(nullptr, "x.png"), tempDir() + "assets/base.png");
  EXPECT_EQ(VGLoadUtil::getResourcePath(item.get(), "1_3.png"), tempDir() + "assets/base.png");
  put(packaged("1_3.png"));
  // The fallback returned just before was not remembered, so the packaged copy is found without
  // forgetting anything first.
  EXPECT_EQ(VGLoadUtil::getResourcePath(item.get(), "1_3.png"), tempDir() + "assets/1/4/12/1_3.png");
  // A copy found is remembered for the row until a download of its resources is recorded.
  put(downloaded("1_3.png"));
  EXPECT_EQ(VGLoadUtil::getResourcePath(item.get(), "1_3.png"), tempDir() + "assets/1/4/12/1_3.png");
  // Recording the version is what drops the remembered path; the next lookup searches again and
  // finds the downloaded copy first.
  VGLoadUtil::updateResourceVersion(item.get(), 1);
  EXPECT_EQ(VGLoadUtil::getResourcePath(item.get(), "1_3.png"), downloaded("1_3.png"));
  // The save path has no trailing slash, so a caller that appends a file name must add one.
  EXPECT_EQ(VGLoadUtil::getResourceSavePath(item.get()), VGUtil::getResourcesPath() + "1/4/12");
}

// The row keeps the picture it found until a download of its resources is recorded; the
// fallback picture is not kept, so a copy that comes later is seen at once.
TEST_F(ResourcePathTest, RowKeepsItsPictureUntilTheFoundCopiesAreForgotten) {
  put(tempDir() + "package/base.png");
  KWRef<ResourceItem> item = KWRef<ResourceItem>::adopt(new ResourceItem("1,3,0,0", "1_3.png"));
  EXPECT_EQ(item->getPicturePath(), tempDir() + "assets/base.png");
  put(packaged("1_3.png"));
  EXPECT_EQ(item->getPicturePath(), tempDir() + "assets/1/4/12/1_3.png");
  put(downloaded("1_3.png"));
  EXPECT_EQ(item->getPicturePath(), tempDir() + "assets/1/4/12/1_3.png") << "kept";
  VGLoadUtil::updateResourceVersion(item.get(), 1);
  EXPECT_EQ(item->getPicturePath(), downloaded("1_3.png"));
  std::remove(downloaded("1_3.png").c_str());
  // Deleting the file does not by itself drop the remembered path, so it is forgotten explicitly
  // before the search falls back to the packaged copy.
  VGLoadUtil::forgetResourcePaths();
  EXPECT_EQ(item->getPicturePath(), tempDir() + "assets/1/4/12/1_3.png");
  // Another row with the same folder finds its own check file.
  KWRef<ResourceItem> other = KWRef<ResourceItem>::adopt(new ResourceItem("1,4,0,0", "1_4.png"));
  // Path and key equal those of the first item, yet its picture is not reused. There is no 1_4.png
  // anywhere, so the fallback is returned.
  EXPECT_EQ(other->getPicturePath(), tempDir() + "assets/base.png");
}

// The item asks for version 3. An update is due when the stored version is lower or the file is
// missing; a stored 4 with the file present is left alone.
TEST_F(ResourcePathTest, RemoteResourceFollowsVersionAndFile) {
  struct Case {
    const char* name;
    int stored;  // -1: nothing stored
    bool file;
    bool update;
  } cases[] = {
      {"never downloaded", -1, false, true},
      {"stored version equal, file present", 3, true, false},
      {"stored version equal, file gone", 3, false, true},
      {"version raised, file present", 2, true, true},
      {"stored version newer, file present", 4, true, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Version and file are cleared on each pass, so a row depends on its own values only. Removing
    // a file that is not there merely returns an error, which is ignored.
    KWUserDefaults::purgeSharedInstance();
    std::remove(downloaded("1_3.png").c_str());
    if (test.stored >= 0) storeVersion(test.stored);
    if (test.file) put(downloaded("1_3.png"));
    KWRef<ResourceItem> item = KWRef<ResourceItem>::adopt(new ResourceItem("1,3,0,0", "1_3.png"));
    EXPECT_EQ(VGLoadUtil::shouldUpdateResource(item.get(), 1, "1_3.png"), test.update);
  }
}

TEST_F(ResourcePathTest, UpdatedVersionIsStoredUnderKeyAndType) {
  KWRef<ResourceItem> item = KWRef<ResourceItem>::adopt(new ResourceItem("1,3,0,0", "1_3.png"));
  put(downloaded("1_3.png"));
  // The file alone is not enough: with no version stored the resource still counts as out of date.
  EXPECT_TRUE(VGLoadUtil::shouldUpdateResource(item.get(), 1, "1_3.png"));
  // The version, here 3, comes from the item's entry for that index, so the caller passes only the
  // index.
  VGLoadUtil::updateResourceVersion(item.get(), 1);
  EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey("1_4_12_1", 0), 3);
  EXPECT_FALSE(VGLoadUtil::shouldUpdateResource(item.get(), 1, "1_3.png"));
}

// The third field, 1, marks the resource as local. No version is stored in this test, so the
// answers turn on whether the file is found in either place.
TEST_F(ResourcePathTest, LocalResourceCases) {
  EXPECT_FALSE(VGLoadUtil::shouldUpdateResource(nullptr, 1, "x"));

  KWRef<ResourceItem> noCheck = KWRef<ResourceItem>::adopt(new ResourceItem("1,3,1,0", ""));
  // With an empty check path there is nothing to look for, so no update is asked for.
  EXPECT_FALSE(VGLoadUtil::shouldUpdateResource(noCheck.get(), 1, "1_3.png"));

  KWRef<ResourceItem> local = KWRef<ResourceItem>::adopt(new ResourceItem("1,3,1,0", "1_3.png"));
  EXPECT_TRUE(VGLoadUtil::shouldUpdateResource(local.get(), 1, "1_3.png"));  // in neither place
  put(downloaded("1_3.png"));
  EXPECT_FALSE(VGLoadUtil::shouldUpdateResource(local.get(), 1, "1_3.png"));
  // The downloaded copy goes first, so the next answer can rest only on the packaged one.
  std::remove(downloaded("1_3.png").c_str());
  put(packaged("1_3.png"));
  EXPECT_FALSE(VGLoadUtil::shouldUpdateResource(local.get(), 1, "1_3.png"));
}

TEST_F(ResourcePathTest, PackFromThePackageIsUnpackedOnce) {
  // The pack "pack.zip" holds the folder 2/ with one file, as the resource download unpacks it.
  std::string work = tempDir() + "zipwork/";
  put(work + "2/tile.png");
  ASSERT_TRUE(KWFileUtil::createDirectoryStructure(tempDir() + "package/1/4/12"));
  // Running zip from inside the work folder stores the entry as "2/tile.png", without the
  // temporary path. The target folder has to exist beforehand, which is why it is created above.
  std::string command = "cd '" + work + "' && zip -qr '" + packaged("pack.zip") + "' 2";
  ASSERT_EQ(std::system(command.c_str()), 0);

  KWRef<ResourceItem> pack = KWRef<ResourceItem>::adopt(new ResourceItem("2,4,1,2", "/2/"));
  // This query also does work: it unpacks the packaged archive and then reports that no download
  // is needed.
  EXPECT_FALSE(VGLoadUtil::shouldUpdateResource(pack.get(), 2, "pack.zip"));
  // The inner 2/ comes from the archive's own entry. The doubled slash after the resources path is
  // harmless, as the file system reads it as one.
  EXPECT_TRUE(exists(VGUtil::getResourcesPath() + "/1/4/12/2/2/tile.png"));
  EXPECT_FALSE(exists(tempDir() + "assets/1/4/12/pack.zip"));  // the unpacked copy is removed

  // Seeded for this version already: nothing to do even without the archive.
  KWUserDefaults::sharedInstance()->setKeyValue("AssestsCopiedForVersion", 1.5f);
  EXPECT_FALSE(VGLoadUtil::shouldUpdateResource(pack.get(), 2, "pack.zip"));
}

TEST_F(ResourcePathTest, BrokenPackIsDeletedAndDownloaded) {
  put(packaged("pack.zip"));  // not a zip archive
  KWRef<ResourceItem> pack = KWRef<ResourceItem>::adopt(new ResourceItem("2,4,1,2", "/2/"));
  // A packaged pack that cannot be unpacked does not count as present, so the answer falls back to
  // downloading it.
  EXPECT_TRUE(VGLoadUtil::shouldUpdateResource(pack.get(), 2, "pack.zip"));
  EXPECT_FALSE(exists(tempDir() + "assets/1/4/12/pack.zip"));
}

TEST_F(ResourcePathTest, PackWithoutArchiveNeedsTheDownloadedCopy) {
  KWRef<ResourceItem> pack = KWRef<ResourceItem>::adopt(new ResourceItem("2,4,1,2", "/2/"));
  EXPECT_TRUE(VGLoadUtil::shouldUpdateResource(pack.get(), 2, "pack.zip"));
  // The folder alone satisfies the check: it is empty and no version is stored, yet the next call
  // asks for no download.
  ASSERT_TRUE(KWFileUtil::createDirectoryStructure(VGUtil::getResourcesPath() + "1/4/12/2"));
  EXPECT_FALSE(VGLoadUtil::shouldUpdateResource(pack.get(), 2, "pack.zip"));
}

}  // namespace
