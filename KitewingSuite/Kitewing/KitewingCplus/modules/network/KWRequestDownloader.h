// A request whose reply the Java side writes to a file: the directory path followed directly by
// the file name (directory paths end with "/").
#pragma once

#include <string>

#include "KWRequest.h"

class KWRequestDownloader : public KWRequest {
 public:
  // A GET with the parameter map (retained, may be null); null when the URL, the directory path
  // or the file name is empty.
  static KWRequestDownloader* getNewInstance(const std::string& url, int tag, KWMap* params,
                                             const std::string& directoryPath,
                                             const std::string& fileName);
  // True when both are non-empty.
  static bool validate(const std::string& directoryPath, const std::string& fileName);
  using KWRequest::validate;

  void setDirectoryPath(const std::string& path) { m_directoryPath = path; }
  const std::string& getDirectoryPath() const { return m_directoryPath; }
  void setFileName(const std::string& name) { m_fileName = name; }
  const std::string& getFileName() const { return m_fileName; }
  // The directory path followed by the file name, with no separator added.
  std::string getFullPath() const { return m_directoryPath + m_fileName; }

 private:
  KWRequestDownloader(int tag, const std::string& url, KWMap* params,
                      const std::string& directoryPath, const std::string& fileName);

  std::string m_directoryPath;
  std::string m_fileName;
};
