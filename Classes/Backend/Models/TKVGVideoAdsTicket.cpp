// Columns, colour and picture of a video ticket.
#include "TKVGVideoAdsTicket.h"

#include "Classes/Catalogue/FarmObjects/TKVGRowUtil.h"
#include "virtual_goods/VGUtil.h"

namespace {

// Used when a column is NULL.
constexpr int32_t kDefaultProbability = 1;
// In seconds: 43200 / 3600 = 12 hours.
constexpr int32_t kDefaultSpawnTime = 43200;

}  // namespace

void TKVGVideoAdsTicket::readColumns(sqlite3_stmt* statement, int column) {
  m_probability = TKVGRowUtil::intOr(statement, column++, kDefaultProbability);
  m_rewardGems = getIntVal(statement, column++, 0);
  // The last column, so the index is not advanced; a column added after it needs the increment
  // here.
  m_spawnTime = TKVGRowUtil::intOr(statement, column, kDefaultSpawnTime);
}

std::string TKVGVideoAdsTicket::getResourceCheckPath(int16_t /*resourceIndex*/) const {
  // With resource 1 at version 3 this gives "1_3.png".
  return "1_" + std::to_string(getResourceVersion(1)) + ".png";
}

kVideoAdsTicketType TKVGVideoAdsTicket::getTicketType() const {
  // The comparison is exact, case included, so "red" counts as yellow.
  return getName() == "Red" ? kVideoAdsTicketTypeRed : kVideoAdsTicketTypeYellow;
}

std::string TKVGVideoAdsTicket::getResourceDirPath() const {
  // No separator is put between the resources path and the item's path; only the file name gets
  // its own slash.
  return VGUtil::getResourcesPath() + getPath() + "/" + getResourceCheckPath(1);
}
