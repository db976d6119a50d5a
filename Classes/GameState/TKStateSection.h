// One row of a game state reply's section table: its key, the JSON kind it must have, its reader
// and what runs without it; shared by the player's own state and a visited neighbour's.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

enum class TKSectionJson { Map, Array };
enum class TKSectionRead { Missing, Read, Failed };

template <class State>
struct TKStateSection {
  const char* key;  // a literal
  // A value of another kind counts as missing.
  TKSectionJson type;
  // Reads a present section of the right kind.
  bool (*read)(State& state, KWObject* value);
  // Runs when the section is missing; null skips it.
  void (*ifMissing)(State& state);

  // Reads the section of `from` (which may be null) into the state; a failed read is logged
  // with the owner's name.
  TKSectionRead readFrom(KWMap* from, State& state, const char* owner) const {
    KWObject* value = from ? from->getValueForKey(key) : nullptr;
    value = type == TKSectionJson::Map ? static_cast<KWObject*>(asKWMap(value)) : asKWArray(value);
    if (!value) {
      if (ifMissing) ifMissing(state);
      return TKSectionRead::Missing;
    }
    if (read(state, value)) return TKSectionRead::Read;
    KWLog::log("\n LOG: %s:: section %s cannot be read", owner, key);
    return TKSectionRead::Failed;
  }
};
