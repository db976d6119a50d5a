// TKMoleMineManager: the mole mine's rules; one per game state.
// Here so far: the constants the attribute window's timer reads (wait time, speed-up cost and
// currency, the mine's name). Not built yet: loading the mine record, its taps and runs.
#pragma once

#include <cstdint>
#include <string>

#include "KWLocaleManager.h"
#include "KWMap.h"
#include "TKUtil.h"
#include "TKVGGameConstants.h"
#include "engine/Ref.h"

class TKMoleMineManager : public engine::Ref {
 public:
  TKMoleMineManager() = default;

  // Seconds one dynamite takes; -1 when the constants do not say.
  int32_t getWaitTime() const { return constant("wait_time"); }
  // Gems that finish a whole run; -1 when the constants do not say.
  int32_t speedUpCost() const { return constant("speed_up_cost"); }
  // Speed-ups of the mine are paid in gems.
  int getCurrencyType() const { return 1; }
  std::string getMoleMineName() const {
    return KWLocaleManager::sharedInstance()->getValueForKey("MOLE_MINE_NAME_TEXT");
  }

 private:
  // Read at every use from the game-constants row.
  static int32_t constant(const char* key) {
    auto* row = dynamic_cast<TKVGGameConstants*>(TKUtil::getGameConstants());
    KWMap* constants = row ? row->getMoleMineConstants() : nullptr;
    return constants ? constants->getIntValueForKey(key, -1) : -1;
  }
};
