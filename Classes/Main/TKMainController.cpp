// TKMainController: scene construction and tear-down.
#include "TKMainController.h"


#include "HelloWorld.h"
#include "KWLog.h"
#include "TKAnalyticsManager.h"
#include "TKAttributeWindow.h"
#include "TKControlLayer.h"
#include "TKExtendedGridController.h"
#include "TKFarmManager.h"
#include "TKGameState.h"
#include "TKGridController.h"
#include "TKShopPurchaseObjectDto.h"
#include "Settings.h"
#include "TKUIDecoration.h"
#include "TKUser.h"
#include "TKUserState.h"
#include "TKUtil.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/TMXLayer.h"
#include "engine/TMXTiledMap.h"

namespace {
TKMainController* s_sharedController = nullptr;
}  // namespace

TKMainController* TKMainController::sharedMainController() {
  if (!s_sharedController) s_sharedController = new TKMainController();
  return s_sharedController;
}

TKMainController* TKMainController::getMainController() { return s_sharedController; }

TKMainController::TKMainController() {
  m_gridController = TKGridController::sharedTKGridController();
  m_gridController->initializeGridObjects();
  m_extendedGridController = TKExtendedGridController::sharedTKExtendedGridController();
  m_extendedGridController->initializeGridObjects();

  m_scene = HelloWorld::scene();
  if (m_scene) {
    m_scene->retain();
    m_mainLayer = dynamic_cast<HelloWorld*>(m_scene->getChildByTag(HelloWorld::kLayerTag));
  }
  if (m_mainLayer) {
    m_mainLayer->retain();
    auto* map = dynamic_cast<engine::TMXTiledMap*>(m_mainLayer->getChildByTag(HelloWorld::kTileMapTag));
    m_backgroundLayer = map ? map->layerNamed("Final_Evn") : nullptr;
  }
  if (m_backgroundLayer) {
    m_backgroundLayer->retain();
  } else {
    KWLog::log("\n LOG: error: Background layer is null in main controller init method ");
  }

  m_controlLayer = TKControlLayer::sharedControlLayer();
  if (m_controlLayer && m_scene) {
    m_scene->addChild(m_controlLayer, 1, kControlLayerTag);
    if (m_mainLayer) m_mainLayer->setPosition(-1940, -1700);
  }
}

TKMainController::~TKMainController() { flushMainController(); }

void TKMainController::hideAttributeWindow() {
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->hideInformationBox(false);
  if (m_attributeWindow) m_attributeWindow->setVisible(false);
}

void TKMainController::removeAttributeWindow(bool clearSelection, bool keepInformationBox) {
  if (!keepInformationBox) {
    if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->hideInformationBox(false);
  }
  if (clearSelection) m_selectedObject = nullptr;
  if (!m_attributeWindow) return;
  TKAttributeWindow* window = m_attributeWindow;
  m_attributeWindow = nullptr;
  window->removeFromParentAndCleanup(true);
}

void TKMainController::refreshAttributeWindow() {
  if (!m_attributeWindow) return;
  m_showShortagePopUp = true;
}

void TKMainController::addBubbleLabel(const std::string& text, const engine::Point& point, float dx, float dy,
                                      bool pointIsOnScreen, const engine::Color3B& colour, bool replaceExisting) {
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  engine::Node* container = hud ? hud->getContainerNode() : nullptr;
  if (!container) return;
  if (container->getChildByTag(kBubbleLabelTag)) {
    if (!replaceExisting) return;
    container->removeChildByTag(kBubbleLabelTag, true);
  }
  engine::Size window = engine::Director::getInstance()->getWinSize();
  float fontSize = window.width >= 1000 ? window.width * 30 / 980 : 30;
  engine::LabelTTF* label = engine::LabelTTF::create(text, TKUtil::kFittingFont, fontSize,
                                                     engine::Size(window.width / 1.2f, 0), engine::TextAlignment::kCenter);
  if (!label) return;
  label->setColor(colour);
  label->enableStroke(engine::Color3B(0, 0, 0), 1.5f);
  engine::Point at = point;
  if (!pointIsOnScreen && m_mainLayer) at = m_mainLayer->convertToWorldSpace(point);
  label->setPosition(at);
  container->addChild(label, 8, kBubbleLabelTag);
  label->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveBy::create(3.5f, engine::Point(dx, dy)), engine::FadeOut::create(3.5f), nullptr),
      engine::RemoveSelf::create(true), nullptr));
}

