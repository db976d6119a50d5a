// TKCustomerOrderModel: what a roadside customer wants and pays: the client, the item and its
// quantity, the avatar that shows the customer, a message and the coin and experience reward.
// Read from and written as a server map.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

// The avatar's kind: it names the layout file "customer<kind>.ccbi" and sets the walking speed.
enum tk_kCustomerAvatarType : int32_t {
  kCustomerAvatarType0 = 0,
  kCustomerAvatarType1 = 1,
  kCustomerAvatarType2 = 2,
  kCustomerAvatarType3 = 3,
};

class TKCustomerOrderModel : public KWObject {
 public:
  // Avatar 0, nothing wanted, no reward.
  TKCustomerOrderModel() = default;
  TKCustomerOrderModel(const std::string& clientId, const std::string& itemKey, const std::string& message,
                       tk_kCustomerAvatarType avatarType, int32_t quantity, int32_t rewardCoins, int32_t rewardXps);

  // Reads "cid", then "item_meta_id": false (leaving the rest unread) when either is missing or
  // empty. Then "avatarType", "customerMessage", "coins", "xp" and "quantity"; missing numbers
  // read 0 and a missing message reads empty.
  bool populate(KWMap* map);
  // A new map (the caller releases it): "xp", "coins", "quantity", "avatarType", "cid",
  // "item_meta_id", "customerMessage".
  KWMap* getMapR() const;

  std::string getClientId() const { return m_clientId; }
  std::string getItemId() const { return m_itemKey; }
  tk_kCustomerAvatarType getAvatarType() const { return m_avatarType; }
  std::string getCustomerMessage() const { return m_message; }
  int32_t getRewardCoins() const { return m_rewardCoins; }
  int32_t geRewardXps() const { return m_rewardXps; }
  int32_t getQuatity() const { return m_quantity; }

 private:
  std::string m_clientId;
  std::string m_itemKey;
  tk_kCustomerAvatarType m_avatarType = kCustomerAvatarType0;
  std::string m_message;
  int32_t m_rewardCoins = 0;
  int32_t m_rewardXps = 0;
  int32_t m_quantity = 0;
};
