// A store file with damaged pages: its read ends with the SQL failure instead of stepping the
// category rows again and again, and the loader's failure path leaves no catalogue object behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/SourcePaths.h"
#include "tests/support/StoreReadFixture.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace {

const std::string kDamagedStore = std::string(FARM_CORPORA_DIR) + "/damaged-store/category-table-pages-damaged.sqlite";

class DamagedStoreTest : public farmtest::StoreReadFixture {};

TEST_F(DamagedStoreTest, ReadStopsWithTheSqlFailureAndTheFailurePathFreesTheRows) {
  // The read opens its file read-write: it gets a copy.
  const std::string path = m_folder + "3.sqlite";
  std::filesystem::copy_file(kDamagedStore, path);
  const KWSqliteStatus status = farmtest::readStoreAs<TKVGOperationsStore>(path, 3);
  EXPECT_EQ(status.code, kKWSqliteStatusSQLError);
  EXPECT_NE(status.message.find("malformed"), std::string::npos) << status.message;
  // Each category of the file is read at most once.
  EXPECT_LT(VGObject::sVGAccessMap_->count(), 64);
  VGObject::freeAccessMap();
  EXPECT_EQ(VGObject::sVGAccessMap_->count(), 0);
  EXPECT_EQ(VGObject::sVGStoresMap_->count(), 0);
}

}  // namespace
