// TKNotificationManager: the shared instance, ids and filing of notifications.
#include "TKNotificationManager.h"

#include <algorithm>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "Classes/GameState/TKGameState.h"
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

std::vector<TKNotificationModel*> TKNotificationManager::getNotificationsForOperationId(
    const std::string& operationId) const {
  std::vector<TKNotificationModel*> found;
  for (const auto& entry : *m_notifications) {
    auto* notification = dynamic_cast<TKNotificationModel*>(entry.second);
    if (notification && notification->getId() == operationId) found.push_back(notification);
  }
  return found;
}

TKNotificationModel* TKNotificationManager::getNotification(int64_t operationId) const {
  std::vector<TKNotificationModel*> found = getNotificationsForOperationId(std::to_string(operationId));
  return found.empty() ? nullptr : found.front();
}

void TKNotificationManager::deleteNotificationWithOperationId(const std::string& operationId, int) {
  for (TKNotificationModel* notification : getNotificationsForOperationId(operationId)) {
    for (int i = m_pending->count() - 1; i >= 0; --i) {
      if (m_pending->getValueAtIndex(i) == notification) m_pending->deleteValueAtIndex(i);
    }
    // Last: the map holds the remaining reference.
    m_notifications->deleteValueForKey(notification->getUniqueKey());
  }
}
