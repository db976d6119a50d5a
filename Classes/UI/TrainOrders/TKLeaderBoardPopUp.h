// TKLeaderBoardPopUp: the train points leaderboards, friends and world, as a table of rows with
// a fixed panel of the player's own standing (or a tip while unranked). Tapping a row shows its
// visit button. Read from "TKLeaderBoardPopUp.ccbi"; its rows come from the player rank manager.
#pragma once

#include "Classes/UI/PopUpFramework/TKTablePopUp.h"
#include "Classes/UI/TrainOrders/TKPlayerRankManager.h"
#include "platform/engine/Forward.h"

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
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  unsigned int numberOfCellsInTableView(engine::TableView* table) override;

  // Laid-out members.
  engine::RefPtr<engine::Sprite> backgroundImage;
  engine::RefPtr<engine::LabelTTF> titleLabel;
  engine::RefPtr<engine::LabelTTF> bodyLabel;
  engine::RefPtr<engine::Menu> friendMenu;
  engine::RefPtr<engine::Menu> worldMenu;
  engine::RefPtr<engine::Menu> otherMenu;
  engine::RefPtr<engine::MenuItem> friendsTab;
  engine::RefPtr<engine::MenuItem> worldTab;
  engine::RefPtr<engine::Node> tableViewNode;
  engine::RefPtr<engine::LabelTTF> noRankLabel;
  engine::RefPtr<engine::LabelTTF> userNameLabel;
  engine::RefPtr<engine::LabelTTF> rankLabel;
  engine::RefPtr<engine::LabelTTF> xpLevelLabel;
  engine::RefPtr<engine::LabelTTF> trainPointsLabel;
  engine::RefPtr<engine::Sprite> xpIcon;
  engine::RefPtr<engine::Sprite> trainIcon;
  engine::RefPtr<engine::LabelTTF> userTipLabel;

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
