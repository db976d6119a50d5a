// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#pragma once

#include <string>

namespace testsupport {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }  // ends with "/"
  // The whole text of a file in the folder; empty when there is none.
  std::string readFile(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace testsupport
