// The marketing SDK calls through the Java side.
#include "TKMarketingAPIManager.h"

#include "KWJniBridge.h"
#include "SLCUser.h"

void TKMarketingAPIManager::measureMATLoginAction(const std::string& action, SLCUser* user) {
  if (!user) return;
  KWJniBridge::callVoid("com/vrl/analytics/MATHelper", "measureMATLoginAction",
                        "(Ljava/lang/String;Ljava/lang/String;)V", action, user->getUserKey());
}
