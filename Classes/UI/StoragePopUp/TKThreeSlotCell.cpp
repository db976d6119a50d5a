// TKThreeSlotCell: the laid-out slots of a three-slot row and the touch on their icons.
#include "TKThreeSlotCell.h"

#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"

// Maps slot indices to the laid-out icons and labels, and turns a touch into a selected slot that
// derived rows read back through selectedIndex.
engine::Sprite* TKThreeSlotCell::imageAt(int index) const {
  const engine::RefPtr<engine::Sprite>* images[kSlots] = {&item1_image, &item2_image, &item3_image};
  return index >= 0 && index < kSlots ? images[index]->get() : nullptr;
}

engine::LabelTTF* TKThreeSlotCell::countAt(int index) const {
  const engine::RefPtr<engine::LabelTTF>* counts[kSlots] = {&item1_countLabel, &item2_countLabel, &item3_countLabel};
  return index >= 0 && index < kSlots ? counts[index]->get() : nullptr;
}

// Slots 1 and 2 give 0 and 1; both 3 and the initial 0 give 2, so a result of 2 does not prove
// that an icon was touched.
int TKThreeSlotCell::selectedIndex() const { return selectedSlot == 1 || selectedSlot == 2 ? selectedSlot - 1 : 2; }

bool TKThreeSlotCell::cellIconTouched(const engine::Point& point) {
  for (int index = 0; index < kSlots; ++index) {
    const engine::Sprite* image = imageAt(index);
    if (image && image->isVisible() && image->getBoundingBox().containsPoint(point)) {
      // Stored counting from 1, so 0 can mean none; a miss leaves the earlier selection.
      selectedSlot = index + 1;
      return true;
    }
  }
  return false;
}
