// Zip extraction over minizip: an entry whose name or folder would leave the destination is
// skipped and logged; every other entry is written to a temporary file beside its target,
// verified against the archive's size and CRC, then renamed into place.
#include "KWZipUtil.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"

namespace {

constexpr size_t kCopyBufferSize = 4096;

// Folder and file checks on the native file system: extraction runs here, not through the Java side.
bool pathExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool isDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates the folder and every missing parent; true when the folder exists afterwards.
bool createDirectoryStructure(const std::string& path) {
  if (path.empty()) return false;
  std::string partial;
  partial.reserve(path.size());
  for (size_t i = 0; i < path.size(); ++i) {
    partial.push_back(path[i]);
    bool atEnd = i + 1 == path.size();
    if (path[i] != '/' && !atEnd) continue;
    if (partial == "/") continue;
    if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return isDirectory(path);
}

std::string realPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return std::string();
  return resolved;
}

// True when the existing folder resolves (symbolic links followed) to root or below it.
bool staysUnder(const std::string& folder, const std::string& realRoot) {
  std::string real = realPath(folder);
  if (real.empty()) return false;
  if (real == realRoot) return true;
  std::string prefix = realRoot == "/" ? realRoot : realRoot + "/";
  return real.compare(0, prefix.size(), prefix) == 0;
}

// Owns an open entry of the archive and closes it on every path; close() reports the CRC check.
class CurrentEntry {
 public:
  explicit CurrentEntry(unzFile zip) : zip_(zip), open_(unzOpenCurrentFile(zip) == UNZ_OK) {}
  ~CurrentEntry() {
    if (open_) unzCloseCurrentFile(zip_);
  }
  bool isOpen() const { return open_; }
  bool close() {
    open_ = false;
    return unzCloseCurrentFile(zip_) == UNZ_OK;
  }

