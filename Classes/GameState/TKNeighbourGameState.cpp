// TKNeighbourGameState: the visit facts and user record of a visit, and the neighbour's managers.
#include "TKNeighbourGameState.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopManager.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "TKOwnedMember.h"
#include "TKUser.h"

// Builds a visited neighbour's farm from one server reply. The user record is read first, then the
// visit facts, then the sections of the farm scene; only when all of these succeed are the shop
// and train order managers told to fetch more. Nothing is rolled back, so a load that returns
// false can leave the object partly filled.
TKNeighbourGameState::TKNeighbourGameState() { m_scene.create(); }

TKNeighbourGameState::~TKNeighbourGameState() {
  KWLog::log("TKNeighbourGameState Destructor");
  // Must run before the scene is released below, while it still hands out the quest manager.
  if (TKQuestManager* quests = m_scene.quests()) quests->unscheduleAllSchedulers();
  TKOwnedMember::drop(m_user);
  m_scene.release();
}

void TKNeighbourGameState::initializeManagers() {
  TKOwnedMember::ensure(m_user);
  m_scene.create();
}

bool TKNeighbourGameState::loadGameStateFromServer(KWMap* response) {
  if (!response) return false;
  initializeManagers();
  KWMap* data = asKWMap(response->getValueForKey("data"));
  KWMap* user = data ? asKWMap(data->getValueForKey("user")) : nullptr;
  if (!user) {
    KWLog::log("\n LOG: TKNeighbourGameState:: the reply holds no user");
    return false;
  }
  // The result is held back so that the visit facts below are read even when the user record
  // fails.
  const bool userLoaded = m_user->loadFromServerMap(user);
  m_isLiked = data->getIntValueForKey("is_liked", 0);
  m_followCount = data->getIntValueForKey("follow_count", 0);
  // 0 not followed, 1 followed, 2 a bot farm that cannot be followed.
  m_isFollowing = data->getIntValueForKey("following", 0);
  // Keeps the state within 0 to 2: a reply of 3 or -1 is stored as 0.
  if (m_isFollowing < 0 || m_isFollowing > 2) {
    KWLog::log("\n LOG: TKNeighbourGameState:: follow state %d read as 0", m_isFollowing);
    m_isFollowing = 0;
  }
  if (!userLoaded) return false;

  if (!m_scene.loadSections(data, true, "TKNeighbourGameState")) return false;
  m_scene.roadsideShop()->loadAvaliableSoltsFromModel();
  m_scene.roadsideShop()->getShopSlotItemsFromServer();
  m_scene.trainOrders()->sendServerCallToLoadOrders();
  return true;
}
