// TKNpcVisitorModel: one visitor on the farm or on its way there (object type 28, saved in the
// game state's "npc_visitors"): its kind, spot, arrival second and its offer for one stored good.
#pragma once

#include <cstdint>
#include <string>

#include "TKWalkModel.h"

// Whether a visitor's offer can be filled: none (no valid type saved), success (asks no more
// than the player holds), failed (asks more).
enum tk_kNPCVisitorsOrderType {
  kNPCVisitorsOrderNone = 0,
  kNPCVisitorsOrderSuccess = 1,
  kNPCVisitorsOrderFailed = 2,
};

class TKNpcVisitorModel : public TKWalkModel {
 public:
  TKNpcVisitorModel() { setObjectType(kObjectTypeNpc); }

  // The base fields, then "item_meta_id" (""), "coins" (-1), "quantity" (-1), "arrival_time"
  // (-1) and "status" (-1 or missing: none); always true.
  bool populate(KWMap* map) override;
  // The base change map with the five fields above; the caller releases it.
  KWMap* getMapR() override;
  tk_kObjectType getObjectType() override { return kObjectTypeNpc; }

  const std::string& getItemId() const { return m_itemId; }
  void setItemId(const std::string& itemId) { m_itemId = itemId; }
  int getQuantity() const { return m_quantity; }
  void setQuantity(int quantity) { m_quantity = quantity; }
  int getcoinRewarded() const { return m_coins; }
  void setcoinRewarded(int coins) { m_coins = coins; }
  int32_t getArrivalTime() const { return m_arrivalTime; }
  void setArrivalTime(int32_t arrival) { m_arrivalTime = arrival; }
  tk_kNPCVisitorsOrderType getOrderStatus() const { return m_orderType; }
  void setOrderStatus(tk_kNPCVisitorsOrderType type) { m_orderType = type; }

 private:
  int m_quantity = -1;
  std::string m_itemId;
  int m_coins = -1;
  tk_kNPCVisitorsOrderType m_orderType = kNPCVisitorsOrderNone;
  int32_t m_arrivalTime = 0;
};
