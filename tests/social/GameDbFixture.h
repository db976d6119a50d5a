// Fixture of the game database tests: a temporary stores folder, the desktop file helper, and
// direct SQLite access to the file for building old versions and reading what was written.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/UtilTestFixture.h"

class GameDbFixture : public UtilTestFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The file's path as the manager composes it.
  std::string dbPath() const;
  // Runs statements on the file directly (creating it); fails the test when SQLite refuses.
  void exec(const std::string& sql) const;
  int64_t queryInt(const std::string& sql) const;
  std::vector<std::string> queryRows(const std::string& sql) const;
  int userVersion() const { return static_cast<int>(queryInt("PRAGMA user_version")); }
  // Whether the file has a statement still open on it (tests that a call finalised its own).
  static int openStatements(sqlite3* db);
};
