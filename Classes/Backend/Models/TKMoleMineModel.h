// TKMoleMineModel: the mole mine's state record (object type 38). Here so far: the mine state
// that the mine sprite plays; the mine's items, timers and server read are not built yet.
#pragma once

#include "TKObject.h"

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

 private:
  tk_kMineState m_state = kMineStateLocked;
};
