// Configuration and goods stores written by the catalogue builder: tables carrying the columns
// of each row class, rows filled column by column, and the read the game's loader performs.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "CatalogueBuilder.h"
#include "KWRef.h"
#include "KWSqliteDbManager.h"
#include "TempFolder.h"
#include "VGGameLoader.h"
#include "VGObject.h"
#include "os/os.h"

namespace farmtest {

// Column name and SQL literal of one cell; columns left out are NULL.
using RowCells = std::vector<std::pair<std::string, std::string>>;

inline std::string sqlText(const char* value) { return CatalogueBuilder::quote(value); }

class StoreRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    os::testing::captureLog(false);
    VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeEnglish);
  }
  void TearDown() override {
    VGObject::freeAccessMap();
    VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeEnglish);
    os::testing::reset();
  }

  // The names of the columns T adds after Base, in each language given, without repeats.
  template <class T, class Base>
  static std::string ownColumns(const std::vector<kVGLangugaeCode>& languages) {
    std::vector<std::string> names;
    for (kVGLangugaeCode language : languages) {
      VGGameLoader::sharedInstance()->changeLanguage(language);
      std::string list = T::getQueryCols().substr(Base::getQueryCols().size());
      size_t start = 0;
      while (start <= list.size()) {
        size_t end = std::min(list.find(',', start), list.size());
        std::string name = list.substr(start, end - start);
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        start = end + 1;
      }
    }
    VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeEnglish);
    std::string declarations;
    for (const std::string& name : names) declarations += ", " + name;
    return declarations;
  }

  static void insertRow(CatalogueBuilder& builder, const std::string& table, int id, const RowCells& cells) {
    std::string columns = "_id, _name";
    std::string values = std::to_string(id) + ", 'row" + std::to_string(id) + "'";
    for (const auto& cell : cells) {
      columns += ", " + cell.first;
      values += ", " + cell.second;
    }
    builder.sql("INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ");");
  }

  // Reads the store as the game's loader does; the status of the whole read.
  template <class StoreClass>
  static KWSqliteStatus readStore(const std::string& path, int storeId) {
    KWSqliteStatus status;
    KWRef<KWSqliteDbManager> db(KWSqliteDbManager::createAndOpenDbConnection(path, status));
    EXPECT_TRUE(db) << path;
    if (!db) return status;
    db->execSelectQuery<StoreClass>(
        "select " + VGObject::getQueryCols() + " from stores where _id = " + std::to_string(storeId), status, nullptr,
        nullptr);
    return status;
  }

  template <class T>
  static T* rowOf(int storeId, int categoryId, int id) {
    return dynamic_cast<T*>(VGObject::getItem(storeId, categoryId, id));
  }

  testsupport::TempFolder m_tempFolder;
  const std::string m_folder = m_tempFolder.path();
};

}  // namespace farmtest
