// Zip extraction over minizip: each entry is checked for a safe name, written to a temporary
// file beside its target, verified against the archive's size and CRC, then renamed into place.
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
  // A name with an embedded NUL would be cut short by every file call.
  return name->find('\0') == std::string::npos;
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

bool extractCurrentEntry(unzFile zip, const std::string& destination, const std::string& realRoot) {
  CurrentEntry entry(zip);
  if (!entry.isOpen()) return false;
  unz_file_info info;
  std::string name;
  if (!readEntryName(zip, &info, &name)) return false;
  if (!KWZipUtil::isSafeEntryName(name)) return false;

  std::string target = destination + name;
  if (name.back() == '/') {
    return createDirectoryStructure(target) && staysUnder(target, realRoot);
  }
  std::string folder = target.substr(0, target.rfind('/') + 1);
  if (!createDirectoryStructure(folder) || !staysUnder(folder, realRoot)) return false;
  return writeEntryData(zip, &entry, info, target);
}

}  // namespace

bool KWZipUtil::isSafeEntryName(const std::string& name) {
  if (name.empty() || name[0] == '/') return false;
  if (name.find('\\') != std::string::npos) return false;
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
    return false;
  }
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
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
    ok = extractCurrentEntry(zip, root, realRoot);
    if (!ok) break;
    int next = unzGoToNextFile(zip);
    if (next == UNZ_END_OF_LIST_OF_FILE) break;
    if (next != UNZ_OK) ok = false;
  }
  unzClose(zip);
  return ok;
}
