// TKStorageFullPopUpLayer: the barn or the silo is full. Names the building, shows its picture
// after the next upgrade and offers the way to the upgrade popup, or to the storage popup when
// the building is at its last level. Modal; read from "TKStorageFullPopUpLayer.ccbi".
#pragma once

#include "TKStorageNoticePopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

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

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Menu, crossMenu_);
  KW_LAYOUT_MEMBER(engine::Sprite, upgradeImgBackground);
  KW_LAYOUT_MEMBER(engine::LabelTTF, storageTitleLbl_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, tickButton_);
};
