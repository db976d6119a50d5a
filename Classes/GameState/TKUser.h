// TKUser: the player's user record: identity, language, the coin, gem and voucher balances,
// experience and level, tutorial progress, the counter that numbers new farm objects and the
// purchase statistics. Filled from the server's "user" object, sent back whole under "user" while
// it is marked changed, and the player fields of every analytics event. Engine thread only.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

// How an amount changes a balance; any other value leaves the balance as it is.
enum kGArithmaticOperationType {
  kGArithmaticOperationTypeAdd = 1,
  kGArithmaticOperationTypeSubtract = 2,
};

class TKUser : public KWObject {
 public:
  // The object counter a load without "obj_max_id" leaves.
  static constexpr int32_t kDefaultObjectMaxId = 1000;

  TKUser();
  ~TKUser() override;

  // Reads the server's "user" object key by key; a key that fails stops the read with false,
  // leaving what was read so far. Missing values are filled from the device, the social user or
  // the server clock and mark the record changed. On the own farm the record's language and the
  // game's are reconciled last; a failed language switch fails the load.
  bool loadFromServerMap(KWMap* user);
  // A new map (the caller releases it) of every field the server keeps, after stamping the last
  // updated time with the server time.
  KWMap* getMapR();
  // A new map (the caller releases it): the player fields of an analytics event.
  KWMap* getLogMapR();
  // The balances and counters as one compact JSON object.
  std::string getAsJSON();

  bool getIsUserChanged() const { return m_changed; }
  void setIsUserChanged(bool changed) { m_changed = changed; }

  // Balances: each marks the record changed, whatever the operation. The first three also count
  // one currency change in the log count. Subtraction is not bounded.
  void updateCoins(kGArithmaticOperationType operation, int32_t amount);
  void updateBucks(kGArithmaticOperationType operation, int32_t amount);
  void updateVouchers(kGArithmaticOperationType operation, int32_t amount);
  void updatePurchasedCoins(kGArithmaticOperationType operation, int32_t amount);
  void updatePurchasedBucks(kGArithmaticOperationType operation, int32_t amount);

  // Setters that mark the record changed.
  void setExperience(uint64_t experience);
  void setLevel(int32_t level);
  void updateVoucherTimeStamp(int32_t time);
  void updateToolGenerationCount(int32_t count);
  void updateTutorialStep(int32_t step);
  void updateTutorialCounter(int32_t subStep);
  void updateTutorialFlag(int32_t flags);
  void updateTutorialFlag2(int32_t flags);
  void setObjectMaxId(int32_t objectMaxId);
  void setUserName(const std::string& name);
  void setFarmName(const std::string& name);
  void setFacebookName(const std::string& name);
  void setLanguageCode(const std::string& language);
  void setIsFacebookConnected(bool connected);
  void setPlatform(int32_t platform);
  void setLastUpdatedTime(int32_t time);
  // Marks only when the id differs from the one held.
  void setFaceBookId(const std::string& facebookId);

  // Setters that store without marking.
  void setCoins(int32_t coins) { m_coins = coins; }
  void setBucks(int32_t bucks) { m_bucks = bucks; }
  void setEmailId(const std::string& email) { m_email = email; }
  void setDeviceToken(const std::string& token) { m_deviceToken = token; }
  void setCreatedTime(int32_t time) { m_createdTime = time; }
  void updateSessionNumber() { ++m_sessionNumber; }

  std::string getUserId() const { return m_userId; }
  std::string getEmailId() const { return m_email; }
  std::string getUserName() const { return m_userName; }
  std::string getFarmName() const { return m_farmName; }
  std::string getFacebookId() const { return m_facebookId; }
  std::string getFacebookName() const { return m_facebookName; }
  std::string getDeviceToken() const { return m_deviceToken; }
  std::string getLanguageCode() const { return m_language; }
  std::string getUserInviteCode() const { return m_inviteCode; }
  int32_t getCoins() const { return m_coins; }
  int32_t getBucks() const { return m_bucks; }
  uint64_t getExperience() const { return m_experience; }
  int32_t getLevel() const { return m_level; }
  int32_t getLogCount() const { return m_logCount; }
  int32_t getSessionNumber() const { return m_sessionNumber; }
  int32_t getVoucherTimeStamp() const { return m_vouchersTimeStamp; }
  int32_t getTutorialStep() const { return m_tutorialStep; }
  int32_t getTutorialCounter() const { return m_tutorialSubStep; }
  int32_t getTutorialFlag() const { return m_tutorialFlags; }
  int32_t getTutorialFlag2() const { return m_tutorialFlags2; }
  int32_t getToolGenerationCount() const { return m_toolGenerationCount; }
  int32_t getObjectMaxId() const { return m_objectMaxId; }
  int32_t getPlatfrom() const { return m_platform; }
  int32_t getLastUpdatedTime() const { return m_lastUpdatedTime; }
  int32_t getCreatedTime() const { return m_createdTime; }
  bool getIsFacebookConnected() const { return m_facebookConnected; }
  int32_t offerBucks() const { return m_offerBucks; }
  int32_t offerCoins() const { return m_offerCoins; }
  int32_t purchasedBucks() const { return m_purchasedBucks; }
  int32_t purchasedCoins() const { return m_purchasedCoins; }
  int32_t deductedBucks() const { return m_deductedBucks; }
  int32_t deductedCoins() const { return m_deductedCoins; }
  // The voucher balance; 0 while the stored balance is negative.
  int32_t getVouchers() const { return m_vouchers < 0 ? 0 : m_vouchers; }
  // Purchased gems or purchased coins above 0.
  bool getIsPayingUser() const { return m_purchasedBucks > 0 || m_purchasedCoins > 0; }

 private:
  // The steps of the load; each returns false when the load must stop.
  bool loadIdentity(KWMap* user, bool ownFarm);
  bool loadBalances(KWMap* user);
  bool loadProgress(KWMap* user);
  void loadDevice(KWMap* user);
  bool reconcileLanguage();

  std::string m_userId;
  std::string m_email;
  std::string m_userName;
  std::string m_farmName;
  std::string m_facebookId;
  std::string m_deviceToken;
  std::string m_language;
  std::string m_facebookName;
  std::string m_inviteCode;
  int32_t m_vouchers = 0;
  int32_t m_vouchersTimeStamp = 0;
  // 64 bits, so that every whole value the server sends is kept exactly.
  uint64_t m_experience = 0;
  int32_t m_coins = 0;
  int32_t m_bucks = 0;
  int32_t m_lastUpdatedTime = 0;
  int32_t m_createdTime = 0;
  int32_t m_sessionNumber = 0;
  int32_t m_logCount = 0;
  int32_t m_level = 0;
  int32_t m_platform = 0;
  int32_t m_offerBucks = 0;
  int32_t m_offerCoins = 0;
  int32_t m_objectMaxId = 0;
  int32_t m_tutorialStep = 0;
  int32_t m_tutorialFlags = 0;
  int32_t m_tutorialFlags2 = 0;
  int32_t m_deductedCoins = 0;
  int32_t m_deductedBucks = 0;
  int32_t m_purchasedBucks = 0;
  int32_t m_purchasedCoins = 0;
  bool m_changed = false;
  int32_t m_tutorialSubStep = 0;
  int32_t m_toolGenerationCount = 0;
  bool m_facebookConnected = false;
};
