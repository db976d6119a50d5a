// The game's side of start-up: the loading scene and view, the language, the start-up loader's
// progress and failures with their dialogs, the store parse and the digests of the store files,
// the resource download, and the start of the game on the built farm.
#pragma once

#include <string>

#include "Classes/Social/TKSocialManagerDelegate.h"
#include "KitewingSuite/DialogUI/KWDialogDelegate.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKResourceDownloaderDelegate.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"
#include "services/tessera/TesseraWrapperDelegate.h"
#include "virtual_goods/loader/VGGameLoaderDelegate.h"
#include "virtual_goods/resources/VGResourceDownloaderDelegate.h"

class KWArray;
class KWDialogView;
class KWLoadingView;
class TKResourceDownloader;
class VGResourceDownloader;

class TKGameLoader : public engine::Layer,
                     public VGGameLoaderDelegate,
                     public VGResourceDownloaderDelegate,
                     public KWDialogDelegate,
                     public TesseraWrapperDelegate,
                     public TKResourceDownloaderDelegate,
                     public TKSocialManagerDelegate {
 public:
  // The kind number of the dialog that tells the player a damaged store is fetched again; no
  // failure code is negative.
  static constexpr int kStoreRefreshDialog = -2;

  // Built on first use with the loading scene and view; the start sequence is run by startGame.
  static TKGameLoader* sharedTKGameLoader();
  // The loader, or none; never builds it.
  static TKGameLoader* existingGameLoader();
  // Drops the shared instance; the next call makes a fresh one (see TKSingletons).
  static void purgeSharedInstance();

  // The start: layout loaders, loading view, language and its texts, the build configuration,
  // then the start-up loader for stores 1 to 3. Runs once; later calls do nothing.
  void startGame();

  engine::Scene* getLoadingScene();
  void setWindowSize(const engine::Size& size) { m_windowSize = size; }
  engine::Size getWindowSize() const { return m_windowSize; }
  void displayLoadingView();
  void hideLoadingView();
  KWLoadingView* getLoadingView() const { return m_loadingView.get(); }
  KWDialogView* getErrorDialog() const { return m_errorDialog.get(); }
  // The code names the file "kw_local_" + code, or "kw_local" + code when it begins with "_".
  void loadLocalizationFileForLanguageCode(const std::string& code);
  // The language chosen at the start (a kVGLangugaeCode number).
  int getLanguage() const { return m_language; }

  // ---- start-up loader ----
  void gameLoaderSuccess(VGGameLoader* loader) override;
  void gameLoaderFailed(VGGameLoader* loader, const std::string& message, int code) override;
  void gameLoaderProgress(VGGameLoader* loader, kVGGameLoaderState state) override;
  // Opens the store's database read-only and reads its row of "stores" with the store's row
  // class; false when the file is missing, does not open, or any nested select failed.
  bool startStorePopulateForStore(int storeId) override;

  // ---- catalogue resources ----
  void resourceDownloadComplete(VGResourceDownloader* downloader) override;
  void resourceDownloadFaild(VGResourceDownloader* downloader, int code) override;
  void resourceDownloadSuccessForResource(VGResourceDownloader* downloader, VGObject* object,
                                          VGResourceInfo* resource) override;
  void resourceDownloadProgress(int) override {}
  // ---- message pictures ----
  void resourceDownloadComplete(TKResourceDownloader* downloader) override;
  void resourceDownloadFaild(TKResourceDownloader* downloader, int code) override;

  void clickButtonAtIndex(int index, KWDialogView* dialog) override;

  // The loading progress in percent, as shown on the loading screen.
  float getCurrentProgress() const { return m_currentProgress; }
  kVGGameLoaderState getLoaderState() const { return m_loaderState; }
  int getFailureCode() const { return m_failureCode; }
  // How many failures the loader has reported; a request failure's code is 0.
  int getFailureCount() const { return m_failureCount; }
  std::string getFailureMessage() const { return m_failureMessage; }
  // Whether the catalogue resource batch has reported its end.
  bool areResourcesDone() const { return m_resourceBatchEnded; }
  // Whether a damaged store waits to be fetched again (the player's button restarts the start).
  bool isStoreRefreshPending() const { return m_storeRefreshPending; }

  // The digest of every configured store's database, kept in the engine's settings under
  // "user-preference-item-checkum-" + id.
  void storeChecksum();
  void storeChecksum(const std::string& path, int storeId);
  // Checks every configured store's database against its kept digest. A store without a kept
  // digest gets one. A changed file, when the server's store check is on, is deleted with its
  // version so that it is fetched again, and the player is told before the start runs again.
  void verifyChecksum();
  void verifyChecksum(const std::string& path, int storeId);

  // The catalogue objects of stores 1 to 3 (each store and its items) and their resources, and
  // the pictures of the server's user messages.
  void downloadResources();

  // ---- start of game ----
  void proceedToLoadUI(float dt);
  void loadAnimalsPlist();
  // True when the animal's animated sprite sheets were loaded.
  bool isAnimation(const std::string& itemKey) const;
  // Marks the animal's sheets as loaded (the sheet loading does it for every sheet it found).
  void recordAnimation(const std::string& itemKey);
  void initTesseraProcess(bool restart);
  bool getRestartFlag() const { return m_restartFlag; }
  void loadnGagePopup();
  void onFacebookConnectSuccess() override;
  void onFacebookConnectFailed() override;
  void tesseraWrapperInstalledFriendsSuccess(const std::string&, const std::string&) override {}
  void tesseraProcessStarted() override;
  void tesseraProcessEnded() override;
  void onTesseraProcessEnded(float dt);
  // How often the start of game handed the farm over to be built.
  int getFarmBuildCount() const { return m_farmBuilds; }

 private:
  TKGameLoader();
  ~TKGameLoader() override;

  void addResourcesToDownload(int storeId, KWArray* list);
  void freeResourceDownloader();
  void freeImageDownloader();
  // Once, after delay whole seconds (0: the next frame), whether or not the loader is on stage.
  void scheduleOnceAfter(engine::SEL_SCHEDULE selector, float delay);
  void showProgress(float dt);
  void showResourceProgress(float dt);
  void showFailure(float dt);
  void showStoreRefreshDialog(float dt);
  void showDialog(int kind, const std::string& titleKey, const std::string& message, const char* firstKey,
                  const char* secondKey);
  void resumeStartUpLoader();
  void restartAfterStoreRefresh();
  void startPartnerOrConsume();
  bool offerWallCondition() const;
  bool startUpPopUpsPending() const;
  void maybeShowAdPopUp();

  KWRef<KWMap> m_animationKeys;
  engine::RefPtr<engine::Scene> m_loadingScene;
  engine::RefPtr<KWDialogView> m_errorDialog;
  engine::RefPtr<KWLoadingView> m_loadingView;
  kVGGameLoaderState m_loaderState = kVGGameLoaderState_None;
  KWRef<VGResourceDownloader> m_resourceDownloader;
  KWRef<TKResourceDownloader> m_imageDownloader;
  std::string m_failureMessage;
  int m_failureCode = 0;
  int m_failureCount = 0;
  float m_currentProgress = 0;
  float m_resourcesTotal = 0;
  float m_resourcesDone = 0;
  engine::Size m_windowSize;
  bool m_restartFlag = false;
  bool m_resourceBatchEnded = false;
  bool m_started = false;
  bool m_storeRefreshPending = false;
  int m_language = 0;
  int m_farmBuilds = 0;
};
