// TKQuestsPopUp: the achievements popup, read from "TKQuestsPopUp.ccbi": a table with a row for
// every achievement of the manager's ordered list, the completed-stages line, the hint of a held
// stage marker, and the scroll to the first claimable row. Closing with nothing left to claim
// takes the notice off the achievements building.
#pragma once

#include "Classes/UI/PopUpFramework/TKTablePopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

class KWArray;
class TKQuestsCell;

class TKQuestsPopUp : public TKTablePopUp {
 public:
  static constexpr const char* kLayoutFile = "TKQuestsPopUp.ccbi";
  static constexpr float kCellWidth = 795;
  static constexpr float kCellHeight = 148;
  static constexpr int kTouchPriority = -132;
  static constexpr int kTablePriority = -135;
  // Rows the table shows at once; a claimable row among them needs no scroll.
  static constexpr int kVisibleRows = 3;
  static constexpr float kStatusStrokeWidth = 1.2f;

  // The popup (autoreleased) for the popup manager, read from its layout; or none.
  static TKQuestsPopUp* getInstance();
  // A new, initialised node (autoreleased), or none.
  static TKQuestsPopUp* create();
  TKQuestsPopUp();
  ~TKQuestsPopUp() override;

  void initView();
  // Makes, reloads or drops the table for the list.
  void createTableView();
  void scrollToClaimableIndex();
  void enableQuestHintPanel(bool show);
  // The game service's report of every row with progress.
  void loadGameCircleAchievement();
  void closeButtonPressed(engine::Ref* sender);
  // Takes the popup off its parent.
  void removePopUp() override;
  engine::TableViewCell* createCellForIndex(engine::TableView* table, unsigned int index) override;

  KWArray* getRows() const { return m_rows.get(); }
  TKQuestsCell* getTouchedCell() const;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  unsigned int numberOfCellsInTableView(engine::TableView* table) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Node, tableNode);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, questStatusLabel);
  KW_LAYOUT_MEMBER(engine::Menu, crossButtonMenu);
  KW_LAYOUT_MEMBER(engine::Sprite, questHintBG);
  KW_LAYOUT_MEMBER(engine::LabelTTF, hintLabel);

 private:
  bool touchOnTable(engine::Touch* touch) const override;
  void iconPressed() override;
  void iconLifted() override;
  void hideBuildingNoticeWhenNothingClaimable() const;

  KWRef<KWArray> m_rows;
};
