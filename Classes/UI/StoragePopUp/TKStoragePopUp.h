// TKStoragePopUp: what the barn (1) or the silo (2) holds, three goods to a row, with the filling
// of the building as a bar and as used units over the capacity, and an upgrade button that
// replaces the popup by the upgrade popup (hidden at the highest level). Pressing a good's icon
// shows its information box while the finger stays down. Read from "TKStoragePopUp.ccbi".
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

#include "Classes/Storage/TKStorageType.h"
#include "Classes/UI/PopUpFramework/TKTablePopUp.h"
#include "platform/engine/Forward.h"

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
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  unsigned int numberOfCellsInTableView(engine::TableView* table) override;

  // Laid-out members.
  engine::RefPtr<engine::Node> tableNode;
  engine::RefPtr<engine::Sprite> statusBar;
  engine::RefPtr<engine::Sprite> statusBarStart;
  engine::RefPtr<engine::Sprite> statusBarMid;
  engine::RefPtr<engine::Sprite> statusBarEnd;
  engine::RefPtr<engine::LabelTTF> statusLeftLabel;
  engine::RefPtr<engine::LabelTTF> statusLabel;
  engine::RefPtr<engine::LabelTTF> titleLabel;
  engine::RefPtr<engine::LabelTTF> storageLabel;
  engine::RefPtr<engine::LabelTTF> noItemLabel;
  engine::RefPtr<engine::MenuItem> upgradeButton;
  engine::RefPtr<engine::LabelTTF> upgradeLabel;
  engine::RefPtr<engine::LabelTTF> noUpgradeLabel;
  engine::RefPtr<engine::Menu> buttonsMenu;
  engine::RefPtr<engine::Sprite> backgroundSprite_;

 private:
  void releasePressedIcon();
  bool touchOnTable(engine::Touch* touch) const override;
  void iconPressed() override;
  void iconLifted() override;

  int storageType = kGStorageTypeBarn;
  KWRef<KWArray> items;
  KWRef<TKStoragePopUpInfo> info;
};
