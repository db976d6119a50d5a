// TKLevelUpCell: one row of the level-up popup's table, three slots of unlocked items or rewards,
// read from "TKLevelUpCell.ccbi". A slot shows its entry's icon, text, "+count" and, for a new
// item, a glow and a badge; the popup asks the row which slot a held finger is on.
#pragma once

#include <string>

#include "Classes/Levels/TKLevelUpCellInfo.h"
#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/UI/PopUpFramework/TKLayoutCell.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWWeak.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

class TKLevelUpCell : public TKLayoutCell, public AnimationNode {
 public:
  static constexpr const char* kLayoutFile = "TKLevelUpCell.ccbi";
  static constexpr int kSlotCount = 3;
  static constexpr int kNoSlot = 0;
  static constexpr float kPressedScale = 0.75f;
  static constexpr float kTitleMinFontSize = 6;
  static constexpr float kTitleStartFontSize = 28;
  // Icons larger than this many points on a side are scaled down to it.
  static constexpr float kIconBox = 72;

  // The nodes of one slot, bound from "cellN_<name>".
  struct Slot {
    engine::RefPtr<engine::Sprite> glowImg;
    engine::RefPtr<engine::Sprite> newImgBg;
    engine::RefPtr<engine::Sprite> itemImage;
    engine::RefPtr<engine::LabelTTF> newImgLabel;
    engine::RefPtr<engine::Sprite> backgroundImage;
    engine::RefPtr<engine::LabelTTF> itemTitleLabel;
    engine::RefPtr<engine::LabelTTF> itemValueLabel;
  };

  // A new row (autoreleased) read from its layout, keeping the layout's animation manager; or
  // none.
  static TKLevelUpCell* getInstance();
  // A new, initialised node (autoreleased), or none.
  static TKLevelUpCell* create();
  ~TKLevelUpCell() override;
  void onEnter() override;
  void onExit() override;

  // Fills the three slots; a null entry leaves its slot empty.
  void updateCell(TKLevelUpCellInfo* entry1, TKLevelUpCellInfo* entry2, TKLevelUpCellInfo* entry3);
  void playAnimation(const char* name, float tween);
  // The point in the row's space: true when it lies on a shown slot, which becomes the selected
  // one; otherwise the selection stays.
  bool cellIconTouched(const engine::Point& point) override;
  // The selected slot's frame at kPressedScale while pressed, at 1 otherwise.
  void cellIconScaleDown(bool pressed);
  // Item key of the selected slot (any value but 1 and 2 means slot 3).
  std::string getMetaKey() const;

  int getSelectedSlot() const { return m_selectedSlot; }
  // Slots count from 1; null for an empty or unknown slot.
  const Slot* getSlot(int slot) const;
  TKLevelUpCellInfo* getEntry(int slot) const;

  // The row's timelines need nothing at their end.
  void completedAnimationSequenceNamed(const char*) override {}

  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

 private:
  void takeAnimationManager();
  void fillSlot(int index, TKLevelUpCellInfo* entry);

  Slot m_slots[kSlotCount];
  int m_selectedSlot = kNoSlot;
  // Watched: the popup's list owns the entries.
  KWWeak<TKLevelUpCellInfo> m_entries[kSlotCount];
  std::string m_itemKeys[kSlotCount];
};
