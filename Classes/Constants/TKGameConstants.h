// TKGameConstants: the game's tunable values that arrive with the server configuration reply.
// Here so far: the switches the start-up reads (leftover post, session id, store check, partner SDKs)
// and the localised loading tips.
#pragma once

#include <cstdint>

#include "KWObject.h"

class KWArray;
class KWMap;

class TKGameConstants : public KWObject {
 public:
  // The one store, made with the built-in values on first use; never freed.
  static TKGameConstants* sharedGameConstants();
  // Drops the shared instance; the next call makes a fresh one (see TKSingletons).
  static void purgeSharedInstance();

  // Fills the store from the whole configuration reply; a null map changes nothing.
  void populateCustomObj(KWMap* configuration);

  // "is_force_post_enabled" is 1: a leftover local game-state file is posted at start.
  bool getIsForcePostEnabled() const { return m_forcePostEnabled; }
  // "session_id" of "GlobalConfig", 0 when absent.
  int32_t getSessionID() const { return m_sessionId; }
  // "enable_checksum": on unless the server sends 0.
  bool getStoreChecksumEnable() const { return m_storeChecksumEnabled; }
  // "enabled" of the "revMob" and "growMobile" entries of "marketing_sdks".
  bool getIsrevMobEnable() const { return m_revMobEnabled; }
  bool getIsgrowMobileEnable() const { return m_growMobileEnabled; }
  // The tips of "loading_tips_localize" for the current language ("loading" + the loader's
  // language suffix), or null. Lent: the store keeps the array.
  KWArray* getLoadingTips() const;

 private:
  TKGameConstants();
  ~TKGameConstants() override;

  bool m_forcePostEnabled = false;
  int32_t m_sessionId = 0;
  bool m_storeChecksumEnabled = true;
  bool m_revMobEnabled = false;
  bool m_growMobileEnabled = false;
  KWMap* m_loadingTips = nullptr;  // language key to list of tips; retained
};
