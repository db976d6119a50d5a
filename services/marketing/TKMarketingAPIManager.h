// The marketing SDK calls of the game (static); the MAT calls go to "com/vrl/analytics/MATHelper".
#pragma once

#include <string>

class SLCUser;

class TKMarketingAPIManager {
 public:
  // action is "LOGIN" or "REGISTRATION"; the SDK gets the action and the user's key.
  static void measureMATLoginAction(const std::string& action, SLCUser* user);

  TKMarketingAPIManager() = delete;
};
