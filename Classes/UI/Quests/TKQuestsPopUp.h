// TKQuestsPopUp: the achievements popup, read from "TKQuestsPopUp.ccbi": a table with a row for
// every achievement of the manager's ordered list, the completed-stages line, the hint of a held
// stage marker, and the scroll to the first claimable row. Closing with nothing left to claim
// takes the notice off the achievements building.
#pragma once

#include "Classes/UI/PopUpFramework/TKBasePopUp.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/MemberVariableAssigner.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/TableViewDataSource.h"
#include "platform/engine/TableViewDelegate.h"

class KWArray;
class TKQuestsCell;

namespace engine {
class Event;
class LabelTTF;
class Menu;
class Sprite;
class TableView;
class Touch;
}  // namespace engine

class TKQuestsPopUp : public TKBasePopUp,
                      public engine::SelectorResolver,
                      public engine::TableViewDelegate,
                      public engine::TableViewDataSource,
                      public engine::MemberVariableAssigner {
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
  ~TKQuestsPopUp() override;
  bool init() override;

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
  engine::TableViewCell* createCellForIndex(engine::TableView* table, unsigned int index);

  KWArray* getRows() const { return m_rows.get(); }
  engine::TableView* getTableView() const { return m_tableView.get(); }
  TKQuestsCell* getTouchedCell() const { return m_touchedCell.get(); }
  int getTouchCount() const { return m_touchCount; }

  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchMoved(engine::Touch*, engine::Event*) override {}
  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref*, const char*) override { return nullptr; }
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  bool hasFixedCellSize() override { return true; }
  engine::Size cellSizeForTable(engine::TableView* table) override;
  engine::Size cellSizeForIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
  void scrollViewDidScroll(engine::ScrollView*) override {}
  void scrollViewDidZoom(engine::ScrollView*) override {}

  // Laid-out members.
  engine::RefPtr<engine::Node> tableNode;
  engine::RefPtr<engine::Sprite> backgroundSprite;
  engine::RefPtr<engine::LabelTTF> titleLabel;
  engine::RefPtr<engine::LabelTTF> questStatusLabel;
  engine::RefPtr<engine::Menu> crossButtonMenu;
  engine::RefPtr<engine::Sprite> questHintBG;
  engine::RefPtr<engine::LabelTTF> hintLabel;

 private:
  bool touchInTable(engine::Touch* touch) const;
  void hideBuildingNoticeWhenNothingClaimable() const;

  KWRef<KWArray> m_rows;
  engine::RefPtr<engine::TableView> m_tableView;
  engine::WeakPtr<TKQuestsCell> m_touchedCell;
  int m_touchCount = 0;
  // The finger that began while no other was down.
  int m_pressingTouch = -1;
};
