// TKMainController: the tap dispatch, from a move in progress through the object under the finger
// to the truck, train, mole mine and coming-soon cells.
#include "TKMainController.h"


#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Farm/TKExtendedGridController.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Farm/TKUITree.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/MoleMine/TKMoleMineManager.h"
#include "Classes/UI/MoleMine/TKUIMoleMine.h"
#include "Classes/UI/Orders/TKOrderTruck.h"
#include "Classes/UI/TKDailyLogin/TKRacoon.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

namespace {
// In this mine state a tap opens the attribute window; in other states it goes to the mole mine
// manager.
constexpr int kMineWindowState = 2;

bool treeNeedsHelp(TKUIObject* object) {
  auto* tree = dynamic_cast<TKUITree*>(object);
  return tree && tree->doNeedHelpFromNeighbor();
}
}  // namespace

// ---- taps ----

void TKMainController::selectObject(TKUIObject* object) {
  object->setObjectTouchState(kObjectTouchStateSelected);
  // objectSelectTouchEventAtModelPoint prefers this object over the touched one when it picks
  // something up.
  m_selectedObject = object;
}

void TKMainController::selectAndOpenWindow(TKUIObject* object, const engine::Point& touch) {
  // createAttributeWindow is not given the object, so the selection is set before the call.
  selectObject(object);
  createAttributeWindow(m_scene.get(), touch);
}

// Offers a tap to its takers in a fixed order: a train moving in the tutorial, a move in progress,
// the raccoon, the object near the finger and last the special cells. The first that takes it ends
// the search, and the old selection is cleared whatever happens.
void TKMainController::singleTouchEventAtModelPoint(GridPoint point, const engine::Point& touch) {
  TKGameState* state = TKGameState::sharedGameState();
  if (TKFarm* farm = currentFarm()) farm->resetGrowingCropsArray();
  if (m_selectedObject) {
    hideSelectionBar();
    m_selectedObject = nullptr;
  }
  if (TKTrainOrdersManager* train = state->getTrainOrdersManager()) {
    // The tap is swallowed while the tutorial train moves, after the selection has already been
    // cleared.
    if (train->isTrainMovingDuringTutorial()) return;
  }
  // A tap during a move settles that move and does not select another object. confirmMove can
  // leave a held object in place, hence the check afterwards.
  if (m_movingObject) {
    if (isAnimalSprite(m_movingObject.get())) {
      confirmAnimalAddition(m_movingObject->getObjectLocation());
    } else {
      confirmMove();
    }
    // A move that ended lets the tap reach the special cells.
    if (!m_movingObject) handleSpecialObjsSingleTouchEvent(point, touch);
    return;
  }
  if (m_mainLayer) {
    if (auto* raccoon = dynamic_cast<TKRacoon*>(m_mainLayer->getChildByTag(kRaccoonTag))) {
      // The raccoon is asked before the grid, and the tap goes on if it declines.
      if (raccoon->handleSingleTouchEvent(point, touch)) return;
    }
  }
  TKUIObject* object =
      m_gridController ? m_gridController->findObjectInGridTouchWindowNearModelPointAndTouchPoint(point, touch) : nullptr;
  if (object) {
    tapObject(object, point, touch);
    return;
  }
  handleSpecialObjsSingleTouchEvent(point, touch);
}

void TKMainController::tapObject(TKUIObject* object, GridPoint point, const engine::Point& touch) {
  // The handlers below may take the object off the farm, so it is kept alive until the last call
  // has returned.
  engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(object);
  if (ignoreObjectOnNeighbor(object)) return;
  // The object's own first claim on the tap comes before the bubble and tutorial checks, so
  // neither can block it.
  if (object->takeTapFirst()) return;
  if (object->getIsBubbleEffectRunning()) return;
  if (TKTutorialManager::guidedTutorialRunning() && !object->isInTutorialMode()) return;
  handelClickOnObjects(object);
  // Stored at tap time, so that a drag which follows keeps the object's place under the finger.
  setTouchDiffFromBaseForDrag(point, object);
  object->openOnTap(touch);
}

