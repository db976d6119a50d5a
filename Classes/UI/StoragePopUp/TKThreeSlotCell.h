// TKThreeSlotCell: a table row of three slots, each a laid-out icon and count label
// ("item1_image" to "item3_countLabel"): binds them, finds the shown icon under a touch and keeps
// the selected slot (1 to 3). The rows of the barn or silo popup and of the missing-resources
// popup derive from it.
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutCell.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKThreeSlotCell : public TKLayoutCell {
 public:
  static constexpr int kSlots = 3;

  // Whether the point (cell space) is on a shown icon; that slot becomes the selected one.
  bool cellIconTouched(const engine::Point& point) override;
  int getSelectedSlot() const { return selectedSlot; }

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Sprite, item1_image);
  KW_LAYOUT_MEMBER(engine::Sprite, item2_image);
  KW_LAYOUT_MEMBER(engine::Sprite, item3_image);
  KW_LAYOUT_MEMBER(engine::LabelTTF, item1_countLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, item2_countLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, item3_countLabel);

 protected:
  // The icon and count label of a slot by index (0 to 2); null when the layout lacks it.
  engine::Sprite* imageAt(int index) const;
  engine::LabelTTF* countAt(int index) const;
  // The selected slot's index, 0 to 2 (the third when none is selected).
  int selectedIndex() const;
  // The selected slot's icon (the third slot's when none is selected).
  engine::Sprite* selectedImage() const { return imageAt(selectedIndex()); }

  int selectedSlot = 0;
};
