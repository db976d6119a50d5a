// TKNotificationManager: the shared instance, ids and filing of notifications.
#include "TKNotificationManager.h"

#include <algorithm>

#include "KWSharedSlot.h"
#include "TKGameState.h"
#include "TKNotificationModel.h"

namespace {

KWSharedSlot<TKNotificationManager> sShared;
constexpr int32_t kHighestFarmNotificationId = 199;

}  // namespace

TKNotificationManager* TKNotificationManager::sharedNotificationManager() {
  return sShared.get([] { return new TKNotificationManager(); });
}

void TKNotificationManager::purgeSharedInstance() { sShared.purge(); }

TKNotificationManager::TKNotificationManager()
    : m_notifications(KWRef<KWMap>::adopt(new KWMap())), m_pending(KWRef<KWArray>::adopt(new KWArray())) {}

int32_t TKNotificationManager::generateNotificationId() const {
  int32_t highest = -1;
  for (const auto& entry : *m_notifications) {
    auto* notification = dynamic_cast<TKNotificationModel*>(entry.second);
    if (notification) highest = std::max(highest, notification->getNotificationId());
  }
  if (highest < 0 || highest + 1 > kHighestFarmNotificationId) return 0;
  return highest + 1;
}

void TKNotificationManager::addNotification(TKNotificationModel* notification) {
  if (!notification) return;
  TKGameState* state = TKGameState::sharedGameState();
  if (state && state->getGameMode() == kGameModeVisitingNeighbour) return;
  m_notifications->setKeyValue(notification->getUniqueKey(), notification);
  m_pending->addValue(notification);
}
