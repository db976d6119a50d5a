// TKStorageFullPopUpLayer: the barn or the silo is full. Names the building, shows its picture
// after the next upgrade and offers the way to the upgrade popup, or to the storage popup when
// the building is at its last level. Modal; read from "TKStorageFullPopUpLayer.ccbi".
#pragma once

#include "TKStorageNoticePopUp.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

class TKUIObject;

class TKStorageFullPopUpLayer : public TKStorageNoticePopUp<TKStorageFullPopUpLayer> {
 public:
  // A new popup (autoreleased) for the barn (1) or silo (2), not yet shown, or none when the
  // document gives none.
  static TKStorageFullPopUpLayer* getInstance(int storageType);

  // The player's own barn (1) or silo (2) sprite, with a reference the caller releases: the
  // placed one, or while visiting a neighbour one made from the own farm's first record; none
  // when there is none.
  static TKUIObject* getStorageObjectR(int storageType);

  // Keeps the type and sets the texts and the upgrade picture.
  void initViewFor(int storageType);
  void crossButtonPressed(engine::Ref* sender);
  void tickButtonPressed(engine::Ref* sender);

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  engine::RefPtr<engine::Menu> crossMenu_;
  engine::RefPtr<engine::Sprite> upgradeImgBackground;
  engine::RefPtr<engine::LabelTTF> storageTitleLbl_;
  engine::RefPtr<engine::MenuItemImage> tickButton_;
};
