// HelloWorld: the farm layer, holding the tile map "final_Env.tmx" (tag 1000) and answering the
// Android back key through the popup manager. Its scene holds it at z 1 with tag 1001.
#pragma once

#include "PanZoomLayer.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

class TKControlLayer;
class TKGameState;

class HelloWorld : public PanZoomLayer {
 public:
  static constexpr int kLayerTag = 1001;
  static constexpr int kTileMapTag = 1000;

  static HelloWorld* create();
  static engine::Scene* scene();
  ~HelloWorld() override;

  bool init() override;
  // Closes the top popup, else the showing start-up popup, else offers to leave the game; a
  // popup that may not be removed now swallows the key.
  void keyBackClicked() override;

  engine::TMXTiledMap* getTileMap() const { return m_tileMap.get(); }

 protected:
  // The farm's tasks on entering the scene, in order: the HUD's unread-message count, the
  // tutorial arrow and the bread note, the mystery box schedule, the video ticket's placement
  // (off a neighbour's farm), then the visited farm's follow button or the own farm's offer
  // banner.
  void runEntryTasks() override;
  // The neighbour's level into the linked users, and the follow button by whether the player
  // may follow the neighbour (hidden on a bot's farm).
  void showVisitedFarmsFollowButton(TKGameState* state, TKControlLayer* hud);
  // Off a neighbour's farm, from the ticket's unlock level.
  void startVideoTicketPlacement(TKGameState* state);

 private:
  engine::RefPtr<engine::TMXTiledMap> m_tileMap;
};
