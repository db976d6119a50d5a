// Where the game finds a resource file: the downloaded copy under its folder, then the packaged
// copies when asked, then the packaged fall-back.
#include <filesystem>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "Classes/Common/TKUtil.h"
#include "tests/support/UtilTestFixture.h"
#include "virtual_goods/VGUtil.h"

namespace {

const char* const kCore = "com/vrl/kitewing/core/KWJCoreHelper";

class TKUtilResourcePathTest : public UtilTestFixture {
 protected:
  void SetUp() override {
    UtilTestFixture::SetUp();
    useFileHelper();
    // Every asset is handed out; whether it is there is the file system's answer.
    answer(kCore, "moveAssetsFileToExternalAssets", "(Ljava/lang/String;)Z", true);
    VGUtil::sResourcePath_.clear();
  }
  void TearDown() override {
    VGUtil::sResourcePath_.clear();
    UtilTestFixture::TearDown();
  }
  void makeFile(const std::string& relative) {
    std::filesystem::path path = tempDir() + relative;
    std::filesystem::create_directories(path.parent_path());
    writeFile(path.string(), "x");
  }
};

TEST_F(TKUtilResourcePathTest, FallBacksInOrder) {
  const std::string downloaded = "cache/_resources/2/4/9/2/kw_local_fr";
  const std::string packaged = "assets/kw_local_fr";
  const std::string inPackageFolder = "assets/Localizable/kw_local_fr";
  const std::string inFolder = "assets/2/4/9/2/kw_local_fr";
  const std::string fallBack = "assets/Localizable/fallback";
  struct Case {
    std::vector<std::string> present;
    const char* folder;
    bool searchPackage;
    const char* packageFolder;
    std::string result;
  } cases[] = {
      {{downloaded, packaged, inPackageFolder}, "2/4/9/2", true, "Localizable", downloaded},
      {{packaged, inPackageFolder}, "2/4/9/2", true, "Localizable", packaged},
      {{inPackageFolder}, "2/4/9/2", true, "Localizable", inPackageFolder},
      {{inFolder}, "2/4/9/2", true, "", inFolder},       // no package folder: the folder
      {{inFolder}, "2/4/9/2", true, "Localizable", fallBack},
      {{packaged, inPackageFolder}, "2/4/9/2", false, "Localizable", fallBack},  // package not searched
      {{downloaded}, "", true, "Localizable", fallBack},  // no folder: straight to the fall-back
      {{}, "2/4/9/2", true, "Localizable", fallBack},     // the fall-back is not checked
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(tempDir() + "cache");
    std::filesystem::remove_all(tempDir() + "assets");
    VGUtil::sResourcePath_.clear();
    for (const std::string& file : c.present) makeFile(file);
    EXPECT_EQ(TKUtil::getResourcePath(c.folder, "kw_local_fr", "Localizable/fallback", c.searchPackage, c.packageFolder),
              tempDir() + c.result)
        << c.result;
  }
}

TEST_F(TKUtilResourcePathTest, MissingCatalogueObjects) {
  EXPECT_EQ(TKUtil::getResourceFolderPath(static_cast<VGObject*>(nullptr), 2), "base.png");
  EXPECT_EQ(TKUtil::getResourceFolderPath("9_9_9", 1), "base.png");
  EXPECT_EQ(TKUtil::getThumnailImagePath("9_9_9"), "");
  EXPECT_EQ(TKUtil::getGameConstants(), nullptr);
  EXPECT_EQ(TKUtil::getUserSpendingBehaviour(0), "non_spender");
  EXPECT_EQ(TKUtil::getUserSpendingBehaviour(500), "non_spender");  // no in-app category
}

}  // namespace
