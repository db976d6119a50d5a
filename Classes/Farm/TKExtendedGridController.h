// TKExtendedGridController: the grid of locked land (expansion sprites), beside the farm's object
// grid. Lookups answer locked land first, then the farm grid; objects cannot move onto locked
// land; locked land is connected when a cell beside it holds none.
#pragma once

#include "TKGridController.h"

class TKExtendedGridController : public TKGridController {
 public:
  static TKExtendedGridController* sharedTKExtendedGridController();

  // The locked-land sprite in the cell, else the farm grid's object there.
  TKUIObject* getUIObjectAtModelPoint(GridPoint point) override;
  // The footprint test on this grid and then on the farm grid.
  bool isValidLocationToMove(GridPoint location, TKUIObject* object, engine::TMXLayer* layer) override;
  // A new map "x_y" -> true for every locked cell.
  KWMap* getExpansionAreaGridPointsMapR();
  // Whether a cell beside the expansion holds no locked land.
  bool isConnectedWithUnlockLand(TKUIObject* expansion);

 private:
  TKExtendedGridController() = default;
  ~TKExtendedGridController() override;
};
