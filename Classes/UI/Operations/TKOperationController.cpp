// TKOperationController: the operation items map shared by the per-kind controllers.
#include "TKOperationController.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWBool.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Common/TKUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"

// Builds the map that the kinds hand to the attribute window. The map comes into being with the
// first write of inputs or a timer, so null means that nothing was written or that it was dropped.
// Kinds gather inputs in a map of their own through addInput or offerItems and then store it with
// writeInputs, while writeTimer builds and stores its entry in one step.
TKOperationController::~TKOperationController() { dropOperationItems(); }

TKUIObject* TKOperationController::selectedObject() {
  TKMainController* controller = TKMainController::getMainController();
  return controller ? controller->getSelectedObject() : nullptr;
}

KWMap* TKOperationController::operationItems() {
  if (!m_items) m_items = KWRef<KWMap>::adopt(new KWMap());
  return m_items.get();
}

void TKOperationController::dropOperationItems() {
  m_items.reset();
}

void TKOperationController::writeInputs(KWMap* inputs) { operationItems()->setKeyValue(kInputsKey, inputs); }

KWMap* TKOperationController::writeTimer(const std::string& itemKey, int32_t start, int32_t total,
                                         const std::string& statusKey, int32_t cost, int32_t currency) {
  KWRef<KWMap> timer = KWMakeRef<KWMap>();
  timer->setKeyValue(kTimerIdKey, KWMakeRef<KWString>(itemKey).get());
  timer->setKeyValue(kTimerStartKey, KWMakeRef<KWInt>(start).get());
  timer->setKeyValue(kTimerTotalKey, KWMakeRef<KWInt>(total).get());
  const std::string status = KWLocaleManager::sharedInstance()->getValueForKey(statusKey);
  timer->setKeyValue(kTimerStatusKey, KWMakeRef<KWString>(status).get());
  timer->setKeyValue(kTimerCostKey, KWMakeRef<KWInt>(cost).get());
  timer->setKeyValue(kTimerCurrencyKey, KWMakeRef<KWInt>(currency).get());
  // Storing must come before the return: the local reference ends with the method, and from then
  // on the returned pointer lives through the items map. Callers may still add entries to it.
  operationItems()->setKeyValue(kTimerKey, timer.get());
  return timer.get();
}

void TKOperationController::addInput(KWMap* inputs, const std::string& key, const std::string& image) {
  inputs->setKeyValue(key, KWMakeRef<KWString>(image).get());
}

void TKOperationController::offerItems(const std::vector<std::string>& keys, KWMap* inputs) {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  // Without a user the level is 0, so a row visible from level 1 or higher counts as locked.
  const int32_t level = user ? user->getLevel() : 0;
  const float version = KWUtil::getBundledVersion();
  int locked = 0;
  for (const std::string& key : keys) {
    auto* row = dynamic_cast<VGProduct*>(VGObject::getObjectForKey(key));
    if (!row || !TKUtil::doVersionExistsBetween(version, row->getMinVersion(), row->getMaxVersion())) continue;
    if (row->getVisibleFromLevel() > level) {
      // Skips instead of stopping, since later keys may be unlocked. At level 5, rows visible from
      // 3, 7, 8, 9 and 4 give 3, 7, 8 and 4. Rows outside the app's version were passed over above
      // and use up no locked place.
      if (locked >= kMaxLockedItems) continue;
      ++locked;
    }
    addInput(inputs, key, TKUtil::getThumnailImagePath(key));
  }
}
