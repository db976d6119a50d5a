// TKNotificationManager: the list of pending local notifications.
#include "TKNotificationManager.h"

#include <algorithm>

#include "TKGameState.h"
#include "TKNotificationModel.h"

namespace {
// Created on first use and kept until purgeSharedInstance clears it.
TKNotificationManager* sManager = nullptr;
constexpr int32_t kHighestId = 199;
}  // namespace

TKNotificationManager* TKNotificationManager::sharedNotificationManager() {
  if (!sManager) sManager = new TKNotificationManager();
  return sManager;
}

void TKNotificationManager::purgeSharedInstance() {
  // Gives up the reference taken by new; clearing the pointer afterwards makes the next
  // sharedNotificationManager call start a new, empty list.
  if (sManager) sManager->release();
  sManager = nullptr;
}

TKNotificationManager::~TKNotificationManager() {
  for (TKNotificationModel* model : m_notifications) model->release();
}

int32_t TKNotificationManager::generateNotificationId() const {
  // Starts below zero so an empty list is told apart from one whose highest id is 0, which yields
  // 1.
  int32_t highest = -1;
  for (TKNotificationModel* model : m_notifications) highest = std::max(highest, model->getNotificationId());
  // The check is on the highest id held, so 199 still yields 200, but with 200 held the result is
  // 0.
  if (highest < 0 || highest > kHighestId) return 0;
  return highest + 1;
}

void TKNotificationManager::addNotification(TKNotificationModel* model) {
  if (!model) return;
  if (TKGameState::sharedGameState()->getGameMode() == kGameModeVisitingNeighbour) return;
  // The list stores raw pointers, so this retain is paired with the release on deletion or in the
  // destructor.
  model->retain();
  m_notifications.push_back(model);
}

TKNotificationModel* TKNotificationManager::getNotification(int64_t operationId) const {
  // Operation ids are stored as text, so 42 matches "42" but not "042"; the earliest added match
  // wins.
  const std::string key = std::to_string(operationId);
  for (TKNotificationModel* model : m_notifications) {
    if (model->getOperationId() == key) return model;
  }
  return nullptr;
}

void TKNotificationManager::deleteNotificationWithOperationId(const std::string& operationId, int) {
  // Unlike std::remove_if, partitioning keeps the matching pointers intact at the end, so they can
  // be released before erase drops them.
  auto removed = std::stable_partition(m_notifications.begin(), m_notifications.end(),
                                       [&](TKNotificationModel* model) { return model->getOperationId() != operationId; });
  for (auto it = removed; it != m_notifications.end(); ++it) (*it)->release();
  m_notifications.erase(removed, m_notifications.end());
}

std::vector<TKNotificationModel*> TKNotificationManager::getNotificationsForOperationId(
    const std::string& operationId) const {
  std::vector<TKNotificationModel*> found;
  for (TKNotificationModel* model : m_notifications) {
    if (model->getOperationId() == operationId) found.push_back(model);
  }
  return found;
}
