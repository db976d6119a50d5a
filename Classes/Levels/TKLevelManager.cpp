// TKLevelManager: reading the level rows.
#include "TKLevelManager.h"

#include "KWArray.h"
#include "KWFileUtil.h"
#include "KWJsonUtil.h"
#include "KWMap.h"
#include "KWRef.h"
#include "TKGameState.h"
#include "TKUser.h"
#include "TKUtil.h"

namespace {

TKLevelManager* s_instance = nullptr;

// The catalogue item whose resource folder holds the table.
constexpr const char* kLevelTableItem = "2_4_1";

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
  std::string path = TKUtil::getResourceFolderPath(kLevelTableItem, 2) + "level.json";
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
      if (dynamic_cast<KWMap*>(row->getValueForKey(key))) continue;  // an unlock list
      values[key] = row->getIntValueForKey(key, 0);
    }
    if (!values.empty()) m_levelRows[l] = values;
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
