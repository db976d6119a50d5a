// Building the store databases from SQL and zipping them.
#include "StoreCatalogue.h"

#include <sqlite3.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "Digest.h"
#include "FileText.h"

namespace devserver {

int32_t StoreCatalogue::versionOf(const std::string& sql) {
  std::string digest = Digest::sha256Hex(sql);
  int32_t version = digest.empty() ? 1 : static_cast<int32_t>(std::stoul(digest.substr(0, 7), nullptr, 16));
  return version == 0 ? 1 : version;
}

bool StoreCatalogue::databaseBytes(const std::string& sql, std::string* bytes, std::string* error) {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
    *error = "cannot open a database in memory";
    sqlite3_close(db);
    return false;
  }
  char* message = nullptr;
  bool ran = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
  if (!ran) *error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  sqlite3_int64 size = 0;
  unsigned char* data = ran ? sqlite3_serialize(db, "main", &size, 0) : nullptr;
  if (ran && !data) *error = "cannot serialise the database";
  if (data) bytes->assign(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
  sqlite3_free(data);
  sqlite3_close(db);
  return data != nullptr;
}

bool StoreCatalogue::zipBytes(const std::string& entryName, const std::string& content,
                              const std::string& scratchPath, std::string* archive, std::string* error) {
  zipFile zip = zipOpen64(scratchPath.c_str(), APPEND_STATUS_CREATE);
  if (!zip) {
    *error = "cannot write " + scratchPath;
    return false;
  }
  zip_fileinfo info{};
  info.tmz_date.tm_year = 2024;  // a fixed date keeps the archive the same for the same store
  info.tmz_date.tm_mday = 1;
  bool written = zipOpenNewFileInZip(zip, entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                     Z_DEFAULT_COMPRESSION) == ZIP_OK &&
                 zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())) == ZIP_OK &&
                 zipCloseFileInZip(zip) == ZIP_OK;
  bool closed = zipClose(zip, nullptr) == ZIP_OK;
  bool read = written && closed && readWholeFile(scratchPath, archive);
  std::error_code ignored;
  std::filesystem::remove(scratchPath, ignored);
  if (!read) *error = "cannot zip " + entryName;
  return read;
}

bool StoreCatalogue::build(const std::string& sqlFolder, const std::string& scratchFolder, std::string* error) {
  stores_.clear();
  const std::regex storeFile("store([0-9]{1,6})\\.sql");
  std::error_code failure;
  std::vector<std::pair<int32_t, std::string>> files;
  for (const auto& entry : std::filesystem::directory_iterator(sqlFolder, failure)) {
    std::smatch match;
    std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && std::regex_match(name, match, storeFile))
      files.emplace_back(std::stoi(match[1].str()), entry.path().string());
  }
  if (failure) {
    *error = "cannot list the catalogue folder " + sqlFolder + ": " + failure.message();
    return false;
  }
  if (files.empty()) {
    *error = "the catalogue folder " + sqlFolder + " holds no store<N>.sql";
    return false;
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    StoreArchive store;
    store.storeId = file.first;
    std::string sql;
    std::string database;
    std::string reason;
    if (!readWholeFile(file.second, &sql)) reason = "cannot read it";
    if (reason.empty() && !databaseBytes(sql, &database, &reason)) reason = "its SQL failed: " + reason;
    std::string scratch = scratchFolder + "/.store" + std::to_string(store.storeId) + "-" +
                          std::to_string(getpid()) + ".zip";
    if (reason.empty() && !zipBytes(std::to_string(store.storeId) + ".sqlite", database, scratch, &store.bytes, &reason))
      reason = "its archive failed: " + reason;
    if (!reason.empty()) {
      *error = file.second + ": " + reason;
      stores_.clear();
      return false;
    }
    store.version = versionOf(sql);
    stores_.push_back(std::move(store));
  }
  return true;
}

const StoreArchive* StoreCatalogue::find(const std::string& fileName) const {
  static const std::regex archiveName("([0-9]{1,6})_([0-9]{1,10})_([0-9]{1,5})\\.zip");
  std::smatch match;
  if (!std::regex_match(fileName, match, archiveName)) return nullptr;
  for (const StoreArchive& store : stores_)
    if (std::to_string(store.storeId) == match[1].str() && std::to_string(store.version) == match[2].str())
      return &store;
  return nullptr;
}

}  // namespace devserver
