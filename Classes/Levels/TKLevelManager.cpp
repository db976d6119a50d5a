// TKLevelManager: reading the level rows.
#include "TKLevelManager.h"

#include "Classes/Common/TKItemKeys.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Animals/TKAnimalManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Common/TKUtil.h"

namespace {

TKLevelManager* s_instance = nullptr;


}  // namespace

TKLevelManager* TKLevelManager::sharedTKLevelManager() {
  if (s_instance) return s_instance;
  s_instance = new TKLevelManager();
  TKUser* user = TKGameState::sharedGameState()->getUser();
  s_instance->updateJsonFromServerFromLevel(user ? user->getLevel() : 1);
  return s_instance;
}

void TKLevelManager::purgeSharedInstance() {
  if (s_instance) s_instance->release();
  s_instance = nullptr;
}

void TKLevelManager::updateJsonFromServerFromLevel(int level) {
  std::string path = TKUtil::getResourceFolderPath(TKItemKey::kLevelTable, 2) + "level.json";
  populateLevelUpInfo(KWFileUtil::getStringFromFile(path), level);
}

void TKLevelManager::populateLevelUpInfo(const std::string& jsonText, int level) {
  KWRef<KWMap> table = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(jsonText));
  if (!table) return;
  for (int l = level - 1; l <= level + 1; ++l) {
    if (l < 1 || m_levelRows.count(l)) continue;
    auto* row = dynamic_cast<KWMap*>(table->getValueForKey(std::to_string(l)));
    if (!row) continue;
    std::map<std::string, int32_t> values;
    KWRef<KWArray> keys = KWRef<KWArray>::adopt(row->getAllKeysN());
    for (int i = 0; keys && i < keys->count(); ++i) {
      std::string key = keys->getStringValueAtIndex(i, "");
      if (auto* list = dynamic_cast<KWMap*>(row->getValueForKey(key))) {
        keepList(l, key, list);
        continue;
      }
      values[key] = row->getIntValueForKey(key, 0);
    }
    if (!values.empty()) m_levelRows[l] = values;
  }
}

void TKLevelManager::keepList(int level, const std::string& name, KWMap* list) {
  std::map<std::string, int32_t>& counts = m_levelLists[level][name];
  KWRef<KWArray> keys = KWRef<KWArray>::adopt(list->getAllKeysN());
  for (int i = 0; keys && i < keys->count(); ++i) {
    std::string key = keys->getStringValueAtIndex(i, "");
    counts[key] = list->getIntValueForKey(key, 0);
  }
}

std::map<std::string, int32_t> TKLevelManager::itemCountsOf(int level) const {
  std::map<std::string, int32_t> merged;
  auto lists = m_levelLists.find(level);
  if (lists == m_levelLists.end()) return merged;
  // Lists in ascending name order; a later list's count wins.
  for (const auto& list : lists->second) {
    for (const auto& entry : list.second) merged[entry.first] = entry.second;
  }
  return merged;
}

bool TKLevelManager::isItemNewForLevel(const std::string& key, int level, int fromLevel) const {
  if (fromLevel == level) fromLevel = level - 1;
  const std::map<std::string, int32_t> now = itemCountsOf(level);
  const std::map<std::string, int32_t> before = itemCountsOf(fromLevel);
  if (now.empty() || before.empty()) return false;
  auto atLevel = now.find(key);
  if (atLevel == now.end() || atLevel->second < 1) return false;
  auto atFrom = before.find(key);
  return atFrom == before.end() || atFrom->second <= 0;
}

int TKLevelManager::getStoreItemCountForItemAndLevel(const std::string& key, int level,
                                                     const std::string& listName) const {
  auto lists = m_levelLists.find(level);
  if (lists == m_levelLists.end()) return 0;
  auto list = lists->second.find(listName);
  if (list == lists->second.end()) return 0;
  auto entry = list->second.find(key);
  return entry == list->second.end() ? -1 : entry->second;
}

int TKLevelManager::getStoreItemUsedCountForItemAndLevel(const std::string& key, int objectType) const {
  TKGameState* state = TKGameState::sharedGameState();
  TKFarmManager* farms = state->getFarmManager();
  TKFarm* farm = farms ? farms->getCurrentFarm() : nullptr;
  switch (objectType) {
    case kObjectTypeCrop:
      return farm ? farm->getPatchesCount() : 0;
    case kObjectTypeMaker:
    case kObjectTypeHabitat:
    case kObjectTypeTree:
      return farm ? farm->getStoreItemCount(key, static_cast<tk_kObjectType>(objectType)) : 0;
    case kObjectTypeAnimal: {
      TKAnimalManager* animals = state->getAnimalManager();
      return animals ? animals->getAnimalsCountByKey(key) : 0;
    }
    case kObjectTypeBarn:
      return TKCentralStorageWrapper::sharedStorageWrapper()->getCountForKey(key);
    default:
      return 0;
  }
}

int32_t TKLevelManager::getRequiredXpsForLevel(int level) const {
  auto row = m_levelRows.find(level);
  if (row == m_levelRows.end()) return 0;
  auto xps = row->second.find("xps");
  if (xps == row->second.end() || xps->second == -1) return 0;
  return xps->second;
}

bool TKLevelManager::isLevelExist(int level) const { return m_levelRows.count(level) != 0; }