 private:
  unzFile zip_;
  bool open_;
};

bool readEntryName(unzFile zip, unz_file_info* info, std::string* name) {
  if (unzGetCurrentFileInfo(zip, info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
  std::vector<char> buffer(info->size_filename + 1, '\0');
  if (unzGetCurrentFileInfo(zip, info, buffer.data(), buffer.size(), nullptr, 0, nullptr, 0) !=
      UNZ_OK) {
    return false;
  }
  name->assign(buffer.data(), info->size_filename);
  return true;
}

// What became of one entry.
enum class EntryResult { kDone, kSkipped, kFailed };

// Makes the folders of a relative path below root one at a time. Each part that already exists
// must be a folder that resolves (links followed) inside the destination before the next part is
// made, so a link inside the destination can never get a folder made outside it.
EntryResult makeFoldersUnder(const std::string& root, const std::string& realRoot, const std::string& relative) {
  std::string path = root;
  size_t start = 0;
  while (start < relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    if (end > start) {
      path.append(relative, start, end - start);
      path.push_back('/');
      if (!pathExists(path) && ::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return EntryResult::kFailed;
      if (!staysUnder(path, realRoot)) return EntryResult::kSkipped;
      if (!isDirectory(path)) return EntryResult::kFailed;
    }
    start = end + 1;
  }
  return EntryResult::kDone;
}

// Copies the open entry into a temporary file in the target's folder and renames it over the
// target once the size and CRC match the archive's record; the temporary file never stays.
bool writeEntryData(unzFile zip, CurrentEntry* entry, const unz_file_info& info,
                    const std::string& target) {
  std::string temp = target + ".XXXXXX";
  std::vector<char> tempName(temp.begin(), temp.end());
  tempName.push_back('\0');
  int fd = ::mkstemp(tempName.data());
  if (fd < 0) return false;
  std::string tempPath(tempName.data());
  ::fchmod(fd, 0644);
  FILE* out = ::fdopen(fd, "wb");
  if (out == nullptr) {
    ::close(fd);
    ::unlink(tempPath.c_str());
    return false;
  }

  bool ok = true;
  unsigned long long written = 0;
  uLong crc = crc32(0L, Z_NULL, 0);
  char buffer[kCopyBufferSize];
  for (;;) {
    int n = unzReadCurrentFile(zip, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 || std::fwrite(buffer, 1, static_cast<size_t>(n), out) != static_cast<size_t>(n)) {
      ok = false;
      break;
    }
    written += static_cast<unsigned long long>(n);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer), static_cast<uInt>(n));
  }
  if (std::fclose(out) != 0) ok = false;
  // minizip checks the CRC only once the whole entry was read, so a short entry is caught here.
  if (ok && !entry->close()) ok = false;
  if (ok && (written != info.uncompressed_size || crc != info.crc)) ok = false;
  if (ok && ::rename(tempPath.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) ::unlink(tempPath.c_str());
  return ok;
}

// Names are logged with their unprintable bytes replaced.
std::string printableName(const std::string& name) {
  std::string out = name;
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return out;
}

EntryResult extractCurrentEntry(unzFile zip, const std::string& destination, const std::string& realRoot) {
  CurrentEntry entry(zip);
  if (!entry.isOpen()) return EntryResult::kFailed;
  unz_file_info info;
  std::string name;
  if (!readEntryName(zip, &info, &name)) return EntryResult::kFailed;
  if (!KWZipUtil::isSafeEntryName(name)) {
    KWLog::log("\n LOG: KWZipUtil: entry skipped, its name leaves the destination: %s", printableName(name).c_str());
    return EntryResult::kSkipped;
  }
  name = KWZipUtil::normalisedEntryName(name);

  const bool folderEntry = name.back() == '/';
  const std::string folder = folderEntry ? name : name.substr(0, name.rfind('/') + 1);
  EntryResult folders = makeFoldersUnder(destination, realRoot, folder);
  if (folders == EntryResult::kSkipped) {
    KWLog::log("\n LOG: KWZipUtil: entry skipped, its folder lies outside the destination: %s",
               printableName(name).c_str());
  }
  if (folders != EntryResult::kDone || folderEntry) return folders;
  return writeEntryData(zip, &entry, info, destination + name) ? EntryResult::kDone : EntryResult::kFailed;
}

}  // namespace

std::string KWZipUtil::normalisedEntryName(const std::string& name) {
  std::string out = name;
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

bool KWZipUtil::isSafeEntryName(const std::string& rawName) {
  const std::string name = normalisedEntryName(rawName);
  if (name.empty() || name[0] == '/') return false;
  // A name with an embedded NUL would be cut short by every file call.
  if (name.find('\0') != std::string::npos) return false;
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
    return false;
  }
  return !KWFileUtil::hasParentStep(name);
}

bool KWZipUtil::findUnsafeEntry(const std::string& archivePath, std::string* name) {
  unzFile zip = unzOpen(archivePath.c_str());
  if (zip == nullptr) return false;
  bool found = false;
  for (int at = unzGoToFirstFile(zip); at == UNZ_OK && !found; at = unzGoToNextFile(zip)) {
    unz_file_info info;
    std::string entry;
    if (!readEntryName(zip, &info, &entry)) break;
    if (!isSafeEntryName(entry)) {
      *name = printableName(entry);
      found = true;
    }
  }
  unzClose(zip);
  return found;
}

bool KWZipUtil::unzipFileAtPath(const std::string& archivePath, const std::string& destination,
                                bool /*overwrite*/) {
  if (archivePath.empty() || destination.empty()) return false;
  if (!pathExists(archivePath)) return false;
  if (!createDirectoryStructure(destination)) return false;
  std::string realRoot = realPath(destination);
  if (realRoot.empty()) return false;
  std::string root = destination.back() == '/' ? destination : destination + "/";

  unzFile zip = unzOpen(archivePath.c_str());
  if (zip == nullptr) return false;
  bool ok = unzGoToFirstFile(zip) == UNZ_OK;
  while (ok) {
    ok = extractCurrentEntry(zip, root, realRoot) != EntryResult::kFailed;
    if (!ok) break;
    int next = unzGoToNextFile(zip);
    if (next == UNZ_END_OF_LIST_OF_FILE) break;
    if (next != UNZ_OK) ok = false;
  }
  unzClose(zip);
  return ok;
}
