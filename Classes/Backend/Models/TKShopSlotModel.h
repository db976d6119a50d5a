// TKShopSlotModel: one sale slot of a roadside stall.
// Not built yet: what is on sale, its price, status, buyer and maps; only the client id is here.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class TKShopSlotModel : public KWObject {
 public:
  TKShopSlotModel() = default;
  explicit TKShopSlotModel(std::string clientId) : m_clientId(std::move(clientId)) {}

  std::string getClientId() const { return m_clientId; }
  void setClientId(const std::string& clientId) { m_clientId = clientId; }

 private:
  std::string m_clientId;
};
