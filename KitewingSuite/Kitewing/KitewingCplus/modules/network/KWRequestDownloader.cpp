// Creation of download requests.
#include "KWRequestDownloader.h"

// Builds download requests as GETs with an empty body, through a factory that returns null rather
// than an incomplete request.
KWRequestDownloader::KWRequestDownloader(int tag, const std::string& url, KWMap* params,
                                         const std::string& directoryPath,
                                         const std::string& fileName)
    : KWRequest(kKWRequestTypeDownload, kKWRequestMethodGet, tag, url, params, std::string()),
      m_directoryPath(directoryPath),
      m_fileName(fileName) {}

bool KWRequestDownloader::validate(const std::string& directoryPath, const std::string& fileName) {
  return !directoryPath.empty() && !fileName.empty();
}

KWRequestDownloader* KWRequestDownloader::getNewInstance(const std::string& url, int tag,
                                                         KWMap* params,
                                                         const std::string& directoryPath,
                                                         const std::string& fileName) {
  // The two-argument validate() checks the path parts, the inherited one the URL. This happens
  // only at creation; the setters store later values unchecked, and getFullPath() joins whatever
  // is current when it is called.
  if (!KWRequest::validate(url) || !validate(directoryPath, fileName)) return nullptr;
  return new KWRequestDownloader(tag, url, params, directoryPath, fileName);
}
