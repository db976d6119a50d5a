// TKStorageCell: one row of the barn or silo popup with up to three goods, each a thumbnail and
// its count. Read from "TKStorageCell.ccbi"; the icons rest at 0.8 and grow to 1.0 while pressed.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWWeak.h"
#include "TKThreeSlotCell.h"

class TKStorageItemModel;

class TKStorageCell : public TKThreeSlotCell {
 public:
  static constexpr float kPressedScale = 1.0f;
  static constexpr float kRestingScale = 0.8f;

  // A new cell read from its document (autoreleased), or none.
  static TKStorageCell* getInstance();
  // A new, initialised node (autoreleased), or none.
  static TKStorageCell* create();

  // Fills the three slots; a null model hides its slot and keeps its key. Models are not retained.
  void updateCell(TKStorageItemModel* first, TKStorageItemModel* second, TKStorageItemModel* third);
  // The selected slot's icon at 1.0 while pressed, 0.8 otherwise.
  void cellIconScaleUp(bool pressed);
  // The item key of the selected slot.
  std::string getMetaKey() const;

 private:
  std::string keys[kSlots];
  // Lent by the storage's list of goods.
  KWWeak<TKStorageItemModel> models[kSlots];
};
