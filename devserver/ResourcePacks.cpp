// Reading the resources folder, zipping packs and naming them in the catalogue rows.
#include "ResourcePacks.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <regex>

#include "Digest.h"
#include "FileText.h"
#include "PlayerStore.h"
#include "SqlStatement.h"
#include "StoreCatalogue.h"
#include "ZipArchive.h"

namespace devserver {
namespace fs = std::filesystem;

namespace {

// Store and category folders on the way to an item's folder.
const std::regex kOuterPath("[0-9]{1,6}(/[0-9]{1,6})?");
// "1/4/1" matches, "1/4" is passed over as an outer path, and "1/4/x" makes build fail. rowUpdates
// puts these ids straight into table names, so allowing digits only keeps the names plain, and six
// digits always fit the number conversion in fillCatalogue.
const std::regex kItemPath("[0-9]{1,6}/[0-9]{1,6}/[0-9]{1,6}");

// Every file and folder under root, folders before what they hold, in name order.
bool packEntries(const fs::path& root, ZipEntries* entries, std::string* error) {
  std::vector<fs::path> paths;
  std::error_code failure;
  for (fs::recursive_directory_iterator it(root, failure), end; !failure && it != end; it.increment(failure))
    paths.push_back(it->path());
  // The loop also ends on an error, so this test is what tells a full listing from a broken one.
  if (failure) {
    *error = "cannot list " + root.string() + ": " + failure.message();
    return false;
  }
  // Directory iteration has no fixed order, and another entry order would change the archive's
  // bytes and with them the pack's version. Sorting also puts a folder before its contents.
  std::sort(paths.begin(), paths.end());
  for (const fs::path& path : paths) {
    const std::string name = fs::relative(path, root).generic_string();
    if (fs::is_directory(path)) {
      // The closing slash is how a zip marks a folder, which keeps empty folders in the pack.
      entries->emplace_back(name + "/", std::string());
      continue;
    }
    std::string bytes;
    if (!readWholeFile(path.string(), &bytes)) {
      *error = "cannot read " + path.string();
      return false;
    }
    entries->emplace_back(name, std::move(bytes));
  }
  return true;
}

// The row of an item path: store 2 keeps its rows in "items" tables, the others in "prods".
std::vector<std::string> rowUpdates(const std::vector<std::string>& ids) {
  const std::string set = " SET _resource_info = ?1 WHERE _id = ?2";
  const std::string table = "store" + ids[0] + "cat" + ids[1];
  // For "1/4/1" these name store1cat4prods and store1cat4items; fillCatalogue tries both and skips
  // a statement that does not prepare.
  return {"UPDATE " + table + "prods" + set, "UPDATE " + table + "items" + set};
}

// "1/4/12" gives "1", "4" and "12". The piece after the last slash is added outside the loop, so
// the result is never empty.
std::vector<std::string> idsOf(const std::string& objectPath) {
  std::vector<std::string> ids;
  size_t start = 0;
  for (size_t slash; (slash = objectPath.find('/', start)) != std::string::npos; start = slash + 1)
    ids.push_back(objectPath.substr(start, slash - start));
  ids.push_back(objectPath.substr(start));
  return ids;
}

}  // namespace

void ResourcePacks::add(const std::string& objectPath, int16_t index, int32_t extension, std::string bytes) {
  ServedResource resource;
  resource.index = index;
  resource.extension = extension;
  // Digest and version have to be taken before the bytes are moved into served_ below.
  resource.digest = Digest::sha256Hex(bytes);
  resource.version = StoreCatalogue::versionOf(bytes);
  // A picture of version 57 becomes "1_57.png", so new content is served under a new name.
  resource.fileName = std::to_string(index) + "_" + std::to_string(resource.version) +
                      (extension == kZipPack ? ".zip" : ".png");
  // The key needs the file name, so this comes before the resource itself is moved into objects_.
  served_[objectPath + "/" + resource.fileName] = std::move(bytes);
  objects_[objectPath].push_back(std::move(resource));
}

bool ResourcePacks::addObject(const std::string& folder, const std::string& objectPath, const std::string& scratch,
                              std::string* error) {
  const fs::path base = fs::path(folder) / objectPath;
  std::string bytes;
  if (fs::is_regular_file(base / "1.png")) {
    if (!readWholeFile((base / "1.png").string(), &bytes)) {
      *error = "cannot read " + (base / "1.png").string();
      return false;
    }
    add(objectPath, 1, kPicture, std::move(bytes));
  }
  // A ready 2.zip wins over a folder "2" beside it. An item folder with neither a picture nor a
  // pack is accepted and gets no entry in objects_, so it is never matched against a catalogue
  // row.
  if (fs::is_regular_file(base / "2.zip")) {
    if (!readWholeFile((base / "2.zip").string(), &bytes)) {
      *error = "cannot read " + (base / "2.zip").string();
      return false;
    }
    add(objectPath, 2, kZipPack, std::move(bytes));
  } else if (fs::is_directory(base / "2")) {
    ZipEntries entries;
    std::string archive;
    // The process id keeps two servers that share a scratch folder from writing the same file.
    const std::string scratchPath = scratch + "/.pack-" + std::to_string(getpid()) + ".zip";
    if (!packEntries(base / "2", &entries, error) || !ZipArchive::build(entries, scratchPath, &archive, error)) {
      *error = objectPath + ": " + *error;
      return false;
    }
    add(objectPath, 2, kZipPack, std::move(archive));
  }
  return true;
}

bool ResourcePacks::build(const std::string& folder, const std::string& scratchFolder, std::string* error) {
  // Each build starts from nothing; one that fails while reading the items leaves those already
  // added in place.
  objects_.clear();
  served_.clear();
  claimed_.clear();
  if (folder.empty()) return true;
  std::error_code failure;
  std::vector<std::string> candidates;
  for (fs::recursive_directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure)) {
    // Only folders are checked against the path patterns; a loose file beside them is ignored.
    if (!it->is_directory()) continue;
    const std::string path = fs::relative(it->path(), folder).generic_string();
    if (std::regex_match(path, kOuterPath)) continue;
    if (!std::regex_match(path, kItemPath)) {
      *error = "the resources folder holds " + path + ", which is no catalogue item's path";
      return false;
    }
    candidates.push_back(path);
    // Without this the walk would enter "1/4/1/2", which fits neither pattern, and the build would
    // fail on an ordinary pack folder.
    it.disable_recursion_pending();  // the item's own files and pack
  }
  if (failure) {
    *error = "cannot list the resources folder " + folder + ": " + failure.message();
    return false;
  }
  std::sort(candidates.begin(), candidates.end());
  for (const std::string& path : candidates)
    if (!addObject(folder, path, scratchFolder, error)) return false;
  return true;
}

