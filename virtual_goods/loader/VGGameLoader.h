// The start-up loader singleton: the state every layer beneath it reads (loader state, social
// user, language, liable stores) and the server clock with the times kept in the user defaults.
#pragma once

#include <cstdint>
#include <string>

#include "KWObject.h"
#include "VGUtil.h"

class KWMapI;
class SLCUser;

enum kVGGameLoaderState {
  kVGGameLoaderState_None = 0,
  kVGGameLoaderState_SocialConnect = 1,
  kVGGameLoaderState_GetConfig = 2,
  kVGGameLoaderState_DownloadStores = 3,
  kVGGameLoaderState_ParseStores = 4,
  kVGGameLoaderState_Connect = 5,
  kVGGameLoaderState_Loaded = 6,
};

class VGGameLoader : public KWObject {
 public:
  static VGGameLoader* sharedInstance();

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

  // Device time plus the offset learned from the server, in seconds. Before the first
  // synchronisation (or after a reset) the last stored offset stands in, with a warning.
  int64_t getServerTime();
  // Synchronises the offset with the server time of a configuration reply and stores the times.
  void setServerTimeDiff(int64_t serverTime);
  // The server time minus the device time.
  int32_t calculateTimeDifferenceFromServer(int64_t serverTime) const;
  bool isServerTimeOffsetKnown() const { return m_offsetKnown; }
  int32_t getServerTimeOffset() const { return m_serverTimeOffset; }

  // Plain writes and reads of the user defaults; callers persist the store themselves.
  void setLastGameStatePostTime(int32_t seconds);
  int32_t getLastGameStatePostTime() const;
  void setLastUpdatedTime(int32_t seconds);
  int32_t getLastUpdatedTime() const;
  void setChecksumForLocalFile(const std::string& digest);
  std::string getChecksumForLocalFile() const;

  // Drops the run: state 0, no social user, no offset.
  void resetGameLoader();

 private:
  VGGameLoader() = default;
  ~VGGameLoader() override;

  kVGGameLoaderState m_state = kVGGameLoaderState_None;
  std::string m_languageSuffix;
  kVGLangugaeCode m_languageCode = kVGLangugaeCodeEnglish;
  SLCUser* m_socialUser = nullptr;
  KWMapI* m_liableStores = nullptr;
  bool m_offsetKnown = false;
  int32_t m_serverTimeOffset = 0;  // seconds, server minus device
  bool m_warnedUnknownOffset = false;
};
