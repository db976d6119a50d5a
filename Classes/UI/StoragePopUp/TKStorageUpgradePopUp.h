// TKStorageUpgradePopUp: what the next level of the barn or the silo, or the unlock of a piece of
// land, costs: up to three materials with the count required and held. A short material can be
// bought for gems; the confirm button is enabled only when every material is held in full.
// Confirming upgrades the building and opens the upgrade-done popup, or unlocks the land. Read
// from "TKStorageUpgradePopUp.ccbi".
#pragma once

#include <string>

#include "Classes/UI/Common/TKConfirmPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class KWMap;
class TKUIObject;

class TKStorageUpgradePopUp : public TKConfirmPopUp<TKStorageUpgradePopUp> {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr float kPressedScale = 1.3f;
  static constexpr float kRestingScale = 1.0f;

  // A new popup (autoreleased), not yet filled, or none when the document gives none.
  static TKStorageUpgradePopUp* getInstance();
  TKStorageUpgradePopUp();
  // Out of line: the object's class is complete only there.
  ~TKStorageUpgradePopUp() override;
  // Touches come on as soon as it is made.
  bool init() override;

  // Fills the popup for the barn, silo or land and its requirement map (item key to count, and
  // for land "expansion_key" to the land's item key); both are retained.
  void updateUiForStorageType(TKUIObject* object, KWMap* map);
  // Refreshes the three slots and the confirm button from the map and the storage.
  void updateItems();
  void updateItemsForIndex(int position, int missing, int price, int required, int held, const std::string& image);
  void updateProgressBar(int used, int capacity);
  void updateProgressBarText(int used, int capacity);
  // The gems charged for the missing units of a material.
  static int priceInGems(const std::string& key, int missing);

  void increasePriceButton1pressed(engine::Ref* sender);
  void increasePriceButton2pressed(engine::Ref* sender);
  void increasePriceButton3pressed(engine::Ref* sender);
  void confirmButtonPressed(engine::Ref* sender);
  void closeButtonPressed(engine::Ref* sender);
  void backButtonPressed(engine::Ref*) {}

  TKUIObject* getObject() const { return object.get(); }
  KWMap* getRequirements() const { return requirements.get(); }
  const std::string& getPressedKey() const { return pressedKey; }

  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, storageLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, storageVal);
  KW_LAYOUT_MEMBER(engine::LabelTTF, upgradeVal);
  KW_LAYOUT_MEMBER(engine::Sprite, arrowIcon);
  KW_LAYOUT_MEMBER(engine::Sprite, statusBar);
  KW_LAYOUT_MEMBER(engine::Sprite, statusBarStart);
  KW_LAYOUT_MEMBER(engine::Sprite, statusBarMid);
  KW_LAYOUT_MEMBER(engine::Sprite, statusBarEnd);
  KW_LAYOUT_MEMBER(engine::LabelTTF, statusLeftLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, statusLabel);
  KW_LAYOUT_MEMBER(engine::Node, tableNode);
  KW_LAYOUT_MEMBER(engine::MenuItem, confirmButton);
  KW_LAYOUT_MEMBER(engine::Menu, buttonsMenu);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite_);
  engine::RefPtr<engine::Sprite> requiredItemImage[3];
  engine::RefPtr<engine::LabelTTF> requiredItemsCountLabel[3];
  engine::RefPtr<engine::LabelTTF> requiredItemsAvailableCountLabel[3];
  engine::RefPtr<engine::Sprite> ticke[3];
  engine::RefPtr<engine::MenuItem> button[3];
  engine::RefPtr<engine::Sprite> itemBar[3];
  engine::RefPtr<engine::LabelTTF> pricelbl[3];

 private:
  // Buys the missing units of the material at the key position (0 to 2).
  void buyMissingAt(int position);
  void hideBuying(int position);
  bool isLand() const;

  engine::RefPtr<TKUIObject> object;
  KWRef<KWMap> requirements;
  std::string pressedKey;
};
