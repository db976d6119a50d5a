// File utilities over the local file system.
#include "platform/engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include "platform/engine/Log.h"

namespace engine {

namespace {
FileUtils* g_fileUtils = nullptr;

bool regularFileExists(const std::string& path) {
  struct stat st;
  // Folders and other special files do not count as existing.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string withSlash(const std::string& dir) {
  // An empty folder stays empty; adding a slash would turn "the name as given" into the file
  // system root.
  if (dir.empty() || dir.back() == '/') return dir;
  return dir + "/";
}
}  // namespace

FileUtils* FileUtils::getInstance() {
  if (!g_fileUtils) g_fileUtils = new FileUtils();
  return g_fileUtils;
}

void FileUtils::destroyInstance() {
  delete g_fileUtils;
  g_fileUtils = nullptr;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  searchPaths_.clear();
  for (const std::string& p : paths) searchPaths_.push_back(withSlash(p));
  // An empty list falls back to the single "" entry a new instance starts with.
  if (searchPaths_.empty()) searchPaths_.push_back("");
  // Cached paths were found under the old list; with the new order the same name may resolve to
  // another file.
  fullPathCache_.clear();
}

void FileUtils::addSearchPath(const std::string& path) {
  searchPaths_.push_back(withSlash(path));
  fullPathCache_.clear();
}

// Only hits are cached. A file that is missing now is looked for again next time and found once it
// exists, while a cached hit is returned without checking the disk.
std::string FileUtils::fullPathForFilename(const std::string& filename) {
  if (filename.empty() || isAbsolutePath(filename)) return filename;
  auto cached = fullPathCache_.find(filename);
  if (cached != fullPathCache_.end()) return cached->second;
  for (const std::string& dir : searchPaths_) {
    std::string candidate = dir + filename;
    if (regularFileExists(candidate)) {
      fullPathCache_[filename] = candidate;
      return candidate;
    }
  }
  return filename;
}

// For "x.png" and "ui/menu/a.plist" this gives "ui/menu/x.png". Without a slash in relativeFile
// the name is returned alone.
std::string FileUtils::fullPathFromRelativeFile(const std::string& filename, const std::string& relativeFile) const {
  size_t slash = relativeFile.rfind('/');
  if (slash == std::string::npos) return filename;
  return relativeFile.substr(0, slash + 1) + filename;
}

bool FileUtils::isFileExist(const std::string& path) { return regularFileExists(fullPathForFilename(path)); }

// The whole file in as few reads as its size allows; false when it cannot be opened or read
// (a folder among them).
bool FileUtils::getContents(const std::string& filename, std::string* out) {
  const std::string path = fullPathForFilename(filename);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // A size that is unknown or told as zero starts with a one-byte buffer, and the loop grows it as
  // data arrives.
  const size_t expected = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  // One byte more than the size told, so the end is seen without another call on most files.
  std::string data(expected + 1, '\0');
  size_t used = 0;
  bool failed = false;
  for (;;) {
    // The buffer must have room before each read: a read of zero bytes returns 0 and would pass
    // for the end of the file.
    if (used == data.size()) data.resize(data.size() * 2);
    const ssize_t n = ::read(fd, &data[used], data.size() - used);
    // A signal interrupted the read before any data came; it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed = n < 0;
      break;
    }
    used += static_cast<size_t>(n);
  }
  ::close(fd);
  // On failure *out is left untouched.
  if (failed) return false;
  data.resize(used);
  *out = std::move(data);
  return true;
}

// An unreadable file and an empty one both give ""; use getContents to tell them apart.
std::string FileUtils::getStringFromFile(const std::string& filename) {
  std::string data;
  getContents(filename, &data);
  return data;
}

unsigned char* FileUtils::getFileData(const std::string& filename, unsigned long* size) {
  std::string data;
  if (size) *size = 0;
  if (!getContents(filename, &data)) {
    log("FileUtils: cannot read %s", filename.c_str());
    return nullptr;
  }
  // One extra zero byte lets text be used as a C string; it is not counted in size. An empty file
  // therefore still gives a buffer, and null means failure.
  unsigned char* buffer = new unsigned char[data.size() + 1];
  std::memcpy(buffer, data.data(), data.size());
  buffer[data.size()] = 0;
  if (size) *size = data.size();
  return buffer;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) {
  // The path is used as given, without the search paths, and existing content is replaced.
  std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
  if (!out) {
    log("FileUtils: cannot write %s", fullPath.c_str());
    return false;
  }
  out << data;
  return static_cast<bool>(out);
}

std::string FileUtils::getWritablePath() const { return writablePath_.empty() ? "./" : writablePath_; }

// The slash is added here so that callers can append a file name directly.
void FileUtils::setWritablePath(const std::string& path) { writablePath_ = withSlash(path); }

}  // namespace engine
