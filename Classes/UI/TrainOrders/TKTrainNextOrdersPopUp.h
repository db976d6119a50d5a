// TKTrainNextOrdersPopUp: the preview of the next train on the own farm, read from
// "TKTrainNextOrdersPopUp.ccbi": the goods its cars will ask for, three to a row in car order, a
// countdown to the arrival and a gem shortcut that brings the train in. At the arrival it closes
// itself and opens the train orders popup.
#pragma once

#include <string>
#include <vector>

#include "Classes/UI/PopUpFramework/TKTablePopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

class TKTrainNextOrdersCell;

class TKTrainNextOrdersPopUp : public TKTablePopUp {
 public:
  static constexpr const char* kLayoutFile = "TKTrainNextOrdersPopUp.ccbi";
  static constexpr float kCellWidth = 525;
  static constexpr float kCellHeight = 120;
  static constexpr int kTouchPriority = -132;
  static constexpr int kManyRowsTablePriority = -135;
  static constexpr int kTablePriority = -125;
  static constexpr int kPicturesPerRow = 3;
  static constexpr float kTimerInterval = 1.0f;
  // A single row stands this much lower in the table's node.
  static constexpr float kSingleRowDrop = 60;

  // Read from its layout, built and registered with the manager of the farm shown
  // (autoreleased, not yet shown); none without the layout.
  static TKTrainNextOrdersPopUp* getInstance();
  // A new, initialised node (autoreleased): what the layout reader makes.
  static TKTrainNextOrdersPopUp* create();
  TKTrainNextOrdersPopUp();
  ~TKTrainNextOrdersPopUp() override;
  bool init() override;

  // (Re)builds the preview from the manager's orders and starts the countdown; the manager calls
  // it again when it makes the next run's orders.
  void initView();
  void updateLabelsText();
  // The one-second countdown to the arrival.
  void updateTrainTimer(float dt);
  void crossButtonPressed(engine::Ref* sender);
  void purchaseButtonPressed(engine::Ref* sender);
  // Off the manager, then off its parent.
  void removePopUp() override;

  const std::vector<std::string>& getItemKeys() const { return m_itemKeys; }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  engine::TableViewCell* createCellForIndex(engine::TableView* table, unsigned int idx) override;

  KW_LAYOUT_MEMBER(engine::Node, tableNode);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, trainTimeTitleLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, trainTimeLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, trainLoadingLbl_);
  KW_LAYOUT_MEMBER(engine::Menu, buttonsMenu_);
  KW_LAYOUT_MEMBER(engine::MenuItem, purchaseMenuItem_);
  KW_LAYOUT_MEMBER(engine::Sprite, priceIcon);
  KW_LAYOUT_MEMBER(engine::LabelTTF, priceLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, buttonTextLbl_);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite_);
  KW_LAYOUT_MEMBER(engine::Sprite, itemImgsBG);

 private:
  void displayLoading(bool shown);
  void createTableView();
  void showShortcut(bool available);
  void arrived();
  void leaveManager();
  bool touchOnTable(engine::Touch* touch) const override;
  void iconPressed() override;
  void iconLifted() override;

  bool m_singleRowDropped = false;
  std::vector<std::string> m_itemKeys;
};
