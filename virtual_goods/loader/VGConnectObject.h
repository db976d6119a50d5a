// The parsed connect reply: the player's invite code and score tables, with a hook through which
// the game loads the rest of the reply, the player's game state.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class VGConnectObject : public KWObject {
 public:
  VGConnectObject() = default;
  ~VGConnectObject() override;

  // False for a null map; otherwise the result of populateCustomObj with the whole map.
  bool populate(KWMap* reply);
  // The game's hook; the base has nothing to load and succeeds.
  virtual bool populateCustomObj(KWMap* reply);
  virtual void updateCustomScores() {}

  // Takes "Scores" of the map when it holds at least one entry, then updateCustomScores.
  void updateScores(KWMap* map);
  int64_t getMaxValueForScoreType(int type, int64_t defaultValue) const;
  int64_t getScoresForScoreType(int type, int64_t defaultValue) const;
  std::string getInviteCode() const { return m_inviteCode; }
  // Lent, may be null.
  KWMap* getScores() const { return m_scores; }

  virtual void freeMe();

 private:
  void setScores(KWMap* scores);
  int64_t scoreValue(int type, const char* key, int64_t defaultValue) const;

  std::string m_inviteCode;
  KWMap* m_scores = nullptr;
};
