// What the owner of a multi-file download implements: the batch's one report, progress, and the
// acceptance steps for each finished file and for the whole batch.
#pragma once

class KWMultiDownloader;
class KWResponse;

class KWMultiDownloaderDelegate {
 public:
  virtual void responseSucess(KWMultiDownloader* downloader) = 0;
  // count: the downloads that did not succeed, or 7 when all arrived but authResponse refused.
  virtual void responseFailure(KWMultiDownloader* downloader, int count) = 0;
  // After every accepted download.
  virtual void responseProgress(KWMultiDownloader* downloader, int total, int succeeded) = 0;
  // Acceptance of one finished file; the response's data is the file's full path.
  virtual bool authSubDownload(KWMultiDownloader* downloader, KWResponse* response) = 0;
  // The final check of a batch whose downloads all succeeded.
  virtual bool authResponse(KWMultiDownloader* downloader) = 0;

 protected:
  ~KWMultiDownloaderDelegate() = default;
};
