// TKThreeSlotCell: a table row of three slots, each a laid-out icon and count label
// ("item1_image" to "item3_countLabel"): binds them, finds the shown icon under a touch and keeps
// the selected slot (1 to 3). The rows of the barn or silo popup and of the missing-resources
// popup derive from it.
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutCell.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

class TKThreeSlotCell : public TKLayoutCell {
 public:
  static constexpr int kSlots = 3;

  // Whether the point (cell space) is on a shown icon; that slot becomes the selected one.
  bool cellIconTouched(const engine::Point& point) override;
  int getSelectedSlot() const { return selectedSlot; }

  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  engine::RefPtr<engine::Sprite> item1_image;
  engine::RefPtr<engine::Sprite> item2_image;
  engine::RefPtr<engine::Sprite> item3_image;
  engine::RefPtr<engine::LabelTTF> item1_countLabel;
  engine::RefPtr<engine::LabelTTF> item2_countLabel;
  engine::RefPtr<engine::LabelTTF> item3_countLabel;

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
