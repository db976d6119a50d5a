// A rewarded video ticket colour of the configuration store ("2_12_1" yellow, "2_12_2" red): its
// weight, the gems a watched video grants and the wait before the next ticket.
#pragma once

#include <cstdint>
#include <string>

#include "virtual_goods/catalogue/VGItem.h"
#include "Classes/Catalogue/TKVGRowReader.h"

enum kVideoAdsTicketType {
  kVideoAdsTicketTypeYellow = 1,
  kVideoAdsTicketTypeRed = 2,
};

class TKVGVideoAdsTicket : public TKVGRowReader<TKVGVideoAdsTicket, VGItem> {
 public:
  TKVGVideoAdsTicket() = default;

  // "1_<version of resource 1>.png" whatever the index.
  std::string getResourceCheckPath(int16_t resourceIndex) const override;

  int32_t getProbablity() const { return m_probability; }
  int32_t getRewardGims() const { return m_rewardGems; }
  int32_t getSpawnTime() const { return m_spawnTime; }  // seconds
  // From the row's name: "Red" is red, any other name yellow.
  kVideoAdsTicketType getTicketType() const;
  // The full path of the ticket's picture in the downloaded resources.
  std::string getResourceDirPath() const;

  static std::string getQueryCols() { return VGItem::getQueryCols() + ",probability,reward_gems,spawn_time"; }
  static int getQueryColCount() { return VGItem::getQueryColCount() + 3; }

 private:
  friend TKVGRowReader;
  // Columns 3 to 5, after the base columns.
  void readColumns(sqlite3_stmt* statement, int column);

  int32_t m_probability = 0;
  int32_t m_rewardGems = 0;
  int32_t m_spawnTime = 0;
};
