// TKLeaderBoardCell: one row of a leaderboard: the row number, name, level and train points, and
// the visit button that a tap on the row shows. Read from "TKLeaderBoardCell.ccbi".
#pragma once

#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/PopUpFramework/TKLayoutCell.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKLeaderBoardPopUp;
class TKPlayerRankModel;

class TKLeaderBoardCell : public TKLayoutCell {
 public:
  static constexpr int kMenuPriority = -133;
  // Where a visit from a leaderboard row is said to start.
  static constexpr kNeighborVisitFrom kVisitFromLeaderBoard = 3;
  // User types of the visit's analytics event.
  static constexpr int kFriendUserType = 2;
  static constexpr int kFollowerUserType = 5;

  // A new row (autoreleased) of the popup, read from its layout; or none.
  static TKLeaderBoardCell* getInstance(TKLeaderBoardPopUp* popUp);
  // A new, initialised node (autoreleased), or none.
  static TKLeaderBoardCell* create();

  void updateCell(int index, TKPlayerRankModel* row);
  // Shows or hides the visit button.
  void setFarmVisit(bool shown);
  // Visits the row's farm, or goes home for the own row, and closes the popup.
  void visitFarmPressed(engine::Ref* sender);
  // The light look: background "light_slot.jpg", row number and name in black.
  void changeCellBGImageAndLabelsColors();

  TKPlayerRankModel* getRow() const { return m_row.get(); }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Menu, mainMenu);
  KW_LAYOUT_MEMBER(engine::LabelTTF, rankLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, bgSlotImage);
  KW_LAYOUT_MEMBER(engine::LabelTTF, xpLevelLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, userNameLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, trainPointsLabel);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, visitFarmMenuItem);

 private:
  engine::RefPtr<TKPlayerRankModel> m_row;
  engine::WeakPtr<TKLeaderBoardPopUp> m_popUp;
};
