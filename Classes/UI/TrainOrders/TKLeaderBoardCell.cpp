// TKLeaderBoardCell: filling a row and the visit from it.
#include "TKLeaderBoardCell.h"

#include <string>

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "TKLeaderBoardPopUp.h"
#include "TKPlayerRankManager.h"
#include "TKPlayerRankModel.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "services/analytics/TKAnalyticsManager.h"

namespace {

// Fills one leaderboard row and starts the farm visit from it. The popup that lists the rows calls
// getInstance, then updateCell with a position and a rank model; the row keeps that model, because
// the visit button later reads the player from it. The popup is held only weakly, so a row does
// not keep its own popup alive. The visit runs through the game state's neighbour manager, and the
// popup is closed last.
constexpr const char* kLayoutFile = "TKLeaderBoardCell.ccbi";
const engine::Color3B kOwnNameColour(4, 252, 255);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);

// Without a user the id is empty, so a row with a real player id is not taken for the own one.
std::string ownUserId() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? user->getUserId() : std::string();
}

}  // namespace

TKLeaderBoardCell* TKLeaderBoardCell::getInstance(TKLeaderBoardPopUp* popUp) {
  TKLeaderBoardCell* cell = KWReadLayoutView<TKLeaderBoardCell>(kLayoutFile);
  if (!cell) return nullptr;
  cell->m_popUp = popUp;
  if (cell->mainMenu) cell->mainMenu->setHandlerPriority(kMenuPriority);
  return cell;
}

TKLeaderBoardCell* TKLeaderBoardCell::create() { return engine::createAutoreleased<TKLeaderBoardCell>(); }

void TKLeaderBoardCell::updateCell(int index, TKPlayerRankModel* row) {
  // Replaced even by null: such a row keeps its old texts, but its visit button does nothing.
  m_row = engine::RefPtr<TKPlayerRankModel>::retain(row);
  if (!row) return;
  // Positions count from 0 and ranks from 1, so index 0 shows "1".
  TKNodeText::setText(rankLabel.get(), std::to_string(index + 1));
  TKNodeText::setText(userNameLabel.get(), row->getPlayerFarmName());
  // Set on every fill, so a row reused for another player does not keep the own-name colour.
  if (userNameLabel) userNameLabel->setColor(row->getPlayerId() == ownUserId() ? kOwnNameColour : kWhite);
  TKNodeText::setText(xpLevelLabel.get(), std::to_string(row->getPlayerLevel()));
  TKNodeText::setText(trainPointsLabel.get(), std::to_string(row->getPlayerTrainPoints()));
}

void TKLeaderBoardCell::setFarmVisit(bool shown) {
  if (visitFarmMenuItem) visitFarmMenuItem->setVisible(shown);
}

// Call it after updateCell, which would otherwise colour the name again. The own name turns black
// here too.
void TKLeaderBoardCell::changeCellBGImageAndLabelsColors() {
  if (bgSlotImage) TKUtil::setSpriteTexture(bgSlotImage.get(), "light_slot.jpg");
  if (rankLabel) rankLabel->setColor(kBlack);
  if (userNameLabel) userNameLabel->setColor(kBlack);
}

void TKLeaderBoardCell::visitFarmPressed(engine::Ref*) {
  if (!m_row) return;
  // Closing the popup may release its rows, this one included, so the row, the popup and the model
  // are held until the method ends. The popup's reference is empty if it is already gone.
  engine::RefPtr<TKLeaderBoardCell> self = engine::RefPtr<TKLeaderBoardCell>::retain(this);
  engine::RefPtr<TKLeaderBoardPopUp> popUp = engine::RefPtr<TKLeaderBoardPopUp>::retain(m_popUp.get());
  engine::RefPtr<TKPlayerRankModel> row = m_row;
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  TKGameState* state = TKGameState::sharedGameState();
  // Set before the visit starts, so that the origin is in place when the farm is loaded.
  state->setNeighborVisitFrom(kVisitFromLeaderBoard);
  TKNeighborVisitManager* visits = state->getNeighborManager();
  visits->setIsFBFriend(false);
  // A tap on the own row leads home instead of opening the own farm as a visitor.
  if (row->getPlayerId() == ownUserId()) {
    visits->loadHome();
  } else {
    visits->visitNeighbor(row->getPlayerId());
  }
  TKPlayerRankManager* ranks = state->getPlayerRankManager();
  // Without a rank manager the visit is logged as one to a friend. The event is also sent for the
  // own row.
  const bool friends = !ranks || ranks->getSelectedTab() == kGLeaderBoardTabFriends;
  TKAnalyticsManager::sharedTKAnalyticsManager()->logVistFriendOrFollowerForm(
      friends ? "VISITFRIENDFARM" : "VISITFOLLOWERFARM", row->getPlayerId(), friends ? kFriendUserType : kFollowerUserType);
  // Done before the test for the popup, so the delegate is cleared even when the popup is already
  // gone.
  if (ranks) ranks->makeDelegateNull();
  // Taken off the screen once, through the popup manager that stacked it.
  if (!popUp) return;
  TKPopUpManager* manager = state->getPopUpManager();
  if (manager) manager->removeShownPopUp(popUp.get());
}

engine::SEL_MenuHandler TKLeaderBoardCell::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"visitFarmPressed", ENGINE_MENU_SEL(TKLeaderBoardCell::visitFarmPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
