// The managers that draw and run one farm, held alike by the player's own game state and by a
// visited neighbour's: farm, gifts, achievements, animals, visitors, train orders, tree revival,
// maker outputs, the roadside shop and maker operations. Owns each of them, and reads the
// sections of a reply that fill them.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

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

class TKFarmSceneManagers {
 public:
  TKFarmSceneManagers();
  ~TKFarmSceneManagers();
  TKFarmSceneManagers(const TKFarmSceneManagers&) = delete;
  TKFarmSceneManagers& operator=(const TKFarmSceneManagers&) = delete;

  // Makes every manager that is missing, in the order of the members.
  void create();
  // Releases every manager, in the order of the members.
  void release();
  // Reads the sections of a game state reply's "data" that fill these managers, in their fixed
  // order ("gift_boxes" only for a visited farm); false at the first reader that fails, logged
  // with the owner's name.
  bool loadSections(KWMap* data, bool visitedFarm, const char* owner);

  TKFarmManager* farm() const { return m_farmManager.get(); }
  TKGiftManager* gifts() const { return m_giftManager.get(); }
  TKQuestManager* quests() const { return m_questManager.get(); }
  TKAnimalManager* animals() const { return m_animalManager.get(); }
  TKNpcVisitorManager* visitors() const { return m_visitorManager.get(); }
  TKTrainOrdersManager* trainOrders() const { return m_trainOrdersManager.get(); }
  TKTreeRevivalManager* treeRevival() const { return m_treeRevivalManager.get(); }
  TKMakerOutputManager* makerOutputs() const { return m_makerOutputManager.get(); }
  TKRoadSideShopManager* roadsideShop() const { return m_roadsideShopManager.get(); }
  TKMakerOperationManager* makerOperations() const { return m_makerOperationManager.get(); }

 private:
  KWRef<TKFarmManager> m_farmManager;
  KWRef<TKGiftManager> m_giftManager;
  engine::RefPtr<TKQuestManager> m_questManager;
  KWRef<TKAnimalManager> m_animalManager;
  engine::RefPtr<TKNpcVisitorManager> m_visitorManager;
  engine::RefPtr<TKTrainOrdersManager> m_trainOrdersManager;
  engine::RefPtr<TKTreeRevivalManager> m_treeRevivalManager;
  KWRef<TKMakerOutputManager> m_makerOutputManager;
  engine::RefPtr<TKRoadSideShopManager> m_roadsideShopManager;
  KWRef<TKMakerOperationManager> m_makerOperationManager;
};
