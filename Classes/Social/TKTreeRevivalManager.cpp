// TKTreeRevivalManager: what it takes from the server.
#include "TKTreeRevivalManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "TKHelpModel.h"
#include "Classes/Backend/Models/TKObject.h"
#include "Classes/Backend/Models/TKTrees.h"

bool TKTreeRevivalManager::loadFromServer(KWArray* entries) {
  m_entries = KWRef<KWArray>::retain(entries);
  clearHelpItems();
  return TKAskHelpManager::loadFromServer(entries);
}

TKHelpModel* TKTreeRevivalManager::getTreeRevivalModelByTreeObject(TKTrees* tree) const {
  KWArray* records = getHelpItems();
  if (!tree || !records) return nullptr;
  for (int i = 0; i < records->count(); ++i) {
    auto* record = static_cast<TKHelpModel*>(records->getValueAtIndex(i));
    if (record->getClientID() == tree->getClientId()) return record;
  }
  return nullptr;
}

bool TKTreeRevivalManager::askForHelpForTree(TKTrees* tree) {
  if (!tree) return false;
  TKHelpModel* record = getTreeRevivalModelByTreeObject(tree);
  if (!record) {
    KWRef<TKHelpModel> created = KWMakeRef<TKHelpModel>();
    created->setClientID(tree->getClientId());
    addObject(created.get());
    record = created.get();
  }
  record->setHelpStatus(kHelpTypeAsked);
  TKDeltaManager::sharedDeltaManager()->addObject(record, kObjectTypeTreeRevival);
  return true;
}

void TKTreeRevivalManager::reviveNeighborTree(TKTrees* tree) {
  if (TKGameState::sharedGameState()->getGameMode() != kGameModeVisitingNeighbour) return;
  if (TKHelpModel* record = getTreeRevivalModelByTreeObject(tree)) record->setHelpStatus(kHelpTypeHelped);
}

void TKTreeRevivalManager::removeHelpRequiredTree(TKTrees* tree, bool) {
  if (TKGameState::sharedGameState()->getGameMode() == kGameModeVisitingNeighbour) return;
  TKHelpModel* record = getTreeRevivalModelByTreeObject(tree);
  if (!record) return;
  record->setHelpStatus(kHelpTypeFinished);
  removeObject(record);
}

TKObject* TKTreeRevivalManager::getTreeByCID(const std::string& clientId) {
  TKGameState* state = TKGameState::existingGameState();
  TKFarmManager* farms = state ? state->getFarmManager() : nullptr;
  TKFarm* farm = farms ? farms->getCurrentFarm() : nullptr;
  if (!farm || clientId.empty()) return nullptr;
  KWRef<KWArray> trees = KWRef<KWArray>::adopt(farm->getTreesR());
  for (int i = 0; trees && i < trees->count(); ++i) {
    auto* tree = dynamic_cast<TKObject*>(trees->getValueAtIndex(i));
    // The farm keeps the tree, so the lent pointer outlives the list.
    if (tree && tree->getClientId() == clientId) return tree;
  }
  return nullptr;
}
