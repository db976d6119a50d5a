// TKNeighbourGameState: the visited neighbour's farm: the neighbour's user record, the like and
// follow facts of the visit and the neighbour's own managers of the farm scene, loaded from the
// neighbour's game state reply. Owned by the game state during a visit.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKFarmSceneManagers.h"

class KWMap;
class TKUser;

class TKNeighbourGameState : public KWObject {
 public:
  TKNeighbourGameState();
  ~TKNeighbourGameState() override;

  // Creates the user record and every manager that is missing.
  void initializeManagers();
  // True when the neighbour's whole state was loaded from the reply's "data".
  bool loadGameStateFromServer(KWMap* response);

  TKUser* getUser() const { return m_user.get(); }
  // The neighbour's managers of the farm scene.
  const TKFarmSceneManagers& scene() const { return m_scene; }
  TKFarmManager* getFarmManager() const { return m_scene.farm(); }
  TKGiftManager* getGiftManager() const { return m_scene.gifts(); }
  TKQuestManager* getQuestManager() const { return m_scene.quests(); }
  TKAnimalManager* getAnimalManager() const { return m_scene.animals(); }
  TKNpcVisitorManager* getNPCVisitorManager() const { return m_scene.visitors(); }
  TKTrainOrdersManager* getTrainOrdersManager() const { return m_scene.trainOrders(); }
  TKTreeRevivalManager* getTreeRevivalManager() const { return m_scene.treeRevival(); }
  TKMakerOutputManager* getMakerOutputManager() const { return m_scene.makerOutputs(); }
  TKRoadSideShopManager* getRoadsideShopMananger() const { return m_scene.roadsideShop(); }
  TKMakerOperationManager* getMakerOperationManager() const { return m_scene.makerOperations(); }

  int getIsLiked() const { return m_isLiked; }
  int getIsFollowing() const { return m_isFollowing; }
  void setIsFollowing(bool following) { m_isFollowing = following ? 1 : 0; }
  int getFollowCount() const { return m_followCount; }
  bool getNeighbourLiked() const { return m_neighbourLiked; }
  void setNeighbourLiked(bool liked) { m_neighbourLiked = liked; }

 private:
  KWRef<TKUser> m_user;
  bool m_neighbourLiked = false;
  TKFarmSceneManagers m_scene;
  int m_isLiked = 0;
  int m_isFollowing = 0;
  int m_followCount = 0;
};
