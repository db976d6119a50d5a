// TKTrainOrdersHelpManager: the train's help records.
#include "TKTrainOrdersHelpManager.h"

#include "Classes/Backend/Models/TKTrainOrderModel.h"
#include "Classes/GameState/TKGameState.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "TKTrainOrdersHelpModel.h"
#include "TKTrainOrdersManager.h"

void TKTrainOrdersHelpManager::populateModelsFromTrainOrders(KWMap* ordersByProductKey) {
  if (!ordersByProductKey) return;
  for (const auto& product : *ordersByProductKey) {
    KWArray* orders = asKWArray(product.second);
    for (int i = 0; orders && i < orders->count(); ++i) {
      auto* order = dynamic_cast<TKTrainOrderModel*>(orders->getValueAtIndex(i));
      if (!order || order->getOrderState() != kTrainOrderStateHelpRequested) continue;
      KWRef<TKTrainOrdersHelpModel> record = KWMakeRef<TKTrainOrdersHelpModel>();
      record->setClientID(order->getOrderId());
      record->setHelpStatus(kHelpTypeAsked);
      addObject(record.get());
    }
  }
}

bool TKTrainOrdersHelpManager::loadFromServer(KWArray* maps) {
  for (int i = 0; maps && i < maps->count(); ++i) {
    KWRef<TKTrainOrdersHelpModel> record = KWMakeRef<TKTrainOrdersHelpModel>();
    if (record->populate(asKWMap(maps->getValueAtIndex(i)))) addObject(record.get());
  }
  return true;
}

TKTrainOrdersHelpModel* TKTrainOrdersHelpManager::getTrainHelpModelByOrderId(const std::string& orderId) const {
  KWArray* records = getHelpItems();
  for (int i = 0; records && i < records->count(); ++i) {
    auto* record = dynamic_cast<TKTrainOrdersHelpModel*>(records->getValueAtIndex(i));
    if (record && record->getClientID() == orderId) return record;
  }
  return nullptr;
}

TKTrainOrdersHelpModel* TKTrainOrdersHelpManager::getTrainHelpModelByOrderModel(TKTrainOrderModel* order) const {
  return order ? getTrainHelpModelByOrderId(order->getOrderId()) : nullptr;
}

TKTrainOrderModel* TKTrainOrdersHelpManager::getTrainOrderModelByOrderId(const std::string& orderId) {
  TKGameState* state = TKGameState::existingGameState();
  TKTrainOrdersManager* manager = state ? state->getTrainOrdersManager() : nullptr;
  return manager ? manager->getTrainOrderForId(orderId) : nullptr;
}

void TKTrainOrdersHelpManager::helpNeighborOrder(TKTrainOrderModel* order, int gemUsed, int levelBefore,
                                                 int64_t experienceBefore) {
  if (!order) return;
  KWRef<KWMap> given = KWMakeRef<KWMap>();
  given->setKeyValue("meta_id", KWMakeRef<KWString>(order->getMetaId()).get());
  given->setKeyValue("count", KWMakeRef<KWInt>(order->getItemCount()).get());
  given->setKeyValue("reward_coins", KWMakeRef<KWInt>(order->getRewardCoins()).get());
  given->setKeyValue("reward_train_points", KWMakeRef<KWInt>(order->getRewardTrainPoints()).get());
  given->setKeyValue("reward_xps", KWMakeRef<KWInt>(order->getRewardXps()).get());
  given->setKeyValue("gem_used", KWMakeRef<KWInt>(gemUsed).get());
  given->setKeyValue("user_level", KWMakeRef<KWInt>(levelBefore).get());
  given->setKeyValue("user_xps", KWMakeRef<KWLongLong>(experienceBefore).get());
  if (!m_neighbourFills) m_neighbourFills = KWMakeRef<KWMap>();
  m_neighbourFills->setKeyValue(order->getOrderId(), given.get());
}

KWMap* TKTrainOrdersHelpManager::getNeighbourFillForOrderId(const std::string& orderId) const {
  return m_neighbourFills ? asKWMap(m_neighbourFills->getValueForKey(orderId)) : nullptr;
}

void TKTrainOrdersHelpManager::removeHelpRequiredTrainOrder(TKTrainOrderModel* order, bool, int) {
  if (TKTrainOrdersHelpModel* record = getTrainHelpModelByOrderModel(order)) record->setHelpStatus(kHelpTypeFinished);
}

bool TKTrainOrdersHelpManager::cancelAllHelpsOnOrders(KWArray*, int) { return false; }
