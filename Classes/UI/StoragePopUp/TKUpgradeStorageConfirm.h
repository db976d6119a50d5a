// TKUpgradeStorageConfirm: the barn or silo upgrade is done. Names the building, shows its new
// capacity, plays the upgrade sound and fires thirteen bursts of confetti; OK closes it and, on
// the own farm, opens the building's storage popup. Modal; read from
// "TKUpgradeStorageConfirm.ccbi".
#pragma once

#include "TKStorageNoticePopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Ref.h"

class TKUpgradeStorageConfirm : public TKStorageNoticePopUp<TKUpgradeStorageConfirm> {
 public:
  static constexpr float kConfettiInterval = 0.35f;
  static constexpr unsigned kConfettiRepeats = 12;
  static constexpr float kConfettiDelay = 0.15f;

  // A new popup (autoreleased) for the barn (1) or silo (2), filled and with its sound, or none
  // when the document gives none.
  static TKUpgradeStorageConfirm* getInstance(int storageType);
  ~TKUpgradeStorageConfirm() override;

  // Texts, the new capacity and the confetti timer.
  void initViewFor(int storageType);
  // One burst of confetti on a short rising line right of the centre.
  void playConfettiEffect(float dt);
  void okButtonPressed(engine::Ref* sender);

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, storageLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, upgradeVal);
  KW_LAYOUT_MEMBER(engine::LabelTTF, okButtonLabel);
  KW_LAYOUT_MEMBER(engine::Menu, buttonsMenu);
};
