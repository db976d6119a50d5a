// TKSocialManagerTwo: the shared instance and the social-update request.
#include "TKSocialManagerTwo.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "TKGameDBManager.h"

namespace {
KWSharedSlot<TKSocialManagerTwo> sShared;
}  // namespace

TKSocialManagerTwo* TKSocialManagerTwo::getSharedInstance() {
  return sShared.get([] { return new TKSocialManagerTwo(); });
}

TKSocialManagerTwo* TKSocialManagerTwo::existingInstance() { return sShared.existing(); }

void TKSocialManagerTwo::purgeSharedInstance() { sShared.purge(); }

void TKSocialManagerTwo::requestServerForSocialUpdate() {
  ++m_socialUpdateRequests;
  KWLog::log("\n LOG: TKSocialManagerTwo::requestServerForSocialUpdate");
}

bool TKSocialManagerTwo::deleteAllSocialUsers() {
  return TKGameDBManager::sharedInstance()->deletetData("DELETE FROM social_linked_users WHERE relation > -1");
}
