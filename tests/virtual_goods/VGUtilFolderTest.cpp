// The catalogue folders: computed once under the documents and cache folders, and created.
#include <gtest/gtest.h>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "tests/support/UtilTestFixture.h"
#include "virtual_goods/VGUtil.h"

namespace {

// Checks that the two folder getters create their folders on first request and answer from static
// strings afterwards. Those strings outlive a test, so they are emptied before it and after it;
// otherwise a path from another test's folders would be returned here.
class VGUtilFolderTest : public UtilTestFixture {
 protected:
  void SetUp() override {
    UtilTestFixture::SetUp();
    useFileHelper();
    VGUtil::sStorePath_.clear();
    VGUtil::sResourcePath_.clear();
  }
  void TearDown() override {
    VGUtil::sStorePath_.clear();
    VGUtil::sResourcePath_.clear();
    UtilTestFixture::TearDown();
  }
};

TEST_F(VGUtilFolderTest, FoldersAreMadeOnFirstRequestAndKept) {
  const std::string stores = KWFileUtil::getDocumentDirectoryPath() + "_meta/";
  const std::string resources = KWFileUtil::getCacheDirectoryPath() + "_resources/";
  EXPECT_EQ(VGUtil::getStoresPath(), stores);
  EXPECT_EQ(VGUtil::getResourcesPath(), resources);
  EXPECT_TRUE(exists(stores));
  EXPECT_TRUE(exists(resources));
  // The writable path moves after both folders were requested, so a getter that worked its path
  // out anew could answer differently.
  KWFileUtil::setExternalWriteablePath(tempDir() + "elsewhere/");
  EXPECT_EQ(VGUtil::getStoresPath(), stores);  // the first answer stays
}

}  // namespace
