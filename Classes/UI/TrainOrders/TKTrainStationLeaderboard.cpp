// TKTrainStationLeaderboard: reading the layout, the tap test, the press effect and the popup.
#include "TKTrainStationLeaderboard.h"

#include "Classes/Common/Settings/Settings.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "TKLeaderBoardPopUp.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Sprite.h"

// Builds the board with its glow running and turns a tap on a visible part of its picture into a
// press effect followed by the leaderboard popup. The station calls handleSingleTouchEvent(), and
// the last step of the action started there calls openLeaderBoard(), so the popup waits for the
// effect to end. Listening to the animation manager begins in onEnter() and ends in onExit(), and
// the destructor ends it as well.
TKTrainStationLeaderboard* TKTrainStationLeaderboard::create() {
  return engine::createAutoreleased<TKTrainStationLeaderboard>();
}

TKTrainStationLeaderboard::~TKTrainStationLeaderboard() { stopListeningToAnimationManager(); }

TKTrainStationLeaderboard* TKTrainStationLeaderboard::getInstance() {
  TKTrainStationLeaderboard* board = KWReadLayoutView<TKTrainStationLeaderboard>(kLayoutFile);
  if (!board) return nullptr;
  if (!board->m_boardSp) KWLog::log("\n LOG: layout %s names no boardSp_", kLayoutFile);
  // The glow is started only when the layout's animation manager could be kept, since the next
  // line uses it unchecked.
  if (board->keepLayoutAnimationManager(board))
    board->getAnimationManager()->runAnimationsForSequenceNamed(kGlowTimeline);
  return board;
}

void TKTrainStationLeaderboard::onEnter() {
  engine::Layer::onEnter();
  listenToAnimationManager();
}

void TKTrainStationLeaderboard::onExit() {
  invalidateAnimationManager();
  stopListeningToAnimationManager();
  engine::Layer::onExit();
}

bool TKTrainStationLeaderboard::handleSingleTouchEvent(GridPoint, const engine::Point& touch) {
  if (!m_boardSp) return false;
  const engine::Point local = convertToNodeSpace(touch);
  const engine::Size size = m_boardSp->boundingBox().size;
  KWLog::log("==== Touch: (%f, %f) == Size: (%f, %f)", local.x, local.y, size.width, size.height);
  // Here the picture is measured from the board's origin, not centred on it: one of 120 by 80
  // takes x from 0 to 120 and y from 0 to 80, edges included.
  if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return false;
  TKMainController* controller = TKMainController::getMainController();
  const bool byRendering = controller && controller->getTouchDetectionType() == 1;
  const bool transparent = byRendering ? Settings::isTransparentWithSprite(m_boardSp.get(), touch)
                                       : Settings::isTransparentWithSprite(m_boardSp.get(), touch, kMaskName);
  if (transparent) return false;
  KWLog::log("\n LOG: ===== Train Leaderboard Touched:");
  // ScaleBy multiplies the current scale and its reverse undoes that, so a scale of 1 goes to 1.1
  // and back in 0.18 seconds.
  engine::ScaleBy* press = engine::ScaleBy::create(kPressSeconds, kPressScale);
  runAction(engine::Sequence::create(press, press->reverse(),
                                     engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKTrainStationLeaderboard::openLeaderBoard)),
                                     nullptr));
  return true;
}

void TKTrainStationLeaderboard::openLeaderBoard() {
  TKGameState* state = TKGameState::existingGameState();
  TKPopUpManager* popUps = state ? state->getPopUpManager() : nullptr;
  // Asked before the popup is built, so none is made that could not be shown.
  if (!popUps || !popUps->canAdd()) return;
  if (TKLeaderBoardPopUp* popUp = TKLeaderBoardPopUp::getInstance()) popUps->addAndShowPopUp(popUp);
}
