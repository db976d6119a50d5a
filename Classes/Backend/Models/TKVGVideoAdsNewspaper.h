// A video offer of the newspaper in the configuration store: the good it pays, its weight, the
// wait before the next offer and how many of the good a watched video pays.
#pragma once

#include <cstdint>
#include <string>

#include "virtual_goods/catalogue/VGItem.h"
#include "Classes/Catalogue/TKVGRowReader.h"

class TKVGVideoAdsNewspaper : public TKVGRowReader<TKVGVideoAdsNewspaper, VGItem> {
 public:
  TKVGVideoAdsNewspaper() = default;

  std::string getMetaId() const { return m_metaId; }  // item key of the good
  int32_t getProbablity() const { return m_probability; }
  int32_t getSpawnTime() const;  // seconds; logged
  int32_t getQuantity() const { return m_quantity; }

  static std::string getQueryCols() { return VGItem::getQueryCols() + ",meta_id,probability,spawn_time,quantity"; }
  static int getQueryColCount() { return VGItem::getQueryColCount() + 4; }

 private:
  friend TKVGRowReader;
  // Columns 3 to 6, after the base columns.
  void readColumns(sqlite3_stmt* statement, int column);

  std::string m_metaId;
  int32_t m_probability = 0;
  int32_t m_spawnTime = 0;
  int32_t m_quantity = 0;
};
