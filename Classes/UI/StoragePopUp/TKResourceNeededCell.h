// TKResourceNeededCell: one row of the missing-resources popup with up to three missing things,
// each an icon and its missing count. Read from "TKResourceNeededCell.ccbi".
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWWeak.h"
#include "TKThreeSlotCell.h"

class TKResourceNeededInfo;

class TKResourceNeededCell : public TKThreeSlotCell {
 public:
  static constexpr float kPressedScale = 0.6f;
  static constexpr float kReleasedScale = 0.8f;

  // A new cell read from its document (autoreleased), or none.
  static TKResourceNeededCell* getInstance();
  static TKResourceNeededCell* create();

  // Fills the three slots; a null record hides its slot. The records are not retained.
  void updateCell(TKResourceNeededInfo* info1, TKResourceNeededInfo* info2, TKResourceNeededInfo* info3);
  // The selected slot's icon at 0.6 while pressed, 0.8 when released.
  void cellIconScaleDown(bool pressed);
  TKResourceNeededInfo* getSelectedResourceInfo() const;

 private:
  // Lent by the popup's list of missing things.
  KWWeak<TKResourceNeededInfo> infos[kSlots];
};