bool TKMainController::isObjectDraggingMode(GridPoint, const engine::Point& touch) {
  if (!m_movingObject) return false;
  if (m_movingObject->isMyTouch(touch)) {
    if (m_movingObject->getObjectTouchState() != kObjectTouchStateOverlap) {
      m_movingObject->setObjectTouchState(kObjectTouchStateDragged);
    }
    return true;
  }
  if (!m_movingObject->getIsNewlyBought()) m_movingObject->setObjectTouchState(kObjectTouchStatePlaced);
  confirmMove();
  return false;
}

void TKMainController::objectSelectTouchEventAtModelPoint(GridPoint, const engine::Point&) {
  if (m_movingObject) {
    confirmMove();
    return;
  }
  TKUIObject* touched = m_touchedObject;
  if (!touched || !touched->getIsMovable()) return;
  m_movingObject = touched;
  m_touchedObject = nullptr;
  touched->setCurrentLocation(touched->getObjectLocation());
  touched->selectForMoving();
}

void TKMainController::singleTouchEventAtModelPoint(GridPoint point, const engine::Point& touch) {
  m_touchedObject = nullptr;
  if (m_movingObject) {
    confirmMove();
    return;
  }
  TKUIObject* object = m_gridController ? m_gridController->findObjectInGridTouchWindowNearModelPointAndTouchPoint(point, touch) : nullptr;
  if (!object || object->getIsBubbleEffectRunning()) return;
  engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(object);
  object->applyBubbleEffect();
  object->handelClickOnObject();
}

bool TKMainController::applyCurrentActionOnTouchesMovedAtModelPoint(GridPoint point) {
  if (!m_movingObject) return false;
  if (m_extendedGridController && m_extendedGridController->isValidLocationToMove(point, m_movingObject, m_backgroundLayer)) {
    m_movingObject->resetHighlight();
  } else {
    m_movingObject->highlightObjectOnOverLap();
  }
  m_movingObject->setCurrentLocation(point);
  m_movingObject->setLayerPosition(Settings::getPositionAt(m_backgroundLayer, point));
  return true;
}

void TKMainController::confirmMove() {
  TKUIObject* object = m_movingObject;
  if (!object) return;
  engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(object);
  m_movingObject = nullptr;
  object->resetHighlight();
  const GridPoint from = object->getObjectLocation();
  GridPoint to = object->getCurrentLocation();
  if (!m_extendedGridController || !m_extendedGridController->isValidLocationToMove(to, object, m_backgroundLayer)) {
    to = makeGridPoint(-1, -1);
  }
  object->confirmMoveModelAndUIObjectToLoction(to, Settings::getPositionAt(m_backgroundLayer, to), false);
  if (to.x < 0 || to.y < 0) return;
  object->reOrder(m_mainLayer, 1824);
  if (m_gridController && from != to) m_gridController->moveTKUIObjectInObjectAreaGrid(from, to, m_backgroundLayer);
}

void TKMainController::updateSelectionBar(float percent, const engine::Point& point) {
  KWLog::log("\n LOG: TKMainController:: selection bar at %.0f percent at (%.0f, %.0f)", percent, point.x, point.y);
}

void TKMainController::hideSelectionBar() { KWLog::log("\n LOG: TKMainController:: selection bar hidden"); }