bool ResourcePacks::keepVersionsRising(PlayerStore* store, std::string* error) {
  return store->inTransaction(
      [&](std::string* failure) {
        sqlite3* db = store->handle();
        Statement select(db, "SELECT version, digest FROM resource_versions WHERE resource = ?1");
        Statement save(db, "INSERT OR REPLACE INTO resource_versions (resource, version, digest) VALUES (?1, ?2, ?3)");
        if (prepareFailed(select, db, failure) || prepareFailed(save, db, failure)) return false;
        for (auto& object : objects_) {
          for (ServedResource& resource : object.second) {
            const std::string key = object.first + "/" + std::to_string(resource.index);
            select.reset();
            select.bind(1, key);
            const int code = select.step(failure);
            if (code != SQLITE_ROW && code != SQLITE_DONE) return false;
            if (code == SQLITE_ROW) {
              const int64_t last = select.integer(0);
              int64_t version = resource.version;
              if (select.text(1) == resource.digest) {
                version = last;
              } else if (version <= last) {
                version = last + 1;
              }
              if (version != resource.version && version > 0 && version <= INT32_MAX) {
                const std::string oldName = object.first + "/" + resource.fileName;
                resource.version = static_cast<int32_t>(version);
                resource.fileName = std::to_string(resource.index) + "_" + std::to_string(resource.version) +
                                    (resource.extension == kZipPack ? ".zip" : ".png");
                auto served = served_.find(oldName);
                if (served != served_.end()) {
                  served_[object.first + "/" + resource.fileName] = std::move(served->second);
                  served_.erase(oldName);
                }
              }
            }
            save.reset();
            save.bind(1, key).bind(2, static_cast<int64_t>(resource.version)).bind(3, resource.digest);
            if (!save.run(failure)) return false;
          }
        }
        return true;
      },
      error);
}

// A picture of version 57 and a pack of version 8 give "1,57,0,1,digest|2,8,0,2,digest"; an empty
// list gives an empty text.
std::string ResourcePacks::resourceInfo(const std::vector<ServedResource>& resources) {
  std::string info;
  for (const ServedResource& resource : resources) {
    if (!info.empty()) info += "|";
    info += std::to_string(resource.index) + "," + std::to_string(resource.version) + ",0," +
            std::to_string(resource.extension) + "," + resource.digest;
  }
  return info;
}

bool ResourcePacks::fillCatalogue(sqlite3* db, int32_t storeId, std::string* info, std::string* error) {
  const std::string prefix = std::to_string(storeId);
  for (const auto& object : objects_) {
    const std::vector<std::string> ids = idsOf(object.first);
    // Compares the whole first id, so store 1 does not take the folders of store 12.
    if (ids[0] != prefix) continue;
    const std::string text = resourceInfo(object.second);
    int changed = 0;
    for (const std::string& sql : rowUpdates(ids)) {
      Statement update(db, sql.c_str());
      if (!update.ok()) continue;  // no such table
      update.bind(1, text).bind(2, static_cast<int64_t>(std::stoll(ids.back())));
      if (!update.run(error)) return false;
      // sqlite3_changes speaks of the latest finished write, so it is read right after the run; a
      // skipped statement adds nothing.
      changed += sqlite3_changes(db);
    }
    // The sum over both tables must be exactly 1: it is 0 when no row has the id and 2 when each
    // table has one.
    if (changed != 1) {
      *error = "the resource folder " + object.first + " names no catalogue row";
      return false;
    }
    // Marked only after the row was written, so unclaimedPaths still lists an object whose update
    // failed.
    claimed_.insert(object.first);
    *info += object.first + " " + text + "\n";
  }
  return true;
}

// Catches what fillCatalogue passes over: a folder "9/1/1" with no store 9 causes no error there
// and shows up only here. Before the stores are filled, all objects count as unclaimed.
std::vector<std::string> ResourcePacks::unclaimedPaths() const {
  std::vector<std::string> unclaimed;
  for (const auto& object : objects_)
    if (!claimed_.count(object.first)) unclaimed.push_back(object.first);
  return unclaimed;
}

// The pointer leads into served_, so it holds only until the entry is withdrawn or build runs
// again.
const std::string* ResourcePacks::find(const std::string& relativePath) const {
  auto it = served_.find(relativePath);
  return it == served_.end() ? nullptr : &it->second;
}

// objects_ keeps the old digest and version, so the bytes served no longer match what the
// catalogue announces.
void ResourcePacks::serveInstead(const std::string& relativePath, const std::string& bytes) {
  served_[relativePath] = bytes;
}

// The object stays listed in objects_, while find now gives null for the name.
void ResourcePacks::withdraw(const std::string& relativePath) { served_.erase(relativePath); }

}  // namespace devserver
