// TKTreeRevivalManager: what it takes from the server.
#include "TKTreeRevivalManager.h"

#include "KWArray.h"
#include "KWRef.h"
#include "TKFarm.h"
#include "TKFarmManager.h"
#include "TKGameState.h"
#include "TKObject.h"

bool TKTreeRevivalManager::loadFromServer(KWArray* entries) {
  m_entries = KWRef<KWArray>::retain(entries);
  return true;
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
