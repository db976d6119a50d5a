// The shared set-up and row writing of the catalogue store tests.
#include "StoreReadFixture.h"

namespace farmtest {

std::vector<std::string> columnNames(const std::string& list) {
  std::vector<std::string> names;
  size_t start = 0;
  // The last name ends at the list's size, which sets start one past it and ends the loop. Empty
  // and all-blank entries are dropped: "a, ,b" gives a and b.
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

void StoreReadFixture::SetUp() {
  os::testing::captureLog(false);
  VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeEnglish);
}

void StoreReadFixture::TearDown() {
  VGObject::freeAccessMap();
  // The language belongs to the shared loader and would otherwise carry over into the next test.
  VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeEnglish);
  os::testing::reset();
}

// Id 5 with the cell {"x", "10"} inserts (_id, _name, x) with (5, 'row5', 10). Values are pasted
// as SQL, so text cells must bring their own quotes.
void StoreReadFixture::insertRow(CatalogueBuilder& builder, const std::string& table, int id, const Cells& cells) {
  std::string columns = "_id, _name";
  std::string values = std::to_string(id) + ", 'row" + std::to_string(id) + "'";
  for (const auto& cell : cells) {
    columns += ", " + cell.first;
    values += ", " + cell.second;
  }
  builder.sql("INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ");");
}

}  // namespace farmtest
