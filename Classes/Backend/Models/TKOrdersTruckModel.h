// TKOrdersTruckModel: the reward of the last shipped order while it rides on the delivery truck;
// coins and experience 0 mean nothing waits.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class TKOrdersTruckModel : public KWObject {
 public:
  TKOrdersTruckModel() = default;

  // Reads "xp" and "coins" (missing ones read 0, with a log line), then "cid": false when it is
  // empty, the rewards kept.
  bool populate(KWMap* map);
  std::string getClientId() const { return m_clientId; }
  void setClientId(const std::string& id) { m_clientId = id; }
  int32_t getCoins() const { return m_coins; }
  void setCoins(int32_t coins) { m_coins = coins; }
  int32_t getXPs() const { return m_xps; }
  void setXPs(int32_t xps) { m_xps = xps; }
  // A new change map (object type 20): "xp", "coins", "cid".
  KWMap* getMapR() const;

 private:
  std::string m_clientId;
  int32_t m_coins = 0;
  int32_t m_xps = 0;
};
