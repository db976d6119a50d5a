// The base of the catalogue store tests: a temporary folder, English as the language, the
// object tables freed after each test, rows filled column by column, and the loader's read.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "CatalogueBuilder.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbManager.h"
#include "TempFolder.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/os/os.h"

namespace farmtest {

// Column name and SQL literal of one cell; columns left out are NULL.
using Cells = std::vector<std::pair<std::string, std::string>>;

// The comma-separated names of a column list, blanks trimmed.
std::vector<std::string> columnNames(const std::string& list);

// Declarations of the columns T adds after Base, in each language given and without repeats,
// so a file can carry several languages; the language is English again afterwards.
template <class T, class Base>
std::string ownColumnDeclarations(const std::vector<kVGLangugaeCode>& languages) {
  std::vector<std::string> own;
  for (kVGLangugaeCode language : languages) {
    VGGameLoader::sharedInstance()->changeLanguage(language);
    std::string list = T::getQueryCols().substr(Base::getQueryCols().size());
    for (const std::string& name : columnNames(list)) {
      if (std::find(own.begin(), own.end(), name) == own.end()) own.push_back(name);
    }
  }
  VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeEnglish);
  std::string declarations;
  for (const std::string& name : own) declarations += ", " + name;
  return declarations;
}

// Reads the store as the game's loader does; the status of the whole read.
template <class StoreClass>
KWSqliteStatus readStoreAs(const std::string& path, int storeId) {
  KWSqliteStatus status;
  KWRef<KWSqliteDbManager> db = KWRef<KWSqliteDbManager>::adopt(KWSqliteDbManager::createAndOpenDbConnection(path, status));
  EXPECT_TRUE(db) << path;
  if (!db) return status;
  db->execSelectQuery<StoreClass>(
      "select " + VGObject::getQueryCols() + " from stores where _id = " + std::to_string(storeId), status, nullptr,
      nullptr);
  return status;
}

class StoreReadFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A row of table with _id id, _name "row<id>" and the cells given.
  static void insertRow(CatalogueBuilder& builder, const std::string& table, int id, const Cells& cells);

  testsupport::TempFolder m_tempFolder;
  const std::string m_folder = m_tempFolder.path();
};

}  // namespace farmtest
