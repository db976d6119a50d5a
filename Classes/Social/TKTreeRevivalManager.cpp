// TKTreeRevivalManager: what it takes from the server and the records it holds.
#include "TKTreeRevivalManager.h"

#include "KWMap.h"
#include "TKDeltaManager.h"
#include "TKGameState.h"
#include "TKHelpModel.h"
#include "TKTrees.h"

bool TKTreeRevivalManager::loadFromServer(KWArray* entries) {
  m_entries = KWRef<KWArray>::retain(entries);
  m_records = KWMakeRef<KWArray>();
  for (int i = 0; entries && i < entries->count(); ++i) {
    KWRef<TKHelpModel> record = KWMakeRef<TKHelpModel>();
    if (record->populate(dynamic_cast<KWMap*>(entries->getValueAtIndex(i)))) m_records->addValue(record.get());
  }
  return true;
}

TKHelpModel* TKTreeRevivalManager::getTreeRevivalModelByTreeObject(TKTrees* tree) const {
  if (!tree || !m_records) return nullptr;
  for (int i = 0; i < m_records->count(); ++i) {
    auto* record = static_cast<TKHelpModel*>(m_records->getValueAtIndex(i));
    if (record->getClientID() == tree->getClientId()) return record;
  }
  return nullptr;
}

void TKTreeRevivalManager::removeHelpRequiredTree(TKTrees* tree, bool) {
  if (TKGameState::sharedGameState()->getGameMode() == kGameModeVisitingNeighbour) return;
  if (!tree || !m_records) return;
  for (int i = 0; i < m_records->count(); ++i) {
    auto* record = static_cast<TKHelpModel*>(m_records->getValueAtIndex(i));
    if (record->getClientID() != tree->getClientId()) continue;
    record->setHelpStatus(kHelpTypeFinished);
    m_records->deleteValueAtIndex(i);
    return;
  }
}

bool TKTreeRevivalManager::askForHelpForTree(TKTrees* tree) {
  if (!tree) return false;
  TKHelpModel* record = getTreeRevivalModelByTreeObject(tree);
  if (!record) {
    if (!m_records) m_records = KWMakeRef<KWArray>();
    KWRef<TKHelpModel> created = KWMakeRef<TKHelpModel>();
    created->setClientID(tree->getClientId());
    m_records->addValue(created.get());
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
