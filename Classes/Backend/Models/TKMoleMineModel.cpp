// TKMoleMineModel: the saved fields, the mine's place and its run's finish time.
#include "TKMoleMineModel.h"

#include "Classes/Backend/Models/TKModelMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/MoleMine/TKMoleMineManager.h"
#include "Classes/UI/AttributeWindow/TKMoleMineRunDuration.h"
#include "platform/engine/String.h"
#include "platform/engine/TMXLayer.h"

// Holds the mole mine's saved run and derives the rest from it. The place comes from a fixed point
// on the farm layer, and the end of the run from its start plus a length that depends on the
// dynamite count. getMapR writes the same five keys that the map constructor reads, without the
// base position and store key.
TKMoleMineModel::TKMoleMineModel() { setObjectType(kObjectTypeMoleMine); }

TKMoleMineModel::TKMoleMineModel(KWMap* map) : TKMoleMineModel() {
  // A null map keeps the defaults, such as client id "1" and start 0. A map without those keys
  // replaces them with an empty id and -1.
  if (!map) return;
  m_cid = map->getStringValueForKey("cid", "");
  m_startTime = map->getLongLongValueForKey("mine_start_time", -1);
  m_reward = map->getStringValueForKey("reward_meta_id", "");
  m_dynamiteCount = map->getIntValueForKey("mine_dynamite_count", -1);
  m_state = static_cast<tk_kMineState>(map->getIntValueForKey("mine_state", kMineStateFree));
}

GridPoint TKMoleMineModel::getLocation() {
  TKMainController* controller = TKMainController::getMainController();
  // Without the controller or its background layer, the stored location is given instead of the
  // converted point.
  if (!controller || !controller->getBackgroundTMXLayer()) return m_location;
  return TKUtil::convertLayerPointToGridPoint(engine::Point(kLayerX, kLayerY));
}

engine::String* TKMoleMineModel::getImagesPath(tk_kObjectOrientation) { return engine::String::create("mine.png"); }

KWMap* TKMoleMineModel::getMapR() {
  return TKModelMap()
      .text("cid", m_cid)
      .integer("mine_state", static_cast<int32_t>(m_state))
      .object("mine_start_time", KWMakeRef<KWLongLong>(m_startTime).get())
      .text("reward_meta_id", m_reward)
      .integer("mine_dynamite_count", m_dynamiteCount)
      .release();
}

int32_t TKMoleMineModel::getRunDuration() const {
  TKGameState* state = TKGameState::existingGameState();
  TKMoleMineManager* manager = state ? state->getMoleMineManager() : nullptr;
  // Without a game state or manager, -1 goes in as the wait time.
  return TKMoleMineRunDuration(m_dynamiteCount, manager ? manager->getWaitTime() : -1);
}

// A start of 1000 with 3 dynamite and a wait time of 60 gives 1000 + 180 = 1180.
int64_t TKMoleMineModel::getFinishTime() const { return m_startTime + getRunDuration(); }

void TKMoleMineModel::updateMineItemsOnServer() {
  TKDeltaManager::sharedDeltaManager()->addObject(this, kObjectTypeMoleMine);
}
