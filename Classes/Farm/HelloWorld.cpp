// HelloWorld: tile map set-up and the back-key rule.
#include "HelloWorld.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/UI/MysteryBox/TKMysteryBoxManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/UI/VideoAds/TKVideoAdsTicketManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TMXTiledMap.h"

// Sets up the farm layer with its tile map, runs the farm's tasks when the layer enters a scene,
// and decides what the back key closes. The base class calls runEntryTasks from its onEnter; the
// tasks work on the game state that already exists and hand it to the helpers for the video ticket
// and the follow button. The game mode splits the path: a neighbour's farm gets the follow button,
// the player's own farm the ticket and the offer banner.
HelloWorld* HelloWorld::create() { return engine::createAutoreleased<HelloWorld>(); }

engine::Scene* HelloWorld::scene() {
  engine::Scene* scene = engine::Scene::create();
  HelloWorld* layer = create();
  if (scene && layer) scene->addChild(layer, 1, kLayerTag);
  return scene;
}

HelloWorld::~HelloWorld() {
  if (!m_tileMap) return;
  // m_tileMap still holds a reference while the map leaves the child list, and the reset then
  // gives it up.
  removeChildByTag(kTileMapTag, true);
  m_tileMap.reset();
}

bool HelloWorld::init() {
  if (!PanZoomLayer::init()) return false;
  setKeypadEnabled(true);
  m_tileMap = engine::RefPtr<engine::TMXTiledMap>::retain(engine::TMXTiledMap::create("final_Env.tmx"));
  // A map that can't be created doesn't fail init: the layer lives on without it, and getTileMap()
  // then returns null.
  if (m_tileMap) {
    addChild(m_tileMap.get(), 1, kTileMapTag);
  }
  return true;
}

void HelloWorld::runEntryTasks() {
  // With no game state the manager and user pointers below stay null and their tasks drop out; the
  // unread count still runs.
  TKGameState* shown = TKGameState::existingGameState();
  TKControlLayer* hud = TKControlLayer::sharedControlLayer();
  if (hud) hud->showSocialUnreadMessageCount();
  TKTutorialManager* tutorial = shown ? shown->getTutorialManager() : nullptr;
  const TKUser* user = shown ? shown->getUser() : nullptr;
  if (tutorial && user) {
    if (!tutorial->isDone(kTutorialStepCollectTruck) && shown->getGameMode() != kGameModeVisitingNeighbour) {
      tutorial->setPositionsForTutorialArrow();
    }
    // Exactly level 2: a player already at level 3 no longer gets the note here.
    if (!tutorial->isDone(kTutorialStepBreadNote) && user->getLevel() == 2) tutorial->playTutorial(kTutorialStepBreadNote);
  }
  if (TKMysteryBoxManager* boxes = shown ? shown->getMysteryBoxManager() : nullptr) boxes->checkAndRunScheduleForMysteryBox();
  startVideoTicketPlacement(shown);
  if (!shown) return;
  if (shown->getGameMode() == kGameModeVisitingNeighbour) {
    showVisitedFarmsFollowButton(shown, hud);
  } else if (hud) {
    hud->showOfferBanner();
  }
}

void HelloWorld::showVisitedFarmsFollowButton(TKGameState* state, TKControlLayer* hud) {
  const TKUser* neighbour = state->getNeighborUser();
  if (!neighbour) return;
  const std::string userId = neighbour->getUserId();
  TKSocialManagerTwo* social = TKSocialManagerTwo::getSharedInstance();
  // Stands before the HUD check, so the level is passed on even when there is no button to set.
  if (social) social->updateLevel(static_cast<int16_t>(neighbour->getLevel()), userId);
  if (!hud) return;
  if (TKUtil::isBotUser(userId)) {
    hud->hideFollowButton();
    KWLog::log("\n LOG: visited farm %s: follow button hidden", userId.c_str());
    return;
  }
  // Without a social manager the answer counts as hidden. A hidden button leaves the state's
  // following flag as it was.
  const int answer = social ? social->canFollow(userId) : TKSocialManagerTwo::kFollowHidden;
  if (answer == TKSocialManagerTwo::kFollowFollowing || answer == TKSocialManagerTwo::kFollowOpen) {
    const bool following = answer == TKSocialManagerTwo::kFollowFollowing;
    hud->setSelectedFollowButton(following, true);
    state->setIsFollowing(following);
  } else {
    hud->hideFollowButton();
  }
  KWLog::log("\n LOG: visited farm %s: follow button %s", userId.c_str(),
             answer == TKSocialManagerTwo::kFollowFollowing ? "selected"
             : answer == TKSocialManagerTwo::kFollowOpen    ? "unselected"
                                                            : "hidden");
}

void HelloWorld::startVideoTicketPlacement(TKGameState* state) {
  if (!state || state->getGameMode() == kGameModeVisitingNeighbour) return;
  TKVideoAdsTicketManager* tickets = state->getVideoAdsTicketManager();
  const TKUser* user = state->getUser();
  // A player exactly at the unlock level passes, since the test turns away lower levels alone.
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
  // Reached when no ordinary popup claims the key. Each branch returns, so one press closes at
  // most one thing.
  if (manager->shouldRemoveStartUpPopUp()) {
    if (manager->canRemoveCurrentStartUpPopUp()) manager->removeStartUpPopUp();
    return;
  }
  // The build shop is no popup: the back key closes it as a tap beside it does, so the top bar
  // it hid comes back instead of staying hidden behind the exit dialog.
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  if (hud && hud->getIsShopOpen()) {
    hud->closeShopIfOpen(true);
    return;
  }
  KWUtil::showExitDialog();
}
