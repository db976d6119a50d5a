// HelloWorld: the farm layer, holding the tile map "final_Env.tmx" (tag 1000) and answering the
// Android back key through the popup manager. Its scene holds it at z 1 with tag 1001.
#pragma once

#include "PanZoomLayer.h"
#include "platform/engine/Ref.h"

class TKGameState;

namespace engine {
class Scene;
class TMXTiledMap;
}  // namespace engine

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
  // The farm's tasks on entering the scene: the mystery box schedule (every game mode), the video
  // ticket's placement (off a neighbour's farm), the HUD's unread-message count and, on the own
  // farm, its offer banner. The tutorial arrow and the visited farm's follow button are not built
  // yet.
  void runEntryTasks() override;
  // Off a neighbour's farm, from the ticket's unlock level.
  void startVideoTicketPlacement(TKGameState* state);

 private:
  engine::RefPtr<engine::TMXTiledMap> m_tileMap;
};
