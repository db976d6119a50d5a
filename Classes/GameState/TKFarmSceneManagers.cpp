// The managers of one farm: made and released in the order of the members.
#include "TKFarmSceneManagers.h"

#include <cstring>

#include "Classes/Animals/TKAnimalManager.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Makers/TKMakerOperationManager.h"
#include "Classes/Makers/TKMakerOutputManager.h"
#include "Classes/Social/TKTreeRevivalManager.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopManager.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "Classes/UI/Visitors/TKNpcVisitorManager.h"
#include "TKOwnedMember.h"
#include "TKStateSection.h"

namespace {

using Scene = TKFarmSceneManagers;
using V = KWObject*;
// Owns the managers of one farm and fills them from the sections of a game-state reply. Each row
// of the table ties a section key and its JSON shape to a function that hands the value to one
// manager, and loadSections walks the rows from top to bottom. The functions use the managers
// without a null check, so create must run before loadSections. The roadside shop manager has no
// row and gets nothing from this table.
constexpr TKSectionJson kMap = TKSectionJson::Map;
// A row's shape must agree with the cast in its function: Array rows use asKWArray and Map rows
// asKWMap.
constexpr TKSectionJson kArray = TKSectionJson::Array;

// In the order they are read.
const TKStateSection<Scene> kSceneSections[] = {
    {"achievements", kArray, [](Scene& s, V v) { return s.quests()->loadFromServer(asKWArray(v)); },
     [](Scene& s) { s.quests()->populateSortedVGItems(); }},
    {"train", kMap, [](Scene& s, V v) { return s.trainOrders()->populateTrainModel(asKWMap(v)); }, nullptr},
    {"gift_boxes", kArray, [](Scene& s, V v) { return s.gifts()->loadFromServer(asKWArray(v)); }, nullptr},
    {"animals", kArray, [](Scene& s, V v) { return s.animals()->loadAnimalsArrayFromServer(asKWArray(v)); }, nullptr},
    {"maker_operations", kArray, [](Scene& s, V v) { return s.makerOperations()->loadArrayFromServer(asKWArray(v)); },
     nullptr},
    {"maker_outputs", kArray, [](Scene& s, V v) { return s.makerOutputs()->loadArrayFromServer(asKWArray(v)); }, nullptr},
    {"grid_objs", kMap, [](Scene& s, V v) { return s.farm()->loadGridObjectsFromServer(asKWMap(v)); }, nullptr},
    {"npc_visitors", kArray, [](Scene& s, V v) { return s.visitors()->loadArrayFromServer(asKWArray(v)); }, nullptr},
    {"tree_revival", kArray, [](Scene& s, V v) { return s.treeRevival()->loadFromServer(asKWArray(v)); }, nullptr},
};

// The player's own gift boxes are read by the game state's own table.
const char kVisitOnlySection[] = "gift_boxes";

}  // namespace

TKFarmSceneManagers::TKFarmSceneManagers() = default;

// Calls release explicitly because C++ would otherwise destroy the members in the reverse of their
// declared order.
TKFarmSceneManagers::~TKFarmSceneManagers() { release(); }

void TKFarmSceneManagers::create() {
  TKOwnedMember::ensure(m_farmManager);
  TKOwnedMember::ensure(m_giftManager);
  TKOwnedMember::ensure(m_questManager);
  TKOwnedMember::ensure(m_animalManager);
  TKOwnedMember::ensure(m_visitorManager);
  TKOwnedMember::ensure(m_trainOrdersManager);
  TKOwnedMember::ensure(m_treeRevivalManager);
  TKOwnedMember::ensure(m_makerOutputManager);
  TKOwnedMember::ensure(m_roadsideShopManager);
  TKOwnedMember::ensure(m_makerOperationManager);
}

// Keep this sequence equal to the one in create when a manager is added; a manager left out here
// would be released only by its member's own destructor, after the others.
void TKFarmSceneManagers::release() {
  TKOwnedMember::drop(m_farmManager);
  TKOwnedMember::drop(m_giftManager);
  TKOwnedMember::drop(m_questManager);
  TKOwnedMember::drop(m_animalManager);
  TKOwnedMember::drop(m_visitorManager);
  TKOwnedMember::drop(m_trainOrdersManager);
  TKOwnedMember::drop(m_treeRevivalManager);
  TKOwnedMember::drop(m_makerOutputManager);
  TKOwnedMember::drop(m_roadsideShopManager);
  TKOwnedMember::drop(m_makerOperationManager);
}

// A failure does not undo earlier rows. If "animals" fails, the achievements and train data are
// already loaded, while the maker, grid, visitor and tree revival sections are not read.
bool TKFarmSceneManagers::loadSections(KWMap* data, bool visitedFarm, const char* owner) {
  for (const TKStateSection<Scene>& section : kSceneSections) {
    if (!visitedFarm && std::strcmp(section.key, kVisitOnlySection) == 0) continue;
    // Only Failed stops the walk; any other result goes on to the next section.
    if (section.readFrom(data, *this, owner) == TKSectionRead::Failed) return false;
  }
  return true;
}
