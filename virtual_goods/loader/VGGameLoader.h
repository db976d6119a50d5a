// The start-up loader singleton: walks social login, the server configuration, the store update,
// the store parse, the post of a leftover game-state file and the connect request, and reports
// to one delegate. Also the state every layer beneath it reads (loader state, social user,
// language, liable stores) and the server clock it forwards to.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "services/social/SLCSocialWrapperDelegate.h"
#include "VGConfigHandlerDelegate.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"
#include "VGServerClock.h"
#include "VGStoresHandlerDelegate.h"
#include "virtual_goods/VGUtil.h"

class KWMap;
class KWMapI;
class SLCUser;
class VGConfigHandler;
class VGConfigObject;
class VGConnectObject;
class VGGameLoaderDelegate;
class VGRequestHandler;
class VGStoresHandler;

enum kVGGameLoaderState {
  kVGGameLoaderState_None = 0,
  kVGGameLoaderState_SocialConnect = 1,
  kVGGameLoaderState_GetConfig = 2,
  kVGGameLoaderState_DownloadStores = 3,
  kVGGameLoaderState_ParseStores = 4,
  kVGGameLoaderState_Connect = 5,
  kVGGameLoaderState_Loaded = 6,
};

class VGGameLoader : public KWObject,
                     public VGConfigHandlerDelegate,
                     public VGRequestHandlerDelegate,
                     public VGStoresHandlerDelegate,
                     public SLCSocialWrapperDelegate {
 public:
  // Failure codes of gameLoaderFailed.
  enum FailureCode {
    kFailureRequest = 0,
    kFailureNewerVersion = 1,
    kFailureForcedUpdate = 2,
    kFailureStores = 3,
    kFailureGameState = 4,
    kFailureCloseGame = 5,
    kFailureBuildConfiguration = 6,
    kFailureNoGlobalConfig = 100,
  };
  // Request tags of the loader's own requests.
  static constexpr int kTagConnect = 2;
  static constexpr int kTagLeftoverPost = 4;

  static VGGameLoader* sharedInstance();
  // Drops the shared instance; the next call makes a fresh one (see TKSingletons).
  static void purgeSharedInstance();

  // One-time set-up: the language, the connect and configuration reply classes and the stores the
  // game uses (retained). A second call is ignored with a warning.
  template <class ConnectObject, class ConfigObject>
  void configure(kVGLangugaeCode language, KWMapI* liableStores);
  // Keeps the delegate; false (reported with code 6) when the build configuration is invalid.
  bool loadGameConfiguraion(VGGameLoaderDelegate* delegate);
  // Starts the walk, or resumes it at the state that failed.
  void startLoading(VGGameLoaderDelegate* delegate);
  // The parse again after a language change; reports nothing.
  bool startStoresParsingForLanguage();

  VGConnectObject* getConnectObj() const { return m_connectObject; }
  VGConfigObject* getConfigObj() const;
  bool getIsSocialActivityStarted() const { return m_socialActivity; }
  bool isConfigured() const { return m_configured; }

  void SLSocialWrapperSuccess(SLCUser* user) override;
  void SLSocialWrapperInstalledFriendsSuccess(const std::string&, const std::string&) override {}
  void SLSocialWrapperFailed(const std::string& reason) override;
  void configHandlerSuccess(VGConfigHandler* handler) override;
  void configHandlerFailed(VGConfigHandler* handler, const std::string& message, int code) override;
  void vgRequestSucess(VGRequestHandler* request) override;
  void vgRequestFailed(VGRequestHandler* request, unsigned int status) override;
  void storeHandlerSuccess(VGStoresHandler* handler) override;
  void storeHandlerFailed(VGStoresHandler* handler) override;
  void socialProcessStarted() override { m_socialActivity = true; }
  void socialProcessEnded() override { m_socialActivity = false; }

  kVGGameLoaderState getLoaderState() const { return m_state; }
  void setLoaderState(kVGGameLoaderState state) { m_state = state; }
  // Not owned; null before the social login.
  SLCUser* getSocialUser() const { return m_socialUser; }
  void setSocialUser(SLCUser* user) { m_socialUser = user; }

  // The column suffix of the current language, empty for English.
  std::string getCurrentLanguageCode() const { return m_languageSuffix; }
  kVGLangugaeCode getLangugeCodeNum() const { return m_languageCode; }
  void changeLanguage(kVGLangugaeCode code);

  // Store id to any value: the catalogue stores the game uses. Retained.
  KWMapI* getLiableStores() const { return m_liableStores; }
  void setLiableStores(KWMapI* stores);
  bool isStoreLiable(int32_t storeId) const;

  // The server clock, synchronised by the configuration reply; see VGServerClock.
  int64_t getServerTime();
  // Synchronises the clock with the time of the configuration object the loader holds (set by
  // the configuration reply, or by a later reply through VGConfigObject::setTime) and stores the
  // times. Without a configuration object nothing changes.
  void setServerTimeDiff();
  // The server time minus the device time.
  int32_t calculateTimeDifferenceFromServer(int64_t serverTime) const;
  bool isServerTimeOffsetKnown() const { return m_clock.isOffsetKnown(); }
  int32_t getServerTimeOffset() const { return m_clock.getOffset(); }

  // Plain writes and reads of the user defaults; callers persist the store themselves.
  void setLastGameStatePostTime(int32_t seconds);
  int32_t getLastGameStatePostTime() const;
  void setLastUpdatedTime(int32_t seconds);
  int32_t getLastUpdatedTime() const;
  void setChecksumForLocalFile(const std::string& digest);
  std::string getChecksumForLocalFile() const;
  // The body of a post of the leftover game-state file (its changes and the session id), when
  // the file holds changes and its digest matches; null otherwise. The caller releases it.
  KWMap* leftoverGameStateR() const;

  // Drops the run so that startLoading walks again from state 0; the language, the connect
  // object, the liable stores and the configuration handler stay.
  void resetGameLoader();

 private:
  VGGameLoader() = default;
  ~VGGameLoader() override;

  void setConfiguration(kVGLangugaeCode language, VGConnectObject* connectObject, VGConfigObject* configObject,
                        KWMapI* liableStores);
  void reportProgress(kVGGameLoaderState state);
  void handleFailed(const std::string& message, int code);
  void startSocialLogin();
  void startConfigRequest();
  void startStoreUpdate();
  bool startStoresParsing();
  // Offers every configured store to the delegate in id order; stops at the first refusal, whose
  // id it gives back (0 when every store parsed).
  bool parseStores(int& failedStore);
  void postGameStateFromFile();
  void startConnectRequest();
  void logRequestStep(bool success);
  static void dropRequest(VGRequestHandler*& request);

  int64_t m_connectStartClock = 0;
  bool m_configured = false;
  VGGameLoaderDelegate* m_delegate = nullptr;
  VGConfigHandler* m_configHandler = nullptr;
  VGRequestHandler* m_connectRequest = nullptr;
  VGRequestHandler* m_leftoverPostRequest = nullptr;
  VGStoresHandler* m_storesHandler = nullptr;
  bool m_failed = false;
  bool m_failureReported = false;
  VGConnectObject* m_connectObject = nullptr;
  bool m_socialActivity = false;

  kVGGameLoaderState m_state = kVGGameLoaderState_None;
  std::string m_languageSuffix;
  kVGLangugaeCode m_languageCode = kVGLangugaeCodeEnglish;
  SLCUser* m_socialUser = nullptr;
  KWMapI* m_liableStores = nullptr;
  VGServerClock m_clock;
};

template <class ConnectObject, class ConfigObject>
void VGGameLoader::configure(kVGLangugaeCode language, KWMapI* liableStores) {
  if (m_configured) {
    KWLog::log("\n WARNING: Call Ignored... GameLoad class already configured...");
    return;
  }
  setConfiguration(language, new ConnectObject(), new ConfigObject(), liableStores);
}
