// TKSocialQuestManager: the snapshot before a visit and the banner tick after it.
#include "TKSocialQuestManager.h"

#include "Classes/Backend/Models/TKQuestModel.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace {

// The achievements that make progress on a neighbour's farm.
const char* const kWatchedKeys[] = {"2_3_16", "2_3_18", "2_3_21"};
// Must differ from 0, because the tick reads a key missing from the snapshot as 0.
const int kWatched = 1;

// Null while there is no game state; both callers then return early.
TKQuestManager* questManager() {
  TKGameState* state = TKGameState::existingGameState();
  return state ? state->getQuestManager() : nullptr;
}

}  // namespace

TKSocialQuestManager::TKSocialQuestManager() : m_watchedQuests(KWMakeRef<KWArray>()) {
  for (const char* key : kWatchedKeys) {
    KWRef<KWString> text = KWMakeRef<KWString>(key);
    m_watchedQuests->addValue(text.get());
  }
}

TKSocialQuestManager::~TKSocialQuestManager() {
  // Stops the tick before the object is gone; otherwise the scheduler would call into freed
  // memory.
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) scheduler->unscheduleAllForTarget(this);
}

void TKSocialQuestManager::initializeMapBeforeNeighbourVisit() {
  // A fresh map drops what an earlier visit left over. It is made before the quest manager is
  // looked up, so without one the snapshot is empty rather than null.
  m_snapshot = KWMakeRef<KWMap>();
  TKQuestManager* quests = questManager();
  if (!quests) return;
  for (int i = 0; i < m_watchedQuests->count(); ++i) {
    const std::string key = m_watchedQuests->getStringValueAtIndex(i, "");
    if (key.empty()) continue;
    bool watch = false;
    if (TKQuestModel* model = quests->getModelForKey(key))
      watch = model->getStatus() == kQuestStatusInProgress;
    else
      watch = VGObject::getObjectForKey(key) != nullptr;  // not started yet counts as in progress
    if (!watch) continue;
    KWRef<KWInt> one = KWMakeRef<KWInt>(kWatched);
    m_snapshot->setKeyValue(key, one.get());
  }
}

// Walks the watched keys in order, takes each one it reaches out of the snapshot and stops at the
// first banner. With 2_3_16 and 2_3_21 in the snapshot and both claimable, one tick shows 2_3_16,
// a later one shows 2_3_21, and the next finds the map empty and unschedules itself.
void TKSocialQuestManager::checkAndShowAcheivementNotification(float) {
  if (!m_snapshot || m_snapshot->count() == 0) {
    engine::Director::getInstance()->getScheduler()->unscheduleSelector(
        ENGINE_SCHEDULE_SEL(TKSocialQuestManager::checkAndShowAcheivementNotification), this);
    return;
  }
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  // While a banner is still up the snapshot stays as it is, so the remaining keys wait for a later
  // tick.
  if (hud && hud->getChildByTag(kPopUpTagAchievementBanner)) return;
  TKQuestManager* quests = questManager();
  if (!quests) return;
  for (int i = 0; i < m_watchedQuests->count(); ++i) {
    const std::string key = m_watchedQuests->getStringValueAtIndex(i, "");
    if (key.empty()) continue;
    TKQuestModel* model = quests->getModelForKey(key);
    // Has to be read before the key is deleted on the next line, or it would be false for every
    // key.
    const bool watched = m_snapshot->getIntValueForKey(key, 0) == kWatched;
    // The key goes even when its quest is not claimable, so an achievement is judged once per
    // visit.
    m_snapshot->deleteValueForKey(key);
    if (model && model->getStatus() == kQuestStatusClaimable && watched) {
      // The model stays alive while the banner is made.
      KWRef<TKQuestModel> shown = KWRef<TKQuestModel>::retain(model);
      quests->showAchievementStatusPopUp(shown.get());
      return;
    }
  }
}
