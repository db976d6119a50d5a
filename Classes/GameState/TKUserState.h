// TKUserState: the player's counters and time stamps that belong to no farm object: rate-us
// counters, train points, the last user message, the largest purchases, the free-ad and
// daily-login times, the social time stamps and the newspaper-ad spawn time. Filled from
// "user_info" on the own farm and sent back whole under "user_info" while marked changed.
// Engine thread only.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class TKUserState : public KWObject {
 public:
  // The rate count of a state that never received "user_info".
  static constexpr int32_t kInitialRateCount = 10000;

  TKUserState();
  ~TKUserState() override;

  // Reads every field that has a server key, each with its default when missing; always true
  // (a null map changes nothing). Leaves the changed mark as it was.
  bool loadFromServerMap(KWMap* userInfo);
  // A new map (the caller releases it) of the fields the server keeps.
  KWMap* getMapR();
  bool isStatsChanged() const { return m_changed; }
  void setStatsFlag(bool changed) { m_changed = changed; }

  // Operations that mark the state changed.
  void setRatedValue(int32_t rated);
  // 0 once the count is at or above the limit (or negative), else one more.
  void incRateCount(int32_t limit);
  void addAndUpdateTrainPoints(int32_t amount);
  void updateUserMessageId(const std::string& messageId);
  void updateUserMessageCount(int32_t count);
  // Keep the amount when it is larger than the largest so far; mark only then.
  void updateMaxPurchasedGems(int32_t amount);
  void updateMaxPurchasedCoins(int32_t amount);
  void setLastFreeAdUseTime(uint32_t time);
  void setDailyLoginUseTime(uint32_t time);
  void setSocialMsgTS(uint64_t timeStamp);
  void setSocialUpdateTS(uint64_t timeStamp);
  void setNewspaperAdLastSpawnTime(int32_t time);
  // Raise the seen time to the newest one reported; mark only when it rises.
  void updateFollowerParsedTime();
  void updateLikeTimeStamp();

  // Operations that store without marking.
  void setTrainPoints(uint32_t points) { m_trainPoints = points; }
  void incRatePopUpCount() { ++m_ratePopUpCount; }
  void setRateCount(int32_t count) { m_rateCount = count; }
  void updateServerVoucher(int32_t vouchers) { m_serverVouchers = vouchers; }
  void setShowLikeSprite(bool show) { m_showLikeSprite = show; }
  void setNewFollowerCount(int32_t count) { m_newFollowerCount = count; }
  // Raises the newest follower time to the time when it is larger.
  void setFollowerMaxTime(int32_t time);
  // The newest like time becomes the time, as an unsigned 32-bit number.
  void updateLatestLikeTimeStamp(uint32_t time) { m_newestLikeTime = time; }

  int32_t getRatedValue() const { return m_rated; }
  int32_t getRateCount() const { return m_rateCount; }
  int32_t getRatePopUpCount() const { return m_ratePopUpCount; }
  int32_t getUserMessageCount() const { return m_userMessageCount; }
  std::string getUserMessageId() const { return m_userMessageId; }
  int32_t getServerVoucher() const { return m_serverVouchers; }
  int32_t getMaxGemsPurchased() const { return m_maxGemsPurchased; }
  int32_t getMaxCoinsPurchased() const { return m_maxCoinsPurchased; }
  int32_t getNewFollowerCount() const { return m_newFollowerCount; }
  int32_t getFollowerParsedTime() const { return m_followerParsedTime; }
  bool getShowLikeSprite() const { return m_showLikeSprite; }
  uint32_t getTrainPoints() const { return m_trainPoints; }
  uint32_t getLastFreeAdUseTime() const { return m_lastFreeAdUseTime; }
  uint32_t getDailyLoginUseTime() const { return m_dailyLoginUseTime; }
  uint64_t getSocialtMsgTS() const { return m_socialMsgsTimeStamp; }
  uint64_t getSocialUpdateTS() const { return m_socialUpdateTimeStamp; }
  // The lower 32 bits of the liked time stamp.
  int32_t getLikedTimeStamp() const { return static_cast<int32_t>(static_cast<uint32_t>(m_likedTimeStamp)); }
  int32_t getNewspaperAdLastSpawnTime() const { return m_newspaperAdLastSpawnTime; }

 private:
  int32_t m_rated = 0;
  int32_t m_rateCount = kInitialRateCount;
  int32_t m_userMessageCount = 0;
  int32_t m_ratePopUpCount = 0;
  std::string m_userMessageId = "0";
  int32_t m_serverVouchers = 0;
  int32_t m_maxGemsPurchased = 0;
  int32_t m_newFollowerCount = 0;
  int32_t m_newestFollowerTime = 0;
  int32_t m_maxCoinsPurchased = 0;
  bool m_changed = false;
  int32_t m_followerParsedTime = 0;
  bool m_showLikeSprite = false;
  uint32_t m_trainPoints = 0;
  uint32_t m_lastFreeAdUseTime = 0;
  uint32_t m_dailyLoginUseTime = 0;
  uint64_t m_socialMsgsTimeStamp = 0;
  int64_t m_likedTimeStamp = 0;
  int64_t m_newestLikeTime = 0;
  uint64_t m_socialUpdateTimeStamp = 0;
  int32_t m_newspaperAdLastSpawnTime = 0;
};
