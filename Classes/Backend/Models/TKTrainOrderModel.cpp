// TKTrainOrderModel: the order's read, its change map and its analytics map.
#include "TKTrainOrderModel.h"

#include "Classes/Backend/Models/TKModelRead.h"
#include "Classes/Backend/Models/TKModelMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

namespace {

// Reads one train order and writes it as a change map and a smaller analytics map. populateModel
// first checks the state and the two ids, then fills the optional fields, and leaves the final
// answer to readCounts.
constexpr int32_t kMissing = -1;

}  // namespace

bool TKTrainOrderModel::populateModel(KWMap* map) {
  if (!map) return false;
  const int32_t state = map->getIntValueForKey("state", kMissing);
  // Rejects a missing or negative state before any member changes. There is no upper limit, so a
  // larger number is stored as it comes.
  if (state < 0) return false;
  m_state = static_cast<tk_kTrainOrderState>(state);
  if (!TKModelRead::requiredText(map, "meta_id", m_metaId)) return false;
  if (!TKModelRead::requiredText(map, "cid", m_orderId)) return false;
  m_userId = map->getStringValueForKey("user_id", "");
  m_sessionNum = map->getIntValueForKey("session_num", kMissing);
  // A missing or negative session number becomes 0 instead of rejecting the order.
  if (m_sessionNum < 0) m_sessionNum = 0;
  // Absent helper texts become empty, so reading an order again clears an earlier helper.
  m_helperId = map->getStringValueForKey("helper_id", "");
  m_helperFbId = map->getStringValueForKey("helper_facebook_id", "");
  m_helperName = map->getStringValueForKey("helper_name", "");
  // False here leaves the ids, state and helper already replaced.
  return readCounts(map);
}

bool TKTrainOrderModel::readCounts(KWMap* map) {
  return TKModelRead::counts(map, {{"count", &m_count},
                                   {"reward_xps", &m_rewardXps},
                                   {"reward_coins", &m_rewardCoins},
                                   {"reward_train_points", &m_rewardTrainPoints}});
}

// Writes the same twelve keys that populateModel and readCounts read.
KWMap* TKTrainOrderModel::getMapR() {
  return TKModelMap()
      .integer("state", m_state)
      .integer("count", m_count)
      .text("user_id", m_userId)
      .text("meta_id", m_metaId)
      .text("cid", m_orderId)
      .integer("reward_xps", m_rewardXps)
      .integer("reward_coins", m_rewardCoins)
      .text("helper_facebook_id", m_helperFbId)
      .integer("session_num", m_sessionNum)
      .text("helper_id", m_helperId)
      .text("helper_name", m_helperName)
      .integer("reward_train_points", m_rewardTrainPoints)
      .release();
}

// Uses its own key names: "count" becomes "product_num" and "meta_id" becomes "product_id".
KWMap* TKTrainOrderModel::getLogMapR() {
  return TKModelMap()
      .integer("product_num", m_count)
      .text("product_id", m_metaId)
      .integer("xp_reward", m_rewardXps)
      .integer("coins_reward", m_rewardCoins)
      .release();
}
