// What the owner of a catalogue resource batch hears: each resource that is present and current,
// progress, and the end of the batch.
#pragma once

class VGObject;
class VGResourceDownloader;
class VGResourceInfo;

class VGResourceDownloaderDelegate {
 public:
  virtual ~VGResourceDownloaderDelegate() = default;
  // Every resource of the batch is present.
  virtual void resourceDownloadComplete(VGResourceDownloader* downloader) = 0;
  // At least one download failed; the code is the last failed download's status.
  virtual void resourceDownloadFaild(VGResourceDownloader* downloader, int code) = 0;
  virtual void resourceDownloadSuccessForResource(VGResourceDownloader* downloader, VGObject* object,
                                                  VGResourceInfo* resource) = 0;
  // Percent of the batch done.
  virtual void resourceDownloadProgress(int percent) = 0;
};
