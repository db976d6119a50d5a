// TKResourceDownloaderDelegate: the end of a TKResourceDownloader batch.
#pragma once

class TKResourceDownloader;

class TKResourceDownloaderDelegate {
 public:
  virtual ~TKResourceDownloaderDelegate() = default;
  virtual void resourceDownloadComplete(TKResourceDownloader* downloader) = 0;
  virtual void resourceDownloadFaild(TKResourceDownloader* downloader, int code) = 0;
};
