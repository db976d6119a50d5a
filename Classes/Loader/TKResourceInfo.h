// TKResourceInfo: one file to download: the local folder it is written to, its file name, the
// address it is fetched from and its folder relative to the resources folder.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class TKResourceInfo : public KWObject {
 public:
  TKResourceInfo() = default;
  // The name is kept as its base name (the part after the last "/" or "\"), so a name taken
  // from server data cannot reach outside the folder it is saved to.
  TKResourceInfo(const std::string& directoryToSave, const std::string& resourceName, const std::string& downloadPath,
                 const std::string& subDirectoryPath);

  std::string getDirectoryToSave() const { return m_directoryToSave; }
  std::string getResourceName() const { return m_resourceName; }
  std::string getDownloadPath() const { return m_downloadPath; }
  std::string getSubDirectoryPath() const { return m_subDirectoryPath; }

  // False for a name that could leave the folder it is saved to: empty, "." or with "..", "/"
  // or "\".
  static bool isSafeFileName(const std::string& name);
  // False for a folder with a ".." part (between "/" or "\"), which could climb out of the
  // folder it is under.
  static bool isSafeFolder(const std::string& folder);

 private:
  std::string m_directoryToSave;
  std::string m_resourceName;
  std::string m_downloadPath;
  std::string m_subDirectoryPath;
};
