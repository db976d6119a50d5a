// The game's side of start-up: answers the start-up loader (progress, failure, success), reads each
// store database into the catalogue on its request, keeps the salted digest of every store file,
// and downloads the catalogue resources once the player's state is loaded.
#pragma once

#include <set>
#include <string>

#include "KWObject.h"
#include "VGGameLoaderDelegate.h"
#include "VGResourceDownloaderDelegate.h"

class KWArray;
class VGResourceDownloader;

class TKGameLoader : public KWObject, public VGGameLoaderDelegate, public VGResourceDownloaderDelegate {
 public:
  static TKGameLoader* sharedTKGameLoader();
  // Drops the shared instance; the next call makes a fresh one (see TKSingletons).
  static void purgeSharedInstance();

  void gameLoaderSuccess(VGGameLoader* loader) override;
  void gameLoaderFailed(VGGameLoader* loader, const std::string& message, int code) override;
  void gameLoaderProgress(VGGameLoader* loader, kVGGameLoaderState state) override;
  // Opens the store's database read-only and reads its row of "stores" with the store's row
  // class; false when the file is missing, does not open, or any nested select failed.
  bool startStorePopulateForStore(int storeId) override;

  void resourceDownloadComplete(VGResourceDownloader* downloader) override;
  void resourceDownloadFaild(VGResourceDownloader* downloader, int code) override;
  void resourceDownloadSuccessForResource(VGResourceDownloader* downloader, VGObject* object,
                                          VGResourceInfo* resource) override;
  void resourceDownloadProgress(int) override {}

  // The loading progress in percent, as shown on the loading screen.
  float getCurrentProgress() const { return m_currentProgress; }
  kVGGameLoaderState getLoaderState() const { return m_loaderState; }
  int getFailureCode() const { return m_failureCode; }
  std::string getFailureMessage() const { return m_failureMessage; }
  // Whether the catalogue resource batch has reported its end.
  bool areResourcesDone() const { return m_resourceBatchEnded; }

  // The digest of every configured store's database, kept in the engine's settings under
  // "user-preference-item-checkum-" + id.
  void storeChecksum();
  void storeChecksum(const std::string& path, int storeId);
  // Checks every configured store's database against its kept digest; a changed file ends the
  // game when the server's store check is on. A store without a kept digest gets one.
  void verifyChecksum();
  void verifyChecksum(const std::string& path, int storeId);

  // Whether frame sheets of the animal with this item key are loaded; the loader records each key
  // whose sheets it loaded.
  bool isAnimation(const std::string& storeKey) const { return m_animationKeys.count(storeKey) != 0; }
  void recordAnimation(const std::string& storeKey) { m_animationKeys.insert(storeKey); }

  // The catalogue objects of stores 1 to 3 (each store and its items) and their resources.
  void downloadResources();

 private:
  TKGameLoader() = default;
  ~TKGameLoader() override;

  void addResourcesToDownload(int storeId, KWArray* list);
  void freeResourceDownloader();

  kVGGameLoaderState m_loaderState = kVGGameLoaderState_None;
  VGResourceDownloader* m_resourceDownloader = nullptr;
  std::string m_failureMessage;
  int m_failureCode = 0;
  float m_currentProgress = 0;
  float m_resourcesTotal = 0;
  float m_resourcesDone = 0;
  bool m_resourceBatchEnded = false;
  std::set<std::string> m_animationKeys;
};
