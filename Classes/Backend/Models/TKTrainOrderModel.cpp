// TKTrainOrderModel: the order's read, its change map and its analytics map.
#include "TKTrainOrderModel.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"

namespace {

constexpr int32_t kMissing = -1;

void putInt(KWMap* map, const char* key, int32_t value) { map->setKeyValue(key, KWMakeRef<KWInt>(value).get()); }
void putText(KWMap* map, const char* key, const std::string& value) {
  map->setKeyValue(key, KWMakeRef<KWString>(value).get());
}

}  // namespace

bool TKTrainOrderModel::populateModel(KWMap* map) {
  if (!map) return false;
  const int32_t state = map->getIntValueForKey("state", kMissing);
  if (state < 0) return false;
  m_state = static_cast<tk_kTrainOrderState>(state);
  m_metaId = map->getStringValueForKey("meta_id", "");
  if (m_metaId.empty()) return false;
  m_orderId = map->getStringValueForKey("cid", "");
  if (m_orderId.empty()) return false;
  m_userId = map->getStringValueForKey("user_id", "");
  m_sessionNum = map->getIntValueForKey("session_num", kMissing);
  if (m_sessionNum < 0) m_sessionNum = 0;
  m_helperId = map->getStringValueForKey("helper_id", "");
  m_helperFbId = map->getStringValueForKey("helper_facebook_id", "");
  m_helperName = map->getStringValueForKey("helper_name", "");
  return readCounts(map);
}

// A negative count or reward is as bad as a missing one: the rewards are paid out as they read.
bool TKTrainOrderModel::readCounts(KWMap* map) {
  const struct {
    const char* key;
    int32_t* field;
  } counts[] = {
      {"count", &m_count},
      {"reward_xps", &m_rewardXps},
      {"reward_coins", &m_rewardCoins},
      {"reward_train_points", &m_rewardTrainPoints},
  };
  for (const auto& count : counts) {
    const int32_t value = map->getIntValueForKey(count.key, kMissing);
    if (value < 0) return false;
    *count.field = value;
  }
  return true;
}

KWMap* TKTrainOrderModel::getMapR() {
  KWMap* map = new KWMap();
  putInt(map, "state", m_state);
  putInt(map, "count", m_count);
  putText(map, "user_id", m_userId);
  putText(map, "meta_id", m_metaId);
  putText(map, "cid", m_orderId);
  putInt(map, "reward_xps", m_rewardXps);
  putInt(map, "reward_coins", m_rewardCoins);
  putText(map, "helper_facebook_id", m_helperFbId);
  putInt(map, "session_num", m_sessionNum);
  putText(map, "helper_id", m_helperId);
  putText(map, "helper_name", m_helperName);
  putInt(map, "reward_train_points", m_rewardTrainPoints);
  return map;
}

KWMap* TKTrainOrderModel::getLogMapR() {
  KWMap* map = new KWMap();
  putInt(map, "product_num", m_count);
  putText(map, "product_id", m_metaId);
  putInt(map, "xp_reward", m_rewardXps);
  putInt(map, "coins_reward", m_rewardCoins);
  return map;
}
