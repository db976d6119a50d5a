// Fetches every resource of a list of catalogue objects that is missing or outdated on the device,
// unpacks zip packs, records the version now present and reports each resource that is ready.
// A file whose digest differs from the one its catalogue row names, a pack that does not unpack
// or holds an entry with an unsafe name is refused with a log line; what a refused or failed
// download left (the file, the pack's folder) is removed, so the next batch fetches it again.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/downloader/KWMultiDownloaderDelegate.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWArray;
class KWMultiDownloader;
class KWRequestDownloader;
class VGObject;
class VGResourceDownloaderDelegate;
class VGResourceInfo;

class VGResourceDownloader : public KWObject, public KWMultiDownloaderDelegate {
 public:
  // The extension code of a zip pack.
  static constexpr int kExtensionZip = 2;

  // Copies the objects of the array (may be null) into its own list.
  VGResourceDownloader(KWArray* objects, VGResourceDownloaderDelegate* delegate);
  VGResourceDownloader(VGObject* object, VGResourceDownloaderDelegate* delegate);
  ~VGResourceDownloader() override;

  void responseSucess(KWMultiDownloader* downloader) override;
  void responseFailure(KWMultiDownloader* downloader, int count) override;
  void responseProgress(KWMultiDownloader* downloader, int total, int done) override;
  bool authSubDownload(KWMultiDownloader* downloader, KWResponse* response) override;
  bool authResponse(KWMultiDownloader*) override { return true; }

  // Prepares and starts the batch; a batch already made is only started again.
  void start();
  void invalidate() { freeDownloader(); }

 private:
  void freeDownloader();
  void logStep(bool success);
  // Why the arrived file cannot be used (empty when it can); a pack is unpacked here.
  std::string refusalOf(KWRequestDownloader* download, VGResourceInfo* resource);
  // Removes what the downloads that were not accepted left behind.
  void removeUnfinished();

  KWArray* m_objects;
  KWMultiDownloader* m_downloader = nullptr;
  VGResourceDownloaderDelegate* m_delegate;
  int64_t m_startClock = 0;
  std::set<std::string> m_unfinished;  // per requested file: its pack folder, or the file itself
};
