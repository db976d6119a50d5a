// An obstacle (rock, cactus): the tool that clears it, its kind, whether it animates, and the
// polygon that taps and dragged tools are tested against.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "ObstacleOperation.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "TKVGGridItem.h"
#include "Classes/Catalogue/TKVGRowReader.h"


class TKVGObstacleItem : public TKVGRowReader<TKVGObstacleItem, TKVGGridItem> {
 public:
  TKVGObstacleItem() = default;
  ~TKVGObstacleItem() override;

  // The clearing tool; null for a NULL column.
  ObstacleOperation* getOperations() const { return m_operation.get(); }
  int32_t getObstacleType() const { return m_obstacleType; }
  bool getIsAnimatable() const { return m_animatable; }
  // TKPoint vertices in piece order; null for a NULL column.
  KWArray* getPolyPoints() const { return m_polyPoints.get(); }

  static std::string getQueryCols();

 private:
  friend TKVGRowReader;
  // Columns 10 to 13, after the grid item columns.
  void readColumns(sqlite3_stmt* statement, int column);

  KWRef<ObstacleOperation> m_operation;
  int32_t m_obstacleType = 0;
  bool m_animatable = false;
  KWRef<KWArray> m_polyPoints;
};
