// TKTrainOrdersHelpHandler: one help request of the train (ask, help a neighbour, withdraw one
// or all); it carries the order it is about, so its reply changes that order only.
#pragma once

#include <string>

#include "Classes/Social/TKAskHelpHandler.h"

class TKTrainOrdersHelpHandler : public TKAskHelpHandler {
 public:
  explicit TKTrainOrdersHelpHandler(helpRequestTag kind = kHelpRequestNone) : TKAskHelpHandler(kind) {}

  std::string getAskForHelpFunction() override { return ownPath("/train/request"); }
  std::string getRemoveFromServerFunction() override { return ownPath("/train/cancel"); }
  std::string getHelpRequestFunction() override { return ownPath("/train/help"); }
  std::string getDoHelpRequestFunction() override { return ownPath("/train/help"); }
  std::string getSendGiftRequestFunction() override { return ownPath("/train/send"); }
  // Under the visited neighbour's id while one is visited, else the player's own.
  std::string getCancelAllRequestFunction() override;

  void setOrderId(const std::string& orderId) { m_orderId = orderId; }
  const std::string& getOrderId() const { return m_orderId; }

 private:
  static std::string ownPath(const char* tail);

  std::string m_orderId;
};
