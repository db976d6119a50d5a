// TKMainController: scene construction and tear-down.
#include "TKMainController.h"

#include "HelloWorld.h"
#include "KWLog.h"
#include "TKAnalyticsManager.h"
#include "TKControlLayer.h"
#include "TKExtendedGridController.h"
#include "TKGameState.h"
#include "TKGridController.h"
#include "TKUserState.h"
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

void TKMainController::hideAttributeWindow() {}

void TKMainController::flushMainController() {
  if (s_sharedController == this) s_sharedController = nullptr;
  if (m_flushed) return;
  m_flushed = true;
  m_movingObject = m_selectedObject = m_touchedObject = nullptr;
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
