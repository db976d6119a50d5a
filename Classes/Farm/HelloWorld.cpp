// HelloWorld: tile map set-up and the back-key rule.
#include "HelloWorld.h"

#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/MysteryBox/TKMysteryBoxManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/UI/VideoAds/TKVideoAdsTicketManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TMXTiledMap.h"

HelloWorld* HelloWorld::create() { return engine::createAutoreleased<HelloWorld>(); }

engine::Scene* HelloWorld::scene() {
  engine::Scene* scene = engine::Scene::create();
  HelloWorld* layer = create();
  if (scene && layer) scene->addChild(layer, 1, kLayerTag);
  return scene;
}

HelloWorld::~HelloWorld() {
  if (!m_tileMap) return;
  removeChildByTag(kTileMapTag, true);
  m_tileMap.reset();
}

bool HelloWorld::init() {
  if (!PanZoomLayer::init()) return false;
  setKeypadEnabled(true);
  m_tileMap = engine::RefPtr<engine::TMXTiledMap>::retain(engine::TMXTiledMap::create("final_Env.tmx"));
  if (m_tileMap) {
    addChild(m_tileMap.get(), 1, kTileMapTag);
  }
  return true;
}

void HelloWorld::runEntryTasks() {
  TKGameState* shown = TKGameState::existingGameState();
  TKTutorialManager* tutorial = shown ? shown->getTutorialManager() : nullptr;
  const TKUser* user = shown ? shown->getUser() : nullptr;
  if (tutorial && user) {
    if (!tutorial->isDone(kTutorialStepCollectTruck) && shown->getGameMode() != kGameModeVisitingNeighbour) {
      tutorial->setPositionsForTutorialArrow();
    }
    if (!tutorial->isDone(kTutorialStepBreadNote) && user->getLevel() == 2) tutorial->playTutorial(kTutorialStepBreadNote);
  }
  if (TKMysteryBoxManager* boxes = shown ? shown->getMysteryBoxManager() : nullptr) boxes->checkAndRunScheduleForMysteryBox();
  startVideoTicketPlacement(shown);
  TKControlLayer* hud = TKControlLayer::sharedControlLayer();
  if (!hud) return;
  hud->showSocialUnreadMessageCount();
  TKGameState* state = TKGameState::sharedGameState();
  if (state && state->getGameMode() != kGameModeVisitingNeighbour) hud->showOfferBanner();
}

void HelloWorld::startVideoTicketPlacement(TKGameState* state) {
  if (!state || state->getGameMode() == kGameModeVisitingNeighbour) return;
  TKVideoAdsTicketManager* tickets = state->getVideoAdsTicketManager();
  const TKUser* user = state->getUser();
  if (!tickets || !user || user->getLevel() < TKGameConstants::sharedGameConstants()->getvideoAdsTicketLevel()) return;
  tickets->runPlacementSchedule();
}

void HelloWorld::keyBackClicked() {
  TKPopUpManager* manager = TKGameState::sharedGameState()->getPopUpManager();
  if (!manager) return;
  if (manager->shouldRemovePopUp()) {
    if (manager->canRemoveCurrentPopUp()) manager->removeCurrentPopUp();
    return;
  }
  if (manager->shouldRemoveStartUpPopUp()) {
    if (manager->canRemoveCurrentStartUpPopUp()) manager->removeStartUpPopUp();
    return;
  }
  KWUtil::showExitDialog();
}
