// TKPlayerRankModel: reading a row of the server's board.
#include "TKPlayerRankModel.h"

#include <algorithm>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

// Fills the model from one map in a single pass; a null row returns first, so the values already
// held stay.
void TKPlayerRankModel::populatePlayerRankModel(KWMap* row) {
  if (!row) return;
  m_rank = row->getIntValueForKey("rank", 0);
  m_level = row->getIntValueForKey("level", 0);
  m_playerId = row->getStringValueForKey("cid", "");
  m_farmName = row->getStringValueForKey("user_name", "");
  // The clamp comes before the cast, because -5 cast straight to uint32_t would become 4294967291.
  m_trainPoints = static_cast<uint32_t>(std::max(row->getIntValueForKey("points", 0), 0));
}
