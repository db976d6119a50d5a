// Reading and writing the game database in tests: a statement that must succeed, and the rows
// of a select as "a|b|c" texts (NULL for a null column).
#pragma once

#include <sqlite3.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Social/TKGameDBManager.h"

namespace postingtests {

using Rows = std::vector<std::string>;

inline void gameDbSql(const std::string& text) {
  TKGameDBManager* db = TKGameDBManager::sharedInstance();
  ASSERT_TRUE(db->insertData(text)) << db->getLastStatus().message;
}

inline Rows gameDbRows(const std::string& select) {
  Rows out;
  sqlite3_stmt* statement = TKGameDBManager::sharedInstance()->fectchData(select);
  while (statement && sqlite3_step(statement) == SQLITE_ROW) {
    std::string row;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      const unsigned char* text = sqlite3_column_text(statement, i);
      row += (i ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
    }
    out.push_back(row);
  }
  sqlite3_finalize(statement);
  return out;
}

}  // namespace postingtests
