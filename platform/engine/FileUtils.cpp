// File utilities over the local file system.
#include "platform/engine/FileUtils.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"

namespace engine {

namespace {
FileUtils* g_fileUtils = nullptr;

bool regularFileExists(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string withSlash(const std::string& dir) {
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
  if (searchPaths_.empty()) searchPaths_.push_back("");
  fullPathCache_.clear();
}

void FileUtils::addSearchPath(const std::string& path) {
  searchPaths_.push_back(withSlash(path));
  fullPathCache_.clear();
}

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

std::string FileUtils::fullPathFromRelativeFile(const std::string& filename, const std::string& relativeFile) const {
  size_t slash = relativeFile.rfind('/');
  if (slash == std::string::npos) return filename;
  return relativeFile.substr(0, slash + 1) + filename;
}

bool FileUtils::isFileExist(const std::string& path) { return regularFileExists(fullPathForFilename(path)); }

bool FileUtils::getContents(const std::string& filename, std::string* out) {
  std::string path = fullPathForFilename(filename);
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  *out = buffer.str();
  return true;
}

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
  unsigned char* buffer = new unsigned char[data.size() + 1];
  std::memcpy(buffer, data.data(), data.size());
  buffer[data.size()] = 0;
  if (size) *size = data.size();
  return buffer;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) {
  std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
  if (!out) {
    log("FileUtils: cannot write %s", fullPath.c_str());
    return false;
  }
  out << data;
  return static_cast<bool>(out);
}

std::string FileUtils::getWritablePath() const { return writablePath_.empty() ? "./" : writablePath_; }

void FileUtils::setWritablePath(const std::string& path) { writablePath_ = withSlash(path); }

}  // namespace engine
