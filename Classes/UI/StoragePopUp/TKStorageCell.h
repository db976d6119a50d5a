// TKStorageCell: one row of the barn or silo popup with up to three goods, each a thumbnail and
// its count. Read from "TKStorageCell.ccbi"; the icons rest at 0.8 and grow to 1.0 while pressed.
#pragma once

#include <string>

#include "platform/engine/MemberVariableAssigner.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/TableViewCell.h"

class TKStorageItemModel;

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class TKStorageCell : public engine::TableViewCell,
                      public engine::SelectorResolver,
                      public engine::MemberVariableAssigner {
 public:
  static constexpr float kPressedScale = 1.0f;
  static constexpr float kRestingScale = 0.8f;

  // A new cell read from its document (autoreleased), or none.
  static TKStorageCell* getInstance();
  // A new, initialised node (autoreleased), or none.
  static TKStorageCell* create();
  ~TKStorageCell() override;
  bool init() override;

  // Fills the three slots; a null model hides its slot and keeps its key. Models are not retained.
  void updateCell(TKStorageItemModel* first, TKStorageItemModel* second, TKStorageItemModel* third);
  // Whether the point (cell space) is on a shown icon; that slot becomes the selected one.
  bool cellIconTouched(const engine::Point& point);
  // The selected slot's icon at 1.0 while pressed, 0.8 otherwise.
  void cellIconScaleUp(bool pressed);
  // The item key of the selected slot.
  std::string getMetaKey() const;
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

  std::string keys[3];
  int selectedSlot = 0;
  TKStorageItemModel* models[3] = {nullptr, nullptr, nullptr};
};
