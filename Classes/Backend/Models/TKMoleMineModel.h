// TKMoleMineModel: the mole mine's state record (object type 38). Here so far: the mine state
// that the mine sprite plays, the run's start and dynamite count and its finish time; the mine's
// items and server read are not built yet.
#pragma once

#include <cstdint>
#include <string>

#include "TKGameState.h"
#include "TKMoleMineManager.h"
#include "TKObject.h"
#include "TKUtil.h"

// Locked, free, processing, completed.
enum tk_kMineState {
  kMineStateLocked = 0,
  kMineStateFree = 1,
  kMineStateProcessing = 2,
  kMineStateCompleted = 3,
};

class TKMoleMineModel : public TKObject {
 public:
  TKMoleMineModel() = default;

  tk_kObjectType getObjectType() override { return kObjectTypeMoleMine; }
  tk_kMineState getMineState() const { return m_state; }
  void setMineState(tk_kMineState state) { m_state = state; }
  int32_t getStartTime() const { return m_startTime; }
  void setStartTime(int32_t time) { m_startTime = time; }
  int32_t getDynamiteCount() const { return m_dynamiteCount; }
  void setDynamiteCount(int32_t count) { m_dynamiteCount = count; }
  std::string getMoleMetaId() const { return "1_5_1"; }
  // The end of the current run: start + dynamite count x the mine's wait time (server seconds).
  int32_t getFinishTime() const {
    TKMoleMineManager* manager = TKGameState::sharedGameState()->getMoleMineManager();
    return TKUtil::getRunFinishTime(m_startTime, m_dynamiteCount, manager ? manager->getWaitTime() : 0);
  }

 private:
  tk_kMineState m_state = kMineStateLocked;
  int32_t m_startTime = 0;
  int32_t m_dynamiteCount = 0;
};
