// The base of grid objects that are catalogue items rather than products (obstacles and land
// expansions): object type, footprint, position and sprite anchor.
#pragma once

#include <cstdint>
#include <string>

#include "virtual_goods/catalogue/VGItem.h"

class TKVGGridItem : public VGItem {
 public:
  using VGItem::populate;
  TKVGGridItem() = default;

  // The item columns, then columns 3 to 9.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;
  std::string getResourceCheckPath(int16_t resourceIndex) const override;

  int32_t getType() const { return m_type; }
  int32_t getWidth() const { return m_width; }
  uint16_t getHeight() const { return m_height; }
  uint16_t getPositionX() const { return m_positionX; }
  uint16_t getPositionY() const { return m_positionY; }
  float getAnchorX() const { return m_anchorX; }
  float getAnchorY() const { return m_anchorY; }

  static std::string getQueryCols();
  static int getQueryColCount() { return 10; }

 private:
  int32_t m_type = 0;
  int32_t m_width = 0;
  uint16_t m_height = 0;
  uint16_t m_positionX = 0;
  uint16_t m_positionY = 0;
  float m_anchorX = 0.0f;
  float m_anchorY = 0.0f;
};
