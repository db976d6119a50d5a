// Fetches every resource of a list of catalogue objects that is missing or outdated on the device,
// unpacks zip packs, records the version now present and reports each resource that is ready.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/downloader/KWMultiDownloaderDelegate.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWArray;
class KWMultiDownloader;
class VGObject;
class VGResourceDownloaderDelegate;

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

  KWArray* m_objects;
  KWMultiDownloader* m_downloader = nullptr;
  VGResourceDownloaderDelegate* m_delegate;
  int64_t m_startClock = 0;
};
