// Brings the local store databases up to date: downloads, as zip archives, every store whose
// version changed or whose database is missing, unpacks them into the stores folder and records
// the version now on the device.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/downloader/KWMultiDownloaderDelegate.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMultiDownloader;
class VGStoresHandlerDelegate;

class VGStoresHandler : public KWObject, public KWMultiDownloaderDelegate {
 public:
  static constexpr int kErrorNoStores = 1;

  explicit VGStoresHandler(VGStoresHandlerDelegate* delegate);
  ~VGStoresHandler() override;

  void responseSucess(KWMultiDownloader* downloader) override;
  void responseFailure(KWMultiDownloader* downloader, int count) override;
  void responseProgress(KWMultiDownloader*, int, int) override {}
  bool authSubDownload(KWMultiDownloader* downloader, KWResponse* response) override;
  bool authResponse(KWMultiDownloader*) override { return true; }
  // Starts the update; nothing while a batch is running.
  virtual void start();
  // Cancels the batch and forgets the delegate.
  virtual void invalidate();

  // 1 when the configuration lists no store, else 0.
  int getErrorCode() const { return m_errorCode; }
  // The user-default key of the store's version on the device: "store_user_def_prefix" + id.
  static std::string getDefaultKeyForStoreId(const std::string& storeId);

 private:
  void freeDownloader();
  void logStep(bool success);

  VGStoresHandlerDelegate* m_delegate;
  KWMultiDownloader* m_downloader = nullptr;
  int64_t m_startClock = 0;
  int m_errorCode = 0;
};
