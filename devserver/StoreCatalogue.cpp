// Building the store databases from SQL and zipping them.
#include "StoreCatalogue.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "Digest.h"
#include "FileText.h"
#include "ResourcePacks.h"
#include "ZipArchive.h"

namespace devserver {

// Seven hex digits reach at most 0xfffffff = 268435455, so the number fits a positive int32_t and
// the ten digits that find's pattern accepts; an eighth digit could overflow. An empty digest or a
// result of zero becomes 1.
int32_t StoreCatalogue::versionOf(const std::string& sql) {
  std::string digest = Digest::sha256Hex(sql);
  int32_t version = digest.empty() ? 1 : static_cast<int32_t>(std::stoul(digest.substr(0, 7), nullptr, 16));
  return version == 0 ? 1 : version;
}

bool StoreCatalogue::databaseBytes(const std::string& sql, ResourcePacks* packs, int32_t storeId, std::string* info,
                                   std::string* bytes, std::string* error) {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
    *error = "cannot open a database in memory";
    // SQLite can hand back a handle even when opening fails, so it is closed here too; closing
    // null does nothing.
    sqlite3_close(db);
    return false;
  }
  char* message = nullptr;
  bool ran = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
  if (!ran) *error = message ? message : sqlite3_errmsg(db);
  // The text belongs to SQLite and was copied into error above, so it can go now; freeing null
  // does nothing.
  sqlite3_free(message);
  // Runs after the SQL, so the store's tables exist, and before serialising, so what it writes is
  // in the bytes.
  if (ran && packs && !packs->fillCatalogue(db, storeId, info, error)) ran = false;
  sqlite3_int64 size = 0;
  // With flags 0 SQLite returns a buffer of its own making, which must be copied to bytes and then
  // released with sqlite3_free.
  unsigned char* data = ran ? sqlite3_serialize(db, "main", &size, 0) : nullptr;
  if (ran && !data) *error = "cannot serialise the database";
  if (data) bytes->assign(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
  sqlite3_free(data);
  sqlite3_close(db);
  return data != nullptr;
}

bool StoreCatalogue::build(const std::string& sqlFolder, const std::string& scratchFolder, std::string* error,
                           ResourcePacks* packs) {
  // Every failure below leaves the list empty, never half built. Pointers that find gave out
  // earlier end here.
  stores_.clear();
  // The whole name must match, and six digits at most keep std::stoi in range: "store12.sql" gives
  // 12.
  const std::regex storeFile("store([0-9]{1,6})\\.sql");
  std::error_code failure;
  std::vector<std::pair<int32_t, std::string>> files;
  for (const auto& entry : std::filesystem::directory_iterator(sqlFolder, failure)) {
    std::smatch match;
    std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && std::regex_match(name, match, storeFile))
      files.emplace_back(std::stoi(match[1].str()), entry.path().string());
  }
  // A folder that cannot be opened yields an empty loop, so the error code is what tells it from a
  // folder without stores.
  if (failure) {
    *error = "cannot list the catalogue folder " + sqlFolder + ": " + failure.message();
    return false;
  }
  if (files.empty()) {
    *error = "the catalogue folder " + sqlFolder + " holds no store<N>.sql";
    return false;
  }
  // Directory order is unspecified; sorting pairs compares the numbers first, so store 2 comes
  // before store 10.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    StoreArchive store;
    store.storeId = file.first;
    std::string sql;
    std::string database;
    std::string resourceInfo;
    // Empty means all went well so far: each step below runs only while it is, and the first
    // failure ends the build.
    std::string reason;
    if (!readWholeFile(file.second, &sql)) reason = "cannot read it";
    if (reason.empty() && !databaseBytes(sql, packs, store.storeId, &resourceInfo, &database, &reason))
      reason = "its SQL failed: " + reason;
    // The process id keeps two servers that share the scratch folder from writing the same file.
    std::string scratch = scratchFolder + "/.store" + std::to_string(store.storeId) + "-" +
                          std::to_string(getpid()) + ".zip";
    if (reason.empty() &&
        !ZipArchive::build({{std::to_string(store.storeId) + ".sqlite", database}}, scratch, &store.bytes, &reason))
      reason = "its archive failed: " + reason;
    if (!reason.empty()) {
      *error = file.second + ": " + reason;
      stores_.clear();
      return false;
    }
    // The resources' versions are part of the store, so a changed pack reaches the clients.
    store.version = versionOf(sql + resourceInfo);
    stores_.push_back(std::move(store));
  }
  // Asked only after the loop, since a folder may belong to any of the stores.
  const std::vector<std::string> unclaimed = packs ? packs->unclaimedPaths() : std::vector<std::string>();
  if (!unclaimed.empty()) {
    *error = "the resource folder " + unclaimed.front() + " names no store of the catalogue";
    stores_.clear();
    return false;
  }
  return true;
}

const StoreArchive* StoreCatalogue::find(const std::string& fileName) const {
  // The third number is matched but not compared, so "7_123_1.zip" and "7_123_2.zip" give the same
  // archive. The first two are compared as text, so "07_123_1.zip" finds nothing.
  static const std::regex archiveName("([0-9]{1,6})_([0-9]{1,10})_([0-9]{1,5})\\.zip");
  std::smatch match;
  if (!std::regex_match(fileName, match, archiveName)) return nullptr;
  for (const StoreArchive& store : stores_)
    if (std::to_string(store.storeId) == match[1].str() && std::to_string(store.version) == match[2].str())
      return &store;
  return nullptr;
}

}  // namespace devserver
