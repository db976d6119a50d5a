// TKMainController: scene construction and tear-down.
#include "TKMainController.h"

#include "HelloWorld.h"
#include "KWLog.h"
#include "TKControlLayer.h"
#include "TKExtendedGridController.h"
#include "TKGridController.h"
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
