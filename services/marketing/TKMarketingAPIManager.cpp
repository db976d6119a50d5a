// The MAT attribution calls through the Java side.
#include "TKMarketingAPIManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/modules/inapp/KWInAppCTransaction.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniBridge.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "services/social/SLCUser.h"

namespace {
// Sends attribution events to a Java helper as plain strings, reading the user key, and for
// purchases the id and receipt, from the objects passed in. A call lacking such an object is
// dropped silently.
const char* const kMATHelper = "com/vrl/analytics/MATHelper";
}  // namespace

void TKMarketingAPIManager::measureMATLoginAction(const std::string& action, SLCUser* user) {
  if (!user) return;
  KWJniBridge::callVoid(kMATHelper, "measureMATLoginAction", "(Ljava/lang/String;Ljava/lang/String;)V", action,
                        user->getUserKey());
}

void TKMarketingAPIManager::measureMATAcheivementAction(const std::string& action, SLCUser* user, int level) {
  if (!user) return;
  KWJniBridge::callVoid(kMATHelper, "measureMATAcheivementAction",
                        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", action,
                        KWUtil::intToString(level), user->getUserKey());
}

void TKMarketingAPIManager::measureMATINAPPAction(const std::string& action, float price,
                                                  KWInAppCTransaction* transaction, SLCUser* user) {
  // Both pointers are dereferenced while the arguments are built, so this check must come first.
  // The five strings must stay in step with the descriptor below.
  if (!user || !transaction) return;
  KWJniBridge::callVoid(kMATHelper, "measureMATINAPPAction",
                        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                        action, KWUtil::floatToString(price), transaction->getTransactionIdentifier(),
                        transaction->getTransactionReceipt(), user->getUserKey());
}
