// TKStoragePopUp: what the barn (1) or the silo (2) holds, three goods to a row, with the filling
// of the building as a bar and as used units over the capacity, and an upgrade button that
// replaces the popup by the upgrade popup (hidden at the highest level). Pressing a good's icon
// shows its information box while the finger stays down. Read from "TKStoragePopUp.ccbi".
#pragma once

#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

#include "Classes/Storage/TKStorageType.h"
#include "Classes/UI/PopUpFramework/TKTablePopUp.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

class KWArray;
class TKStorageCell;
class TKStoragePopUpInfo;

class TKStoragePopUp : public TKTablePopUp {
 public:
  static constexpr int kGoodsPerRow = 3;
  static constexpr float kCellWidth = 460;
  static constexpr float kCellHeight = 120;
  static constexpr int kTouchPriority = -132;
  // A table of more than nine goods takes touches before the popup and scrolls.
  static constexpr int kScrollingTablePriority = -135;
  static constexpr int kStillTablePriority = -125;
  static constexpr int kScrollingThreshold = 9;

  // A new popup (autoreleased) of the barn (1) or silo (2), or none when the document gives none.
  static TKStoragePopUp* getInstance(int storageType, bool playTapSound);
  // A new, initialised node (autoreleased), or none.
  static TKStoragePopUp* create();
  TKStoragePopUp();

  // Texts, title and goods; builds the table.
  void initViewFor(int storageType);
  void createTableView();
  // The capacity bar, its texts and whether an upgrade is offered.
  void updatePanel();
  void updateProgressBar(int used, int capacity);
  void updateProgressBarText(int used, int capacity);
  void showNoUpgradeAvailable();
  void hideUpgradeButton();
  engine::TableViewCell* createCellForIndex(engine::TableView* table, unsigned int row) override;
  void closeButtonPressed(engine::Ref* sender);
  void upgradeButtonPressed(engine::Ref* sender);
  // Takes the popup off its parent.
  void removePopUp() override;

  int getStorageType() const { return storageType; }
  KWArray* getItems() const { return items.get(); }
  TKStorageCell* getTouchedCell() const;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  unsigned int numberOfCellsInTableView(engine::TableView* table) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Node, tableNode);
  KW_LAYOUT_MEMBER(engine::Sprite, statusBar);
  KW_LAYOUT_MEMBER(engine::Sprite, statusBarStart);
  KW_LAYOUT_MEMBER(engine::Sprite, statusBarMid);
  KW_LAYOUT_MEMBER(engine::Sprite, statusBarEnd);
  KW_LAYOUT_MEMBER(engine::LabelTTF, statusLeftLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, statusLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, storageLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, noItemLabel);
  KW_LAYOUT_MEMBER(engine::MenuItem, upgradeButton);
  KW_LAYOUT_MEMBER(engine::LabelTTF, upgradeLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, noUpgradeLabel);
  KW_LAYOUT_MEMBER(engine::Menu, buttonsMenu);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite_);

 private:
  void releasePressedIcon();
  bool touchOnTable(engine::Touch* touch) const override;
  void iconPressed() override;
  void iconLifted() override;

  int storageType = kGStorageTypeBarn;
  KWRef<KWArray> items;
  KWRef<TKStoragePopUpInfo> info;
};
