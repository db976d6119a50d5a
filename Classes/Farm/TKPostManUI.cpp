// TKPostManUI: the postman's paths, his walk in, the stop at the box and his leaving.
#include "TKPostManUI.h"

#include "Classes/Backend/Models/TKGiftModel.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Catalogue/FarmObjects/TKVGPathPoints.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/UI/MessageUI/TKPostMan.h"

namespace {

// Walks the postman to the gift box and off the farm again. Creation builds both paths and puts
// him at the first coming point; startComingAnimation then adds the figure and starts the walk.
// The path callbacks turn him, arrival plays the put-down timeline, and leaving informs the gift
// manager before the base class finishes.
TKGiftManager* giftManager() {
  TKGameState* state = TKGameState::existingGameState();
  return state ? state->getGiftManager() : nullptr;
}

template <std::size_t N>
KWRef<KWArray> pathOf(const GridPoint (&points)[N]) {
  KWRef<KWArray> path = KWMakeRef<KWArray>();
  for (const GridPoint& point : points) path->addValue(KWMakeRef<TKVGPathPoints>(point.x, point.y).get());
  return path;
}

}  // namespace

TKPostManUI* TKPostManUI::create() { return engine::createAutoreleased<TKPostManUI>(); }

// The base class is initialised before the paths are handed to it.
bool TKPostManUI::init() {
  if (!TKWalkCharacterUI::init()) return false;
  createPaths();
  if (m_comingPathPoints->count() > 0) {
    setPosition(Settings::getPositionAt(static_cast<TKVGPathPoints*>(m_comingPathPoints->getValueAtIndex(0))));
  }
  return true;
}

void TKPostManUI::createPaths() {
  m_comingPathPoints = pathOf(kComingPath);
  TKGiftManager* gifts = giftManager();
  if (TKGiftModel* box = gifts ? gifts->getPlaceAbleGiftModel() : nullptr) {
    const GridPoint at = box->getLocation();
    // The walk ends one cell short of the box in x: a box at (20, 15) adds (19, 15). Without a box
    // the fixed path is used as it is.
    m_comingPathPoints->addValue(KWMakeRef<TKVGPathPoints>(at.x - 1, at.y).get());
  }
  m_goingPathPoints = pathOf(kGoingPath);
  setPaths(m_goingPathPoints.get(), m_comingPathPoints.get(), kDefaultWalkingSpeed);
}

// A missing figure or farm layer is skipped, but the walk is started regardless.
void TKPostManUI::startComingAnimation() {
  if (TKPostMan* figure = TKPostMan::getInstance()) {
    figure->playAnimation(TKPostMan::kWalkTimeline, 0);
    addChild(figure);
    m_postMan = figure;
  }
  TKMainController* controller = TKMainController::getMainController();
  if (HelloWorld* farm = controller ? controller->getMainLayer() : nullptr) farm->addChild(this, kZOrderRaised);
  moveOnComingPath();
}

void TKPostManUI::faceLeftAtTurn() {
  // Negative scale mirrors the figure. Both paths share this turn index.
  if (getPathIndex() == kTurnPathIndex && m_postMan) m_postMan->setScaleX(-1);
}

void TKPostManUI::comingPathCallback() { faceLeftAtTurn(); }

void TKPostManUI::goingPathCallback() { faceLeftAtTurn(); }

void TKPostManUI::reachedAtdestination() {
  if (TKPostMan* figure = m_postMan.get()) {
    // Undoes the mirroring from the turn before the put-down timeline plays.
    figure->setScaleX(1);
    figure->playAnimation(TKPostMan::kPutDownTimeline, 0);
  }
  setPosition(getPositionX() + kPutDownShiftX, getPositionY() + kPutDownShiftY);
}

void TKPostManUI::leavingFarmCallback() {
  // The gift manager may let go of this postman when it calls the next one.
  engine::RefPtr<TKPostManUI> self = engine::RefPtr<TKPostManUI>::retain(this);
  if (TKGiftManager* gifts = giftManager()) gifts->handlePostManLeavingFarm();
  // Runs last and still uses this object, which is why the reference above must span both calls.
  TKWalkCharacterUI::leavingFarmCallback();
}
