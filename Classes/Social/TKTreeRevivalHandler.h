// TKTreeRevivalHandler: the help request of a withered tree's revival; its paths start with
// "user/" and the player's own id, also while a neighbour is visited.
#pragma once

#include <string>

#include "TKAskHelpHandler.h"

class TKTreeRevivalHandler : public TKAskHelpHandler {
 public:
  explicit TKTreeRevivalHandler(helpRequestTag kind = kHelpRequestNone) : TKAskHelpHandler(kind) {}

  std::string getAskForHelpFunction() override { return userPath("/revive/request"); }
  std::string getRemoveFromServerFunction() override { return userPath("/revive/cancel"); }
  std::string getHelpRequestFunction() override { return userPath("/revive/help"); }
  std::string getDoHelpRequestFunction() override { return userPath("/revive/help"); }
  std::string getSendGiftRequestFunction() override { return userPath("/voucher/send"); }
  std::string getCancelAllRequestFunction() override { return userPath("/revive/cancel"); }

 private:
  static std::string userPath(const char* tail);
};
