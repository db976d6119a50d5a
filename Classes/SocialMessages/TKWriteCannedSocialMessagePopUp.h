// TKWriteCannedSocialMessagePopUp: the composer of a ready-made message to a linked user. The
// player picks a good of the barn or the silo tab, two to a row, and sends the localised sentence
// that names the receiver and that good through the message manager. For a Facebook or game
// friend it also opens the free-text composer on top of itself. Removing it reopens the social
// panel when it was opened from there. Read from "TKWriteCannedSocialMessagePopUp.ccbi".
#pragma once

#include <string>

#include "Classes/SocialMessages/TKMessageComposer.h"
#include "Classes/Storage/TKStorageType.h"
#include "Classes/UI/PopUpFramework/TKTablePopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class KWArray;
class TKSocialModelTwo;

class TKWriteCannedSocialMessagePopUp : public TKMessageComposer<TKTablePopUp> {
 public:
  static constexpr int kTouchPriority = -133;
  static constexpr int kTablePriority = -135;
  static constexpr float kCellWidth = 345;
  static constexpr float kCellHeight = 85;

  // The composer for the receiver (retained) with its picture, send disabled and the barn tab
  // selected, autoreleased and not added anywhere; none when the document gives none.
  static TKWriteCannedSocialMessagePopUp* getInstance(TKSocialModelTwo* receiver, engine::Texture2D* picture,
                                                      bool returnToSocialPanel);
  static TKWriteCannedSocialMessagePopUp* create();
  TKWriteCannedSocialMessagePopUp();
  ~TKWriteCannedSocialMessagePopUp() override;
  bool init() override;

  // Selects the barn tab and fills the view.
  void createView();
  // The goods of the tab's building and the row count; the table reloads when it has rows.
  void loadDataSources(kGStorageType tab);
  void setSelectedTab(kGStorageType tab) { selectedTab = tab; }
  // The selected tab's menu in front of the other's.
  void setMenuOrder(kGStorageType tab);
  void createTableView();
  // From a cell: remembers the key, enables send and shows the sentence naming the good.
  void setMessageStringLabel(const std::string& itemKey);
  // From a cell: the picked good's thumbnail, hidden for an empty path.
  void setSelectedItemIcon(const std::string& thumbnailPath);

  void sendMessagePressed(engine::Ref* sender);
  void barnTabPressed(engine::Ref* sender);
  void siloTabPressed(engine::Ref* sender);
  void customMsgButtonPressed(engine::Ref* sender);
  // Reopens the social panel when asked, then off the parent.
  void removePopUp() override;

  void updateUIAfterSuccess(float dt) override;
  void updateUIAfterFailure(float dt) override;

  bool getReturnToSocialPanel() const { return returnToSocialPanel; }
  const std::string& getSelectedItemKey() const { return selectedItemKey; }
  kGStorageType getSelectedTab() const { return selectedTab; }
  int getRowCount() const { return rowCount; }
  KWArray* getItems() const { return items.get(); }
  engine::TableView* getItemTable() const { return getTableView(); }

  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  engine::TableViewCell* createCellForIndex(engine::TableView* table, unsigned int idx) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Menu, sendMenu_);
  KW_LAYOUT_MEMBER(engine::Menu, closeMenu_);
  KW_LAYOUT_MEMBER(engine::Node, tableNode_);
  KW_LAYOUT_MEMBER(engine::Sprite, bgSprite_);
  KW_LAYOUT_MEMBER(engine::Menu, siloTabMenu_);
  KW_LAYOUT_MEMBER(engine::Menu, barnTabMenu_);
  KW_LAYOUT_MEMBER(engine::Sprite, selectedITemSp_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, banMenuItem_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, siloMenuItem_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, messageStringLbl_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, customMsgMenuItem);
  KW_LAYOUT_MEMBER(engine::LabelTTF, customMsgButtonLabel);

 private:
  void fill(TKSocialModelTwo* who, engine::Texture2D* picture, bool returnToPanel);
  void switchTab(kGStorageType tab, engine::MenuItemImage* pressed, engine::MenuItemImage* other);

  bool returnToSocialPanel = false;
  std::string selectedItemKey;
  int rowCount = 0;
  KWRef<KWArray> items;
  kGStorageType selectedTab = kGStorageTypeBarn;
};
