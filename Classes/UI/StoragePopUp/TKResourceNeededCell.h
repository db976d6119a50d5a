// TKResourceNeededCell: one row of the missing-resources popup with up to three missing things,
// each an icon and its missing count. Read from "TKResourceNeededCell.ccbi".
#pragma once

#include "platform/engine/MemberVariableAssigner.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/TableViewCell.h"

class TKResourceNeededInfo;

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class TKResourceNeededCell : public engine::TableViewCell,
                             public engine::SelectorResolver,
                             public engine::MemberVariableAssigner {
 public:
  static constexpr float kPressedScale = 0.6f;
  static constexpr float kReleasedScale = 0.8f;

  // A new cell read from its document (autoreleased), or none.
  static TKResourceNeededCell* getInstance();
  static TKResourceNeededCell* create();
  ~TKResourceNeededCell() override;
  bool init() override;

  // Fills the three slots; a null record hides its slot. The records are not retained.
  void updateCell(TKResourceNeededInfo* info1, TKResourceNeededInfo* info2, TKResourceNeededInfo* info3);
  // Whether the point (cell space) is on a shown icon; selects that slot.
  bool cellIconTouched(const engine::Point& point);
  // The selected slot's icon at 0.6 while pressed, 0.8 when released.
  void cellIconScaleDown(bool pressed);
  TKResourceNeededInfo* getSelectedResourceInfo() const;
  int getSelectedSlot() const { return selectedSlot; }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref*, const char*) override { return nullptr; }
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  engine::RefPtr<engine::Sprite> item1_image;
  engine::RefPtr<engine::Sprite> item2_image;
  engine::RefPtr<engine::Sprite> item3_image;
  engine::RefPtr<engine::LabelTTF> item1_countLabel;
  engine::RefPtr<engine::LabelTTF> item2_countLabel;
  engine::RefPtr<engine::LabelTTF> item3_countLabel;

 private:
  engine::Sprite* selectedImage() const;

  int selectedSlot = 0;
  TKResourceNeededInfo* info1 = nullptr;
  TKResourceNeededInfo* info2 = nullptr;
  TKResourceNeededInfo* info3 = nullptr;
};
