// TKQuestsPopUp: the achievements popup, read from "TKQuestsPopUp.ccbi": a table with a row for
// every achievement of the manager's ordered list, the completed-stages line, the hint of a held
// stage marker, and the scroll to the first claimable row. Closing with nothing left to claim
// takes the notice off the achievements building.
#pragma once

#include "Classes/UI/PopUpFramework/TKTablePopUp.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"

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
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  unsigned int numberOfCellsInTableView(engine::TableView* table) override;

  // Laid-out members.
  engine::RefPtr<engine::Node> tableNode;
  engine::RefPtr<engine::Sprite> backgroundSprite;
  engine::RefPtr<engine::LabelTTF> titleLabel;
  engine::RefPtr<engine::LabelTTF> questStatusLabel;
  engine::RefPtr<engine::Menu> crossButtonMenu;
  engine::RefPtr<engine::Sprite> questHintBG;
  engine::RefPtr<engine::LabelTTF> hintLabel;

 private:
  bool touchOnTable(engine::Touch* touch) const override;
  void iconPressed() override;
  void iconLifted() override;
  void hideBuildingNoticeWhenNothingClaimable() const;

  KWRef<KWArray> m_rows;
};
