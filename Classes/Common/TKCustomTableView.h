// TKCustomTableView: what the popups ask of their engine table views beyond the engine's own: the
// cell under a touch, the touch point inside that cell, and scrolling an item into view. It has
// no state; each operation works on the table view it is given.
#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Types.h"

class TKCustomTableView {
 public:
  TKCustomTableView() = delete;

  // The touch point in the space of the table's container.
  static engine::Point calculateOffset(engine::TableView* table, engine::Touch* touch);
  // That point with y counted from the top in a top-down table.
  static engine::Point convertTouchToTableSpace(engine::TableView* table, engine::Touch* touch);
  // The cell under the touch of a visible table whose touch has not moved (a scroll never
  // selects); null otherwise or outside every cell.
  static engine::TableViewCell* getCellForTouch(engine::TableView* table, engine::Touch* touch);
  // The touch point relative to the cell under it; the table-space point when there is no cell
  // or the table scrolls both ways.
  static engine::Point convertTouchToCellRect(engine::TableView* table, engine::Touch* touch);
  // Scrolls, animated, so the cell of the index shows; nothing for a negative index, a vertical
  // table's index among the first visibleCount cells, or a table that scrolls both ways.
  static void scrollToIndex(engine::TableView* table, int index, int visibleCount);
};