// True means the tap is dropped. This applies only on a neighbour's farm, where a tree answers if
// it needs help, the shop, mailbox and mystery box answer, and other types do not.
bool TKMainController::ignoreObjectOnNeighbor(TKUIObject* object) {
  if (!object || TKGameState::sharedGameState()->getGameMode() != kGameModeVisitingNeighbour) return false;
  switch (object->getObjectType()) {
    case kObjectTypeTree:
      return !treeNeedsHelp(object);
    case kObjectTypeRoadsideShop:
    case kObjectTypeMailbox:
    case kObjectTypeMysteryBox:
      return false;
    default:
      return true;
  }
}

void TKMainController::handelClickOnObjects(TKUIObject* object) {
  if (!object) return;
  // Until the truck step is done the order board gives no bubble or click unless the tutorial
  // points at it. tapObject still goes on to openOnTap.
  if (object->getObjectType() == kObjectTypeOrderBoard && !TKTutorialManager::stepDone(kTutorialStepCollectTruck) && !object->isInTutorialMode()) {
    return;
  }
  object->applyBubbleEffect();
  object->handelClickOnObject();
}

// Handles taps that hit no grid object. A valid map point can reach the truck, a point outside the
// map the train or the mine; coming-soon cells are tried in both cases.
bool TKMainController::handleSpecialObjsSingleTouchEvent(GridPoint point, const engine::Point& touch) {
  if (TKTutorialManager::guidedTutorialRunning()) return false;
  TKGameState* state = TKGameState::sharedGameState();
  if (Settings::isModelPointValid(point, m_backgroundLayer.get())) {
    engine::Node* holder = m_mainLayer ? m_mainLayer->getChildByTag(kTruckNodeTag) : nullptr;
    // The truck and the node that holds it carry the same tag, so the lookup is made twice, one
    // level deeper the second time.
    auto* truck = holder ? dynamic_cast<TKOrderTruck*>(holder->getChildByTag(kTruckNodeTag)) : nullptr;
    // On the road the truck's answer is final, even when it is false, and the coming-soon check is
    // not reached.
    if (truck && Settings::isModelPointOnRoadPath(point)) return truck->handleSingleTouchEvent(point, touch);
    // The coming-soon land lies beyond the grid, on a map large enough for the station.
    comingSoonClicks(point, touch);
    return false;
  }
  if (TKTrainOrdersManager* train = state->getTrainOrdersManager()) {
    if (train->handleSpecialObjsSingleTouchEvent(point, touch)) return true;
  }
  if (state->getGameMode() == kGameModeOwnFarm && m_mainLayer) {
    auto* mine = dynamic_cast<TKUIMoleMine*>(m_mainLayer->getChildByTag(kPopUpTagMoleMine));
    if (mine && mine->confirmToucheOnMine(point, touch)) {
      // The mine becomes the selection before either branch, since the window call does not
      // receive it.
      m_selectedObject = mine;
      if (mine->getMineState() == kMineWindowState) {
        createAttributeWindow(m_scene.get(), touch);
      } else if (TKMoleMineManager* manager = state->getMoleMineManager()) {
        manager->handleTouchOnMoleMine();
      }
      return true;
    }
  }
  comingSoonClicks(point, touch);
  return false;
}

// The cells form an L: row 33 from x 44 to 49, and columns 48 and 49 down to row 35, ten cells in
// total. (44, 33) and (49, 35) belong to it, (44, 34) does not.
bool TKMainController::isComingSoonCell(GridPoint point) {
  if (point.y == 33 && point.x >= 44 && point.x <= 49) return true;
  return (point.x == 48 || point.x == 49) && point.y >= 33 && point.y <= 35;
}

void TKMainController::comingSoonClicks(GridPoint point, const engine::Point&) {
  // The message is kept to the player's own side of the game; visitors to a neighbour get none.
  if (TKGameState::sharedGameState()->getGameMode() == kGameModeVisitingNeighbour) return;
  if (!isComingSoonCell(point)) return;
  showFloatingMessage("MESSAGE_COMING_SOON", Settings::getPositionAt(m_backgroundLayer.get(), point));
}

