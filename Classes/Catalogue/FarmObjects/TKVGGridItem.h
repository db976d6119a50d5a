// The base of grid objects that are catalogue items rather than products (obstacles and land
// expansions): object type, footprint, position and sprite anchor.
#pragma once

#include <cstdint>
#include <string>

#include "virtual_goods/catalogue/VGItem.h"
#include "Classes/Catalogue/TKVGCatalogueNode.h"
#include "Classes/Catalogue/TKVGRowReader.h"

class TKVGGridItem : public TKVGRowReader<TKVGGridItem, TKVGCatalogueNode<VGItem>> {
 public:
  TKVGGridItem() = default;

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
  friend TKVGRowReader;
  // Columns 3 to 9, after the item columns.
  void readColumns(sqlite3_stmt* statement, int column);

  int32_t m_type = 0;
  int32_t m_width = 0;
  uint16_t m_height = 0;
  uint16_t m_positionX = 0;
  uint16_t m_positionY = 0;
  float m_anchorX = 0.0f;
  float m_anchorY = 0.0f;
};
