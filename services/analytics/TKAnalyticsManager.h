// The analytics manager: the start of the analytics SDK sessions and the game's analytics events.
// Events are written to the log until an analytics SDK takes them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "KWObject.h"

class KWMap;

class TKAnalyticsManager : public KWObject {
 public:
  static TKAnalyticsManager* sharedTKAnalyticsManager();
  // Drops the shared instance; the next call makes a fresh one (see TKSingletons).
  static void purgeSharedInstance();

  void startAnalyticsSessions() {}
  void startRevMobSession() {}
  // Each starts only when its switch, set by the game at load, says so: the build integrates the
  // SDK (and, for GrowMobile, the server enables it). An unset switch starts nothing.
  static void setSessionSwitches(std::function<bool()> nGage, std::function<bool()> growMobile);
  void startnGageSession();
  void startgrowMobileSession();
  void setFlurryUserId();

  // One record of a start-up download step: "bar_progress", "status" ("Success" or "Failure") and
  // "time_taken" ((end - start) / 1000, from processor clock values). Nothing for an empty name.
  void logGameDownloadProgress(const std::string& stepName, float progress, int64_t startClock, int64_t endClock,
                               bool success);
  // "GAMEHACK" with "game_hack" set to the value: a data file failed its check.
  void logGameHackEvent(int value);

  // Writes one event with its fields (the map is only read; may be null).
  void logEvent(const std::string& name, KWMap* fields);
  // The event with only the common player fields; nothing for an empty id.
  void logCommonInfoForEventId(const std::string& eventId);

  bool isnGageSessionStarted() const { return m_nGageStarted; }
  bool isGrowMobileSessionStarted() const { return m_growMobileStarted; }

 private:
  TKAnalyticsManager() = default;

  bool m_nGageStarted = false;
  bool m_growMobileStarted = false;
};
