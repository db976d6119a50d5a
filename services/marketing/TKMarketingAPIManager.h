// The marketing SDK calls of the game (static). The MAT attribution calls go to
// "com/vrl/analytics/MATHelper"; the Tapjoy, Chartboost, GrowMobile and Fiksu calls here do
// nothing on this platform.
#pragma once

#include <string>

class KWInAppCTransaction;
class SLCUser;

class TKMarketingAPIManager {
 public:
  static void initiateTapjoy() {}
  static void tapJoyActionCompleteForKey(const std::string&) {}
  static void initiateChartBoost() {}
  static void initiateGrow() {}
  static void setFiksuClientId(const std::string&) {}
  static void trackFiksuPurchaseEvent(const std::string&, double, const std::string&) {}
  static void trackFiksuCustomEvent() {}
  static void trackFiksuEvent(const std::string&) {}
  static void initializeMAT() {}
  static void measureMATSession() {}
  static void setExistingMATUser() {}
  static void setMATUserId(const std::string&) {}

  // action is "LOGIN" or "REGISTRATION"; the SDK gets the action and the user's key.
  static void measureMATLoginAction(const std::string& action, SLCUser* user);
  // An achievement ("REACHED_LEVEL_12", "TUTORIAL_START"): the action, the level as decimal text,
  // the user's key.
  static void measureMATAcheivementAction(const std::string& action, SLCUser* user, int level);
  // A purchase ("INAPPCOINS", "INAPPGEMS"): the action, the price as text, the transaction's id
  // and receipt, the user's key.
  static void measureMATINAPPAction(const std::string& action, float price, KWInAppCTransaction* transaction,
                                    SLCUser* user);

  TKMarketingAPIManager() = delete;
};
