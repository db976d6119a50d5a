// TKTrainOrderModel: one of the nine orders of a train run: a count of one good with its rewards,
// its state and who filled it; read from the server's order maps and written back as its change
// map, with a short map for analytics.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

enum tk_kTrainOrderState : int {
  kTrainOrderStateOpen = 0,
  kTrainOrderStateHelpRequested = 1,
  kTrainOrderStateFilledOnServer = 2,
  kTrainOrderStateFilledByOwner = 3,
  kTrainOrderStateFilledWithHelp = 4,
  kTrainOrderStateFilledOnServerToo = 5,
  kTrainOrderStateHelpExpired = 6,
};

class TKTrainOrderModel : public KWObject {
 public:
  TKTrainOrderModel() = default;

  // Reads one order map; false at the first missing or negative "state", "count" or reward, or
  // an empty "meta_id" or "cid" (the fields read before it keep their values). A missing or
  // negative "session_num" reads as 0.
  bool populateModel(KWMap* map);
  // A new map (object type 35) of every field under its server key.
  KWMap* getMapR();
  // A new map: "product_num", "product_id", "xp_reward", "coins_reward".
  KWMap* getLogMapR();

  void setMetaId(const std::string& key) { m_metaId = key; }
  const std::string& getMetaId() const { return m_metaId; }
  void setItemCount(int32_t count) { m_count = count; }
  int32_t getItemCount() const { return m_count; }
  void setRewardXps(int32_t xp) { m_rewardXps = xp; }
  int32_t getRewardXps() const { return m_rewardXps; }
  void setRewardCoins(int32_t coins) { m_rewardCoins = coins; }
  int32_t getRewardCoins() const { return m_rewardCoins; }
  void setOrderId(const std::string& id) { m_orderId = id; }
  const std::string& getOrderId() const { return m_orderId; }
  void setUserId(const std::string& id) { m_userId = id; }
  const std::string& getUserId() const { return m_userId; }
  void setHelpingUserId(const std::string& id) { m_helperId = id; }
  const std::string& getHelpingUserId() const { return m_helperId; }
  void setHelpingUserName(const std::string& name) { m_helperName = name; }
  const std::string& getHelpingUserName() const { return m_helperName; }
  void setHelperFbUid(const std::string& id) { m_helperFbId = id; }
  const std::string& gethelperFbUid() const { return m_helperFbId; }
  void setRewardTrainPoints(int32_t points) { m_rewardTrainPoints = points; }
  int32_t getRewardTrainPoints() const { return m_rewardTrainPoints; }
  void setTrainSessionNum(int32_t number) { m_sessionNum = number; }
  int32_t getTrainSessionNum() const { return m_sessionNum; }
  void setOrderState(tk_kTrainOrderState state) { m_state = state; }
  tk_kTrainOrderState getOrderState() const { return m_state; }

 private:
  bool readCounts(KWMap* map);

  std::string m_userId;
  std::string m_metaId;
  int32_t m_count = 0;
  int32_t m_rewardXps = 0;
  std::string m_orderId;
  int32_t m_rewardCoins = 0;
  std::string m_helperFbId;
  int32_t m_sessionNum = 0;
  int32_t m_rewardTrainPoints = 0;
  std::string m_helperId;
  std::string m_helperName;
  tk_kTrainOrderState m_state = kTrainOrderStateOpen;
};
