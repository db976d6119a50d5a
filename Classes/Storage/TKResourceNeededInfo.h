// TKResourceNeededInfo: one missing good or currency as the shortage popups show it: its texts,
// the missing count, its item key ("2_2_1" coins, "99_99_99" vouchers) and its price.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "platform/engine/Types.h"

class TKResourceNeededInfo : public KWObject {
 public:
  const std::string& getEventId() const { return m_eventId; }
  void setEventId(const std::string& value) { m_eventId = value; }
  const std::string& getTitleText() const { return m_titleText; }
  void setTitleText(const std::string& value) { m_titleText = value; }
  const std::string& getMessageText() const { return m_messageText; }
  void setMessageText(const std::string& value) { m_messageText = value; }
  // For a good the price of one unit in the buy type; for a currency the gem price of the shortage.
  int getCurrency() const { return m_currency; }
  void setCurrency(int value) { m_currency = value; }
  const std::string& getButtonText() const { return m_buttonText; }
  void setButtonText(const std::string& value) { m_buttonText = value; }
  int getRequireItemCount() const { return m_requireItemCount; }
  void setRequireItemCount(int value) { m_requireItemCount = value; }
  const std::string& getRequireItemKey() const { return m_requireItemKey; }
  void setRequireItemKey(const std::string& value) { m_requireItemKey = value; }
  // 1 gems, 2 coins, 3 vouchers, 0 a flat gem price.
  int getBuyType() const { return m_buyType; }
  void setBuyType(int value) { m_buyType = value; }
  const engine::Point& getObjectPosition() const { return m_objectPosition; }
  void setObjectPosition(const engine::Point& value) { m_objectPosition = value; }

 private:
  std::string m_eventId;
  std::string m_titleText;
  std::string m_messageText;
  int m_currency = 0;
  std::string m_buttonText;
  int m_requireItemCount = 0;
  std::string m_requireItemKey;
  int m_buyType = 0;
  engine::Point m_objectPosition;
};
