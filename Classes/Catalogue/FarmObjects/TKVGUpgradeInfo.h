// One upgrade step of a barn or silo: the level it reaches, the capacity after it, up to three
// required items with their counts, and whether the building's picture changes.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class TKVGUpgradeInfo : public KWObject {
 public:
  // Nine comma-separated fields: level, capacity, then three pairs of item key and count, then
  // the image-change flag.
  explicit TKVGUpgradeInfo(const std::string& text);

  int32_t getUpgradeLevel() const { return m_level; }
  int32_t getUpgradeCapacity() const { return m_capacity; }
  std::string getItem1Key() const { return m_item1Key; }
  std::string getItem2Key() const { return m_item2Key; }
  std::string getItem3Key() const { return m_item3Key; }
  int32_t getItem1Count() const { return m_item1Count; }
  int32_t getItem2Count() const { return m_item2Count; }
  int32_t getItem3Count() const { return m_item3Count; }
  bool isImageUpdateRequired() const { return m_imageChange != 0; }

 private:
  int32_t m_level = 0;
  int32_t m_capacity = 0;
  std::string m_item1Key;
  int32_t m_item1Count = 0;
  std::string m_item2Key;
  int32_t m_item2Count = 0;
  std::string m_item3Key;
  int32_t m_item3Count = 0;
  int16_t m_imageChange = 0;  // the column's integer kept in 16 bits
};