bool TKMainController::removeObject(TKUIObject* object, tk_kRemoveOperationType operation) {
  if (!object) return false;
  if (!object->getIsInventoryMovable() && !object->getIsDeletable()) return false;
  if (operation == kRemoveOperationToInventory) {
    KWLog::log("\n LOG: TKMainController:: no inventory to take the object");
    return false;
  }
  engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(object);
  TKObject* model = object->getobjectModel();
  if (TKFarmManager* farms = TKGameState::sharedGameState()->getFarmManager()) {
    farms->removeObject(model, static_cast<tk_kObjectType>(object->getObjectType()));
  }
  if (m_gridController) m_gridController->removeObject(model);
  return true;
}

void TKMainController::adjustFenceForModelPoint(GridPoint point, bool record) {
  auto* fence = dynamic_cast<TKUIDecoration*>(m_movingObject);
  if (!fence) return;
  const GridPoint previous = fence->getCurrentLocation();
  fence->setCurrentLocation(point);
  if (previous.x >= 0 && previous.y >= 0) fence->adjustFence(previous, true, true, record);
  fence->adjustFence(point, true, true, record);
}

bool TKMainController::applyCurrentActionOnTouchesEndAfterMoveAtModelPoint(GridPoint, bool) {
  m_touchedObject = nullptr;
  KWLog::log("\n LOG: TKMainController:: placing after a purchase is not available");
  return false;
}

void TKMainController::featureObjectsBubbleEffectCallback(int type, TKUIObject*) {
  KWLog::log("\n LOG: TKMainController:: feature of object type %d", type);
}

void TKMainController::setPurchaseObjInfo(TKShopPurchaseObjectDto* purchase) {
  if (purchase) purchase->retain();
  if (m_purchaseObjInfo) m_purchaseObjInfo->release();
  m_purchaseObjInfo = purchase;
}

void TKMainController::flushMainController() {
  if (s_sharedController == this) s_sharedController = nullptr;
  if (m_flushed) return;
  m_flushed = true;
  removeAttributeWindow(true, true);
  m_currentOperation = nullptr;
  m_movingObject = m_selectedObject = m_touchedObject = nullptr;
  setPurchaseObjInfo(nullptr);
  if (m_mainLayer) m_mainLayer->release();
  m_mainLayer = nullptr;
  if (m_scene) {
    if (m_scene->getChildByTag(kControlLayerTag)) m_scene->removeChildByTag(kControlLayerTag, true);
    m_scene->removeFromParentAndCleanup(true);
    m_scene->release();
  }
  m_scene = nullptr;
  m_controlLayer = nullptr;
  if (m_gridController) m_gridController->release();
  m_gridController = nullptr;
  if (m_extendedGridController) m_extendedGridController->release();
  m_extendedGridController = nullptr;
  if (m_backgroundLayer) m_backgroundLayer->release();
  m_backgroundLayer = nullptr;
}

void TKMainController::updateAndLogCurrency(int32_t amount, kGArithmaticOperationType operation,
                                            kGPremiumItemType currency, const std::string& reason) {
  TKGameState* state = TKGameState::sharedGameState();
  TKUser* user = state->getUser();
  switch (currency) {
    case kGPremiumItemTypeGems:
    case kGPremiumItemTypeGemsToo:
      if (user) user->updateBucks(operation, amount);
      break;
    case kGPremiumItemTypeCoins:
      if (user) user->updateCoins(operation, amount);
      break;
    case kGPremiumItemTypeVouchers:
      if (user) user->updateVouchers(operation, amount);
      break;
    case kGPremiumItemTypeTrainPoints:
      // Train points are added: a subtraction adds minus the magnitude, whatever its sign.
      if (operation == kGArithmaticOperationTypeSubtract) amount = amount < 0 ? amount : -amount;
      if (state->getUserStats()) state->getUserStats()->addAndUpdateTrainPoints(amount);
      break;
  }
  TKAnalyticsManager::sharedTKAnalyticsManager()->logCurrencyUpdateEvent(amount, operation, currency, reason);
}
