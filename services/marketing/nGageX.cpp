// The nGage calls through the Java side and the reward report.
#include "nGageX.h"

#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniBridge.h"
#include "nGageXDelegate.h"

// Forwards session, action and reward calls to a Java helper and hands incoming rewards to a
// delegate. Starting the session sets this target, so rewards can be delivered only after that,
// and only while a delegate is set.
nGageX* nGageWrapperDelegate_ = nullptr;

namespace {
const char* const kNGageHelper = "com/vrl/analytics/nGageHelper";
}  // namespace

nGageX* nGageX::sharedInstance() {
  static nGageX* instance = new nGageX();
  return instance;
}

void nGageX::startnGageSession(const std::string& appKey) {
  nGageWrapperDelegate_ = this;
  KWJniBridge::callVoid(kNGageHelper, "startSession", "(Ljava/lang/String;)V", appKey);
}

void nGageX::shownGageAnaliticsPopup() { KWJniBridge::callVoid(kNGageHelper, "shownGageAnalyticsDialog", "()V"); }

void nGageX::completeAction(const std::string& action) {
  KWJniBridge::callVoid(kNGageHelper, "completeAction", "(Ljava/lang/String;)V", action);
}

void nGageX::completeActionValue(const std::string& action, const std::string& value) {
  KWJniBridge::callVoid(kNGageHelper, "completeActionValue", "(Ljava/lang/String;Ljava/lang/String;)V", action,
                        value);
}

// The last argument is the fallback, so a result of 0 may mean either no saved reward or a failed
// call.
int32_t nGageX::getSavedReward() { return KWJniBridge::callInt(kNGageHelper, "getnGageSavedReward", "()I", 0); }

void nGageX::getPendingReward() { KWJniBridge::callVoid(kNGageHelper, "getPendingRewards", "()V"); }

void nGageX::removePendingReward() { KWJniBridge::callVoid(kNGageHelper, "removePendingReward", "()V"); }

void nGageX::onReceiveReward(int32_t amount) {
  // The delegate is kept after a report, so later rewards reach it too until it is replaced or set
  // to null.
  if (m_delegate) m_delegate->onReceivenGageReward(amount);
}
