// TKUIMoleMine: the mole mine at the edge of the farm (tag kPopUpTagMoleMine in the farm layer). Its image is
// the mine's animated node, which follows the mine state; it can be neither moved, rotated nor
// deleted, and answers taps through the mine node.
#pragma once

#include "Classes/Farm/TKUIObject.h"

class TKMoleMine;
class TKMoleMineModel;

class TKUIMoleMine : public TKUIObject {
 public:
  TKUIMoleMine(TKMoleMineModel* model, const engine::Point& position);

  // Puts the mine node (tag kPopUpTagMoleMine) in an empty image and plays the current state.
  void replaceImagewithCCbi(bool firstPlacement) override;
  bool getIsMovable() override { return false; }
  bool getIsRotatable() override { return false; }
  bool getIsDeletable() override { return false; }

  void playAnimation();
  int getMineState() const;
  // A hit on the mine node; false while there is none.
  bool confirmToucheOnMine(GridPoint gridPoint, const engine::Point& point);

 private:
  TKMoleMineModel* m_mineModel = nullptr;  // the sprite's model, which the base class retains
  TKMoleMine* m_mine = nullptr;  // a child of the picture, which holds it
};
