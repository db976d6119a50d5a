// The base of every product that stands on the farm grid: footprint, position, sprite anchor,
// what the player may do with the placed object, and its number of visual states.
#pragma once

#include <cstdint>
#include <string>

#include "TKVGProduct.h"
#include "Classes/Catalogue/TKVGRowReader.h"

class TKVGGridProduct : public TKVGRowReader<TKVGGridProduct, TKVGProduct> {
 public:
  TKVGGridProduct();
  ~TKVGGridProduct() override;

  uint16_t getWidth() const { return m_width; }
  uint16_t getHeight() const { return m_height; }
  uint16_t getPositionX() const { return m_positionX; }
  uint16_t getPositionY() const { return m_positionY; }
  float getAnchorX() const { return m_anchorX; }
  float getAnchorY() const { return m_anchorY; }
  bool getIsRotatable() const { return m_rotatable; }
  bool getIsAnimatable() const { return m_animatable; }
  bool getIsMovable() const { return m_movable; }
  bool getIsDeletable() const { return m_deletable; }
  uint16_t getTotalStates() const { return m_totalStates; }

  static std::string getQueryCols();
  static int getQueryColCount() { return 27; }

 private:
  friend TKVGRowReader;
  // Columns 16 to 26, after the farm-object product columns.
  void readColumns(sqlite3_stmt* statement, int column);

  uint16_t m_width = 0;
  uint16_t m_height = 0;
  uint16_t m_positionX = 0;
  uint16_t m_positionY = 0;
  float m_anchorX = 0.0f;
  float m_anchorY = 0.0f;
  bool m_rotatable = false;
  bool m_animatable = false;
  bool m_movable = false;
  bool m_deletable = false;
  uint16_t m_totalStates = 0;
};
