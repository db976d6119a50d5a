// TKLeaderBoardPopUp: the train points leaderboards, friends and world, as a table of rows with
// a fixed panel of the player's own standing (or a tip while unranked). Tapping a row shows its
// visit button. Read from "TKLeaderBoardPopUp.ccbi"; its rows come from the player rank manager.
#pragma once

#include "Classes/UI/PopUpFramework/TKTablePopUp.h"
#include "Classes/UI/TrainOrders/TKPlayerRankManager.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

class TKLeaderBoardCell;

class TKLeaderBoardPopUp : public TKTablePopUp {
 public:
  static constexpr float kCellWidth = 725;
  static constexpr float kCellHeight = 68;
  static constexpr int kTouchPriority = -132;
  static constexpr int kTablePriority = -135;
  static constexpr int kRaisedTabZ = 5;
  static constexpr int kLoweredTabZ = -5;
  // On Android a touch that moved this far in all is still a tap.
  static constexpr int kTapSlop = 39;

  // A new popup (autoreleased) read from its layout, asking for the selected board; or none.
  static TKLeaderBoardPopUp* getInstance();
  // A new, initialised node (autoreleased), or none.
  static TKLeaderBoardPopUp* create();
  TKLeaderBoardPopUp();
  bool init() override;

  void initView();
  void createTableView();
  // Shows the rank manager's rows of the selected tab, or "NO_RANK_TEXT", and the own panel.
  void updateDataSourcesAndView();
  // The same, run by the scheduler on the frame after a reply.
  void updateDataSourcesAndViewOnNextFrame(float dt);
  void updateSelfRankIfRequired(engine::Array* rows, bool friends);
  void updateOwnRankNode();
  void resetDataBeforeServerCall();
  engine::TableViewCell* createCellForIndex(engine::TableView* table, unsigned int index) override;
  void tableCellRowTouched(TKLeaderBoardCell* cell);

  void friendsTabPressed(engine::Ref* sender);
  void worldTabPressed(engine::Ref* sender);
  void closeButtonPressed(engine::Ref* sender);
  // Takes the popup off its parent.
  void removePopUp() override;

  engine::Array* getRows() const { return m_rows.get(); }
  TKLeaderBoardCell* getSelectedRow() const { return m_selectedRow.get(); }
  int getFriendsOwnPosition() const { return m_friendsOwnPosition; }
  int getWorldOwnPosition() const { return m_worldOwnPosition; }
  bool isDragging() const { return m_isDragging; }

  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  unsigned int numberOfCellsInTableView(engine::TableView* table) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundImage);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, bodyLabel);
  KW_LAYOUT_MEMBER(engine::Menu, friendMenu);
  KW_LAYOUT_MEMBER(engine::Menu, worldMenu);
  KW_LAYOUT_MEMBER(engine::Menu, otherMenu);
  KW_LAYOUT_MEMBER(engine::MenuItem, friendsTab);
  KW_LAYOUT_MEMBER(engine::MenuItem, worldTab);
  KW_LAYOUT_MEMBER(engine::Node, tableViewNode);
  KW_LAYOUT_MEMBER(engine::LabelTTF, noRankLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, userNameLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, rankLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, xpLevelLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, trainPointsLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, xpIcon);
  KW_LAYOUT_MEMBER(engine::Sprite, trainIcon);
  KW_LAYOUT_MEMBER(engine::LabelTTF, userTipLabel);

 private:
  void selectTab(kGLeaderBoardTabType tab);
  void showOwnPosition(int position);

  int m_friendsOwnPosition = -1;
  int m_worldOwnPosition = -1;
  engine::RefPtr<engine::Array> m_rows;
  engine::WeakPtr<TKLeaderBoardCell> m_selectedRow;
  bool m_isDragging = false;
  int m_dragDistance = 0;
};
