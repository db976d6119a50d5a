// TKResourceInfo: the four texts of one file to download.
#include "TKResourceInfo.h"

#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"

namespace {

// Reduces a resource name to its last path part and checks names before use: "a/b.png" is kept as
// "b.png", while "a/" leaves an empty name, which isSafeFileName refuses.
std::string baseName(const std::string& name) {
  const size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

TKResourceInfo::TKResourceInfo(const std::string& directoryToSave, const std::string& resourceName,
                               const std::string& downloadPath, const std::string& subDirectoryPath)
    : m_directoryToSave(directoryToSave),
      m_resourceName(baseName(resourceName)),
      m_downloadPath(downloadPath),
      m_subDirectoryPath(subDirectoryPath) {}

bool TKResourceInfo::isSafeFileName(const std::string& name) {
  if (name.empty() || name == ".") return false;
  // Refuses two dots anywhere, so a harmless "a..png" is turned down too.
  if (name.find("..") != std::string::npos) return false;
  return name.find_first_of("/\\") == std::string::npos;
}

bool TKResourceInfo::isSafeFolder(const std::string& folder) { return !KWFileUtil::hasParentStep(folder); }
