// TKOrdersModel: one truck order on the orders board: its client, the goods it asks for, its
// coin and experience reward, its board position and the moment from which it is open.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class KWMap;

class TKOrdersModel : public KWObject {
 public:
  // Board positions an order may stand at.
  static constexpr int32_t kFirstPosition = 1;
  static constexpr int32_t kLastPosition = 9;

  TKOrdersModel();

  // Reads a saved order; false at the first missing or bad field, leaving the model part filled.
  // A position outside 1 to 9 or "order_items" that is no array of valid lines is refused.
  bool populate(KWMap* map);

  // The position in decimal: the order's key on the board and its "template_id".
  std::string getTemplateNumber();
  void setTemplateNumber(const std::string& number) { m_templateNumber = number; }
  std::string getClientId() const { return m_clientId; }
  void setClientId(const std::string& id) { m_clientId = id; }
  std::string getClientMetaId() const { return m_clientMetaId; }
  void setClientMetaId(const std::string& key) { m_clientMetaId = key; }
  int32_t getPublishTime() const { return m_publishTime; }
  void setPublishTime(int32_t time) { m_publishTime = time; }
  int32_t getCoins() const { return m_coins; }
  void setCoins(int32_t coins) { m_coins = coins; }
  int32_t getXPs() const { return m_xps; }
  void setXPs(int32_t xps) { m_xps = xps; }
  void setOrderName(const std::string& name) { m_orderName = name; }
  int32_t getSpeedUpCost() const { return m_speedUpCost; }
  void setSpeedUpCost(int32_t cost) { m_speedUpCost = cost; }
  int32_t getPosition() const { return m_position; }
  void setPosition(int32_t position) { m_position = position; }
  bool getIsNewOrder() const { return m_isNewOrder; }
  void setIsNewOrder(bool isNew) { m_isNewOrder = isNew; }
  // The lines themselves (lent), never null.
  KWArray* getOrderItems() const { return m_orderItems.get(); }
  // Takes the lines; null keeps the current ones.
  void setOrderItems(KWArray* items);

  // The client row's current name, or the stored name without one.
  std::string getOrderName() const;
  // Whether the order still waits for its publish time.
  bool getIsOrderDeleted() const { return getOrderRemainingTime() > 0; }
  // Publish time minus the server time, in seconds.
  int64_t getOrderRemainingTime() const;

  // A new change map (object type 11) and a new analytics map.
  KWMap* getMapR();
  KWMap* getLogMapR() const;

 private:
  const char* read(KWMap* map);
  const char* readItems(KWMap* map);

  std::string m_templateNumber;
  std::string m_clientId;
  std::string m_clientMetaId;
  int32_t m_publishTime = 0;
  int32_t m_coins = 0;
  int32_t m_xps = 0;
  std::string m_orderName;
  int32_t m_speedUpCost = 0;
  KWRef<KWArray> m_orderItems;
  int32_t m_position = 0;
  bool m_isNewOrder = false;
};
