// File access of the engine: search paths that turn a file name into a full path, whole-file
// reads, existence tests and the writable folder.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
 public:
  static FileUtils* getInstance();
  static void destroyInstance();

  // Folders tried in order for a relative name; "" stands for the name as given.
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

  // The first search path under which the file exists; the name itself when none has it.
  std::string fullPathForFilename(const std::string& filename);
  // relativeFile's folder joined with filename.
  std::string fullPathFromRelativeFile(const std::string& filename, const std::string& relativeFile) const;
  bool isFileExist(const std::string& path);
  bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

  // Whole file through the search paths; false when it cannot be read.
  bool getContents(const std::string& filename, std::string* out);
  std::string getStringFromFile(const std::string& filename);
  // A new[] buffer the caller deletes, with its size; none when the file cannot be read.
  unsigned char* getFileData(const std::string& filename, unsigned long* size);
  bool writeStringToFile(const std::string& data, const std::string& fullPath);

  // Ends with "/". Empty until set means the working folder.
  std::string getWritablePath() const;
  void setWritablePath(const std::string& path);

  void purgeCachedEntries() { fullPathCache_.clear(); }

 private:
  std::vector<std::string> searchPaths_{""};
  std::unordered_map<std::string, std::string> fullPathCache_;
  std::string writablePath_;
};

}  // namespace engine
