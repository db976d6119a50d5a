// TKNeighbourGameState: the sections a visit reads, as one table, and the neighbour's managers.
#include "TKNeighbourGameState.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "Classes/Animals/TKAnimalManager.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/Makers/TKMakerOperationManager.h"
#include "Classes/Makers/TKMakerOutputManager.h"
#include "Classes/UI/Visitors/TKNpcVisitorManager.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopManager.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "Classes/Social/TKTreeRevivalManager.h"
#include "TKUser.h"

namespace {

template <class T>
void ensure(T*& held) {
  if (!held) held = new T();
}

template <class T>
void drop(T*& held) {
  if (held) held->release();
  held = nullptr;
}

enum class Json { Map, Array };

struct VisitSection {
  const char* key;
  // A value of another type counts as missing.
  Json type;
  // Reads a present section of the right type; false fails the visit.
  bool (*read)(TKNeighbourGameState& state, KWObject* value);
  // Runs when the section is missing; null skips it.
  void (*ifMissing)(TKNeighbourGameState& state);
};

// In the order they are read, after the user record and the visit facts.
const VisitSection kVisitSections[] = {
    {"achievements", Json::Array,
     [](TKNeighbourGameState& s, KWObject* v) { return s.getQuestManager()->loadFromServer(asKWArray(v)); },
     [](TKNeighbourGameState& s) { s.getQuestManager()->populateSortedVGItems(); }},
    {"train", Json::Map,
     [](TKNeighbourGameState& s, KWObject* v) { return s.getTrainOrdersManager()->populateTrainModel(asKWMap(v)); },
     nullptr},
    {"gift_boxes", Json::Array,
     [](TKNeighbourGameState& s, KWObject* v) { return s.getGiftManager()->loadFromServer(asKWArray(v)); }, nullptr},
    {"animals", Json::Array,
     [](TKNeighbourGameState& s, KWObject* v) { return s.getAnimalManager()->loadAnimalsArrayFromServer(asKWArray(v)); },
     nullptr},
    {"maker_operations", Json::Array,
     [](TKNeighbourGameState& s, KWObject* v) { return s.getMakerOperationManager()->loadArrayFromServer(asKWArray(v)); },
     nullptr},
    {"maker_outputs", Json::Array,
     [](TKNeighbourGameState& s, KWObject* v) { return s.getMakerOutputManager()->loadArrayFromServer(asKWArray(v)); },
     nullptr},
    {"grid_objs", Json::Map,
     [](TKNeighbourGameState& s, KWObject* v) { return s.getFarmManager()->loadGridObjectsFromServer(asKWMap(v)); },
     nullptr},
    {"npc_visitors", Json::Array,
     [](TKNeighbourGameState& s, KWObject* v) { return s.getNPCVisitorManager()->loadArrayFromServer(asKWArray(v)); },
     nullptr},
    {"tree_revival", Json::Array,
     [](TKNeighbourGameState& s, KWObject* v) { return s.getTreeRevivalManager()->loadFromServer(asKWArray(v)); },
     nullptr},
};

}  // namespace

TKNeighbourGameState::TKNeighbourGameState() {
  ensure(m_farmManager);
  ensure(m_giftManager);
  ensure(m_questManager);
  ensure(m_animalManager);
  ensure(m_visitorManager);
  ensure(m_trainOrdersManager);
  ensure(m_treeRevivalManager);
  ensure(m_makerOutputManager);
  ensure(m_roadsideShopManager);
  ensure(m_makerOperationManager);
}

TKNeighbourGameState::~TKNeighbourGameState() {
  KWLog::log("TKNeighbourGameState Destructor");
  if (m_questManager) m_questManager->unscheduleAllSchedulers();
  drop(m_user);
  drop(m_farmManager);
  drop(m_giftManager);
  drop(m_questManager);
  drop(m_animalManager);
  drop(m_visitorManager);
  drop(m_trainOrdersManager);
  drop(m_treeRevivalManager);
  drop(m_makerOutputManager);
  drop(m_roadsideShopManager);
  drop(m_makerOperationManager);
}

void TKNeighbourGameState::initializeManagers() {
  ensure(m_user);
  ensure(m_farmManager);
  ensure(m_giftManager);
  ensure(m_questManager);
  ensure(m_animalManager);
  ensure(m_visitorManager);
  ensure(m_trainOrdersManager);
  ensure(m_treeRevivalManager);
  ensure(m_makerOutputManager);
  ensure(m_roadsideShopManager);
  ensure(m_makerOperationManager);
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
  const bool userLoaded = m_user->loadFromServerMap(user);
  m_isLiked = data->getIntValueForKey("is_liked", 0);
  m_followCount = data->getIntValueForKey("follow_count", 0);
  m_isFollowing = data->getIntValueForKey("following", 0);
  if (!userLoaded) return false;

  for (const VisitSection& section : kVisitSections) {
    KWObject* value = data->getValueForKey(section.key);
    const bool present = section.type == Json::Map ? asKWMap(value) != nullptr : asKWArray(value) != nullptr;
    if (!present) {
      if (section.ifMissing) section.ifMissing(*this);
      continue;
    }
    if (!section.read(*this, value)) {
      KWLog::log("\n LOG: TKNeighbourGameState:: section %s cannot be read", section.key);
      return false;
    }
  }
  m_roadsideShopManager->loadAvaliableSoltsFromModel();
  m_roadsideShopManager->getShopSlotItemsFromServer();
  m_trainOrdersManager->sendServerCallToLoadOrders();
  return true;
}
