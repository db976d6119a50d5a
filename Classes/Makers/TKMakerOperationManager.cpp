// TKMakerOperationManager: the server read, queueing with its ready notification, and removal.
#include "TKMakerOperationManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Backend/Models/TKMaker.h"
#include "TKMakerOperationModel.h"
#include "Classes/Notifications/TKNotificationManager.h"
#include "Classes/Notifications/TKNotificationModel.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/Goods/TKVGStorageOperationProduct.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/os/os.h"

namespace {

int32_t processingTimeOf(const std::string& metaId) {
  auto* row = dynamic_cast<TKVGStorageOperationProduct*>(VGObject::getObjectForKey(metaId));
  // A missing row, or one that is not a storage operation product, counts as taking no time.
  return row ? row->getProcessingTime() : 0;
}

// The result points into the array handed back through makers, so the caller must keep that
// reference for as long as it uses the maker. Null means there is no farm, no array or no maker
// with this client id.
TKMaker* makerOnCurrentFarm(const std::string& makerId, KWRef<KWArray>& makers) {
  TKGameState* state = TKGameState::sharedGameState();
  TKFarmManager* farms = state ? state->getFarmManager() : nullptr;
  TKFarm* farm = farms ? farms->getCurrentFarm() : nullptr;
  if (!farm) return nullptr;
  makers = KWRef<KWArray>::adopt(farm->getMakersR());
  if (!makers) return nullptr;
  for (KWObject* entry : *makers) {
    auto* maker = dynamic_cast<TKMaker*>(entry);
    if (maker && maker->getClientId() == makerId) return maker;
  }
  return nullptr;
}

}  // namespace

// The map holds one array per maker id. Index 0 is the product being made, and the rest wait in
// the order they were added.
TKMakerOperationManager::TKMakerOperationManager() : m_operations(KWRef<KWMap>::adopt(new KWMap())) {}

// Entries join their queues in the order readSortedRecords delivers them, which becomes the
// production order.
bool TKMakerOperationManager::loadArrayFromServer(KWArray* entries) {
  return TKMakerOperationModel::readSortedRecords(
      entries, "TKMakerOperationManager", "queued product", [this](TKMakerOperationModel* model) {
        if (!VGObject::getObjectForKey(model->getMetaId())) {
          KWLog::log("\n LOG: TKMakerOperationManager:: no catalogue row for queued product %s, skipped",
                     model->getMetaId().c_str());
          return;
        }
        // These records come from the server, so false keeps them from being sent back as changes
        // or scheduling notifications.
        addSlotOperation(model, false);
      });
}

void TKMakerOperationManager::addSlotOperation(TKMakerOperationModel* model, bool isNew) {
  if (!model) return;
  const std::string makerId = model->getMakerId();
  KWArray* queue = getMakerOperations(makerId);
  if (!queue) {
    KWRef<KWArray> created = KWMakeRef<KWArray>();
    m_operations->setKeyValue(makerId, created.get());
    // The raw pointer is used after created has gone out of scope, which relies on the map holding
    // its own reference to the array.
    queue = created.get();
  }
  queue->addValue(model);
  if (!isNew) return;
  // Has to follow addValue: the waiting time is summed over the queue, and the new product's own
  // time must be part of it.
  scheduleReadyNotification(model, queue);
  TKDeltaManager::sharedDeltaManager()->addObject(model, kObjectTypeMakerOperation);
}

// Time until the last product in the queue is ready. If the head has 200 left and two more need
// 120 and 60, the result is 380. An empty queue gives 0.
int32_t TKMakerOperationManager::waitingTimeOfQueue(const std::string& makerId, KWArray* queue) const {
  int32_t waiting = 0;
  for (int i = 0; i < queue->count(); ++i) {
    auto* entry = dynamic_cast<TKMakerOperationModel*>(queue->getValueAtIndex(i));
    if (!entry) continue;
    const int32_t processing = processingTimeOf(entry->getMetaId());
    // Products behind the head have not started, so they count in full; the head counts with what
    // is left from the maker's start time.
    if (i > 0) {
      waiting += processing;
      continue;
    }
    // Declared beside maker because it keeps the array, and so the maker, alive during the
    // calculation. If no maker is found the head adds nothing.
    KWRef<KWArray> makers;
    TKMaker* maker = makerOnCurrentFarm(makerId, makers);
    // An overdue head lowers the wait: the later products start at once.
    if (maker) waiting += TKUtil::getRemainingTime(maker->getStartTime(), processing);
  }
  return waiting;
}

void TKMakerOperationManager::scheduleReadyNotification(TKMakerOperationModel* model, KWArray* queue) const {
  const std::string makerId = model->getMakerId();
  VGObject* row = VGObject::getObjectForKey(model->getMetaId());
  const std::string name = row ? row->getName() : std::string();
  const std::string message =
      name + " " + KWLocaleManager::sharedInstance()->getValueForKey("NOTIFICATION_IS_READY_TEXT");
  TKNotificationManager* notifications = TKNotificationManager::sharedNotificationManager();
  // The key joins maker id and operation id with a bar, so products queued on the same maker keep
  // separate notifications.
  KWRef<TKNotificationModel> notification = KWRef<TKNotificationModel>::adopt(new TKNotificationModel(
      makerId + "|" + model->getClientId(), message, waitingTimeOfQueue(makerId, queue),
      static_cast<int32_t>(os::nowSeconds()), processingTimeOf(model->getMetaId()),
      notifications->generateNotificationId(), kObjectTypeMaker));
  notifications->addNotification(notification.get());
}

// Removes the head of the queue, which makes the next product the head. An emptied array stays in
// the map.
void TKMakerOperationManager::deleteOperation(const std::string& makerId) {
  KWArray* queue = getMakerOperations(makerId);
  if (!queue || queue->count() == 0) return;
  // Comes before the deletion, because the queue may hold the last reference to the operation.
  TKDeltaManager::sharedDeltaManager()->removeObject(queue->getValueAtIndex(0), kObjectTypeMakerOperation);
  queue->deleteValueAtIndex(0);
}

// Drops the maker's whole queue at once; unlike deleteOperation, it does not touch the delta
// manager.
void TKMakerOperationManager::deleteMakerOperations(const std::string& makerId) {
  m_operations->deleteValueForKey(makerId);
}

// Null until the maker's first product is queued, but an empty array after the last one is
// removed, so callers have to allow for both.
KWArray* TKMakerOperationManager::getMakerOperations(const std::string& makerId) const {
  return asKWArray(m_operations->getValueForKey(makerId));
}
