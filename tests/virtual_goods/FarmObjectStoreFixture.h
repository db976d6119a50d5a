// A farm-object store written by the catalogue builder: every category table with the columns of
// its row class, rows filled column by column, and the read that the game's loader performs.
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
#include "TKVGStore.h"
#include "VGGameLoader.h"
#include "VGItem.h"
#include "VGProduct.h"
#include "os/os.h"

namespace farmtest {

// Column name and SQL literal of one cell; columns left out are NULL.
using Cells = std::vector<std::pair<std::string, std::string>>;

inline std::string text(const char* value) { return CatalogueBuilder::quote(value); }

// The comma-separated names of a column list, blanks trimmed.
inline std::vector<std::string> columnNames(const std::string& list) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    std::string name = list.substr(start, end - start);
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    if (!name.empty()) names.push_back(name);
    start = end + 1;
  }
  return names;
}

// Declarations of the columns T adds after Base, in the current language and, when given, in a
// second language too, so a file can carry both.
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
  std::string declarations;
  for (const std::string& name : own) declarations += ", " + name;
  return declarations;
}

class FarmObjectStoreTest : public ::testing::Test {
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

  // One product table per product class, one item table (still "prods") per item class.
  template <class T>
  void productTable(CatalogueBuilder& builder, int categoryId, const std::vector<kVGLangugaeCode>& languages,
                    const std::vector<std::string>& suffixes) {
    builder.productsTable(1, categoryId, ownColumnDeclarations<T, VGProduct>(languages), suffixes);
  }
  template <class T>
  void itemTable(CatalogueBuilder& builder, int categoryId, const std::vector<kVGLangugaeCode>& languages,
                 const std::vector<std::string>& suffixes) {
    builder.itemsTable(1, categoryId, "prods", ownColumnDeclarations<T, VGItem>(languages), suffixes);
  }

  static void row(CatalogueBuilder& builder, int categoryId, int id, const Cells& cells) {
    std::string columns = "_id, _name";
    std::string values = std::to_string(id) + ", 'row" + std::to_string(id) + "'";
    for (const auto& cell : cells) {
      columns += ", " + cell.first;
      values += ", " + cell.second;
    }
    builder.sql("INSERT INTO store1cat" + std::to_string(categoryId) + "prods (" + columns + ") VALUES (" + values +
                ");");
  }

  // Reads store 1 with the game loader's select; the status of the whole read.
  static KWSqliteStatus readStore(const std::string& path) {
    KWSqliteStatus status;
    KWRef<KWSqliteDbManager> db(KWSqliteDbManager::createAndOpenDbConnection(path, status));
    EXPECT_TRUE(db) << path;
    if (!db) return status;
    db->execSelectQuery<TKVGStore>("select " + VGObject::getQueryCols() + " from stores where _id = 1", status,
                                   nullptr, nullptr);
    return status;
  }

  template <class T>
  static T* rowOf(int categoryId, int id) {
    return dynamic_cast<T*>(VGObject::getProduct(1, categoryId, id));
  }

  testsupport::TempFolder m_tempFolder;
  const std::string m_folder = m_tempFolder.path();
};

}  // namespace farmtest
