// TKAnalyticsHooks: what the analytics manager asks of the layers above it: the build's and the
// server's SDK switches, the player's fields, the farm's figures, the currency log queue and the
// game's reactions to an nGage reward. The game fills them in when the library loads; an empty
// hook gives the answer noted beside it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class KWArray;
class KWMap;
class TKEventLogManager;

struct TKAnalyticsHooks {
  // Build configuration switches and texts (none: off, empty).
  std::function<bool()> tesseraIntegrated;
  std::function<bool()> apsalarIntegrated;
  std::function<bool()> nGageIntegrated;
  std::function<bool()> growMobileIntegrated;
  std::function<bool()> chartBoostIntegrated;
  std::function<bool()> amazonBuild;
  std::function<std::string()> nGageAppKey;
  std::function<std::string()> growMobileAppKey;
  std::function<std::string()> growMobileAppSecret;
  std::function<std::string()> gameName;

  // The server's switches among the game constants (none: off).
  std::function<bool()> apsalarEnabled;
  std::function<bool()> nGageEnabled;
  std::function<bool()> growMobileEnabled;
  std::function<bool()> chartBoostEnabled;
  std::function<bool()> currencyAnalyticsEnabled;

  // A new map of the player's common fields, which the caller releases (none: a new empty map).
  std::function<KWMap*()> commonFieldsR;
  // The player's figures (none: 0 or empty).
  std::function<std::string()> userId;
  std::function<int32_t()> vouchers;
  std::function<int32_t()> logCount;
  std::function<int32_t()> trainPoints;
  std::function<int32_t()> friendsCount;
  std::function<int32_t()> followersCount;
  // Whether the player is visiting a neighbour's farm (none: no).
  std::function<bool()> visitingNeighbour;
  // The capacity of the storage building of that type shown on the map (1 barn, 2 silo), or of
  // the player's own farm; 0 when there is none (none: 0).
  std::function<int32_t(int32_t storageType, bool ownFarm)> storageCapacity;
  // The number of plow patches on the current farm (none: 0).
  std::function<int32_t()> plowPatchCount;
  // A new list, which the caller releases, of the farm's records of that kind: "trees", "makers",
  // "animals", "silo_inventory", "barn_inventory", "orders", "train_orders" (none, or null: empty).
  std::function<KWArray*(const std::string& kind)> farmListR;

  // The currency log queue: a new one the caller owns, a record handed to it, and its release
  // (none: records are dropped).
  std::function<TKEventLogManager*()> newCurrencyLog;
  std::function<void(TKEventLogManager* queue, KWMap* record)> queueCurrencyRecord;
  std::function<void(TKEventLogManager* queue)> releaseCurrencyLog;

  // nGage rewards: credit the granted gems through the purchase overlay; credit the pending
  // reward as a currency change and refresh the HUD; show an alert (none: nothing).
  std::function<void(int32_t gems)> awardFreeGems;
  std::function<void(int32_t gems)> creditPendingReward;
  std::function<void(const std::string& message)> showAlert;

  static TKAnalyticsHooks& shared();
  // The names of the hooks left empty ("TKAnalyticsHooks::name").
  std::vector<std::string> unsetHooks() const;

  // The hook's answer, or its neutral one when empty.
  static bool enabled(const std::function<bool()>& hook) { return hook && hook(); }
  static int32_t number(const std::function<int32_t()>& hook) { return hook ? hook() : 0; }
  static std::string text(const std::function<std::string()>& hook) { return hook ? hook() : std::string(); }
};
