// The parsed reply of "server/config": app versions and verdicts, the server clock, the base
// location of the catalogue files and the version of every catalogue store the game uses.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class VGConfigObject : public KWObject {
 public:
  VGConfigObject() = default;
  ~VGConfigObject() override;

  // Fills the fields from the reply's response map; a null map changes nothing.
  virtual void populate(KWMap* reply);
  // The game's hook for the "CustomConfig" section; gets the whole reply map.
  virtual void populateCustomObj(KWMap* reply) { (void)reply; }

  int32_t getTime() const { return m_time; }
  void setTime(int32_t seconds) { m_time = seconds; }
  // A reply's server time in whole seconds: a value beyond 32 bits is held at the nearest end
  // instead of overflowing the conversion, and one that is not a number reads 0.
  static int32_t secondsOf(double time);
  // Store id text to {"version", "file"}; only the stores the game uses. Lent, may be null.
  KWMap* getStores() const { return m_stores; }
  bool isForceUpdate() const { return m_forceUpdate; }
  float getAppVersion() const { return m_appVersion; }
  bool isLoaded() const { return m_loaded; }
  std::string getItunesUrl() const { return m_gameUrl; }
  std::string getVersionUpdateText() const { return m_versionUpdateText; }
  bool shouldCloseGame() const { return m_closeGame; }
  std::string getGameCloseText() const { return m_gameCloseText; }
  std::string getStoragePath() const { return m_storagePath; }
  float getLastForceUpdateVersion() const { return m_lastForceUpdateVersion; }

  std::string getResourcesUrl() const { return m_storagePath + "assets/virtual_goods/"; }
  std::string getStoresUrl() const { return m_storagePath + "stores/"; }

  // "version" of the store's entry; 0 when there is none.
  int getVersionForStoreId(const std::string& storeId) const;
  int getVersionForStoreId(int storeId) const;
  // "file" of the store's entry; empty when there is none.
  std::string getFileNameForStoreId(const std::string& storeId) const;
  std::string getFileNameForStoreId(int storeId) const;

  // Clears every value but the last force update version.
  void freeMe();

 private:
  KWMap* storeEntry(const std::string& storeId) const;
  void setStores(KWMap* stores);

  int32_t m_time = 0;
  float m_appVersion = 0;
  bool m_forceUpdate = false;
  std::string m_gameUrl;
  std::string m_versionUpdateText;
  KWMap* m_stores = nullptr;
  bool m_loaded = false;
  bool m_closeGame = false;
  std::string m_gameCloseText;
  std::string m_storagePath;
  float m_lastForceUpdateVersion = -1.0f;
};
