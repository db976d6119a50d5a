// TKNeighbourGameState: the visited neighbour's farm: the neighbour's user record, the like and
// follow facts of the visit and the neighbour's own managers of the farm scene, loaded from the
// neighbour's game state reply. Owned by the game state during a visit.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;
class TKAnimalManager;
class TKFarmManager;
class TKGiftManager;
class TKMakerOperationManager;
class TKMakerOutputManager;
class TKNpcVisitorManager;
class TKQuestManager;
class TKRoadSideShopManager;
class TKTrainOrdersManager;
class TKTreeRevivalManager;
class TKUser;

class TKNeighbourGameState : public KWObject {
 public:
  TKNeighbourGameState();
  ~TKNeighbourGameState() override;

  // Creates the user record and every manager that is missing.
  void initializeManagers();
  // True when the neighbour's whole state was loaded from the reply's "data".
  bool loadGameStateFromServer(KWMap* response);

  TKUser* getUser() const { return m_user; }
  TKFarmManager* getFarmManager() const { return m_farmManager; }
  TKGiftManager* getGiftManager() const { return m_giftManager; }
  TKQuestManager* getQuestManager() const { return m_questManager; }
  TKAnimalManager* getAnimalManager() const { return m_animalManager; }
  TKNpcVisitorManager* getNPCVisitorManager() const { return m_visitorManager; }
  TKTrainOrdersManager* getTrainOrdersManager() const { return m_trainOrdersManager; }
  TKTreeRevivalManager* getTreeRevivalManager() const { return m_treeRevivalManager; }
  TKMakerOutputManager* getMakerOutputManager() const { return m_makerOutputManager; }
  TKRoadSideShopManager* getRoadsideShopMananger() const { return m_roadsideShopManager; }
  TKMakerOperationManager* getMakerOperationManager() const { return m_makerOperationManager; }

  int getIsLiked() const { return m_isLiked; }
  int getIsFollowing() const { return m_isFollowing; }
  void setIsFollowing(bool following) { m_isFollowing = following ? 1 : 0; }
  int getFollowCount() const { return m_followCount; }
  bool getNeighbourLiked() const { return m_neighbourLiked; }
  void setNeighbourLiked(bool liked) { m_neighbourLiked = liked; }

 private:
  TKUser* m_user = nullptr;
  bool m_neighbourLiked = false;
  TKFarmManager* m_farmManager = nullptr;
  TKGiftManager* m_giftManager = nullptr;
  TKQuestManager* m_questManager = nullptr;
  TKAnimalManager* m_animalManager = nullptr;
  TKNpcVisitorManager* m_visitorManager = nullptr;
  TKTrainOrdersManager* m_trainOrdersManager = nullptr;
  TKTreeRevivalManager* m_treeRevivalManager = nullptr;
  TKMakerOutputManager* m_makerOutputManager = nullptr;
  TKRoadSideShopManager* m_roadsideShopManager = nullptr;
  TKMakerOperationManager* m_makerOperationManager = nullptr;
  int m_isLiked = 0;
  int m_isFollowing = 0;
  int m_followCount = 0;
};
