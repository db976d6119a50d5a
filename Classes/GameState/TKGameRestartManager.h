// TKGameRestartManager: decides what a return from the background may do and reloads the game
// from the server; a singleton built on first use. Here so far: the restart counter's reset and
// read, and the lowering before another activity takes the screen. Not built yet: the pause and
// no-restart pairing, the time sync, the reload and its
// tear-down, the connection-lost dialog.
#pragma once

#include "engine/Ref.h"

class TKGameRestartManager : public engine::Ref {
 public:
  static TKGameRestartManager* getSharedInstance();
  // Drops the shared instance (see TKSingletons).
  static void purgeSharedInstance();

  // Counter := -1, mirrored in the user default "gameloaded".
  void resetGameRestartCounter();
  // The stored "gameloaded" value, the counter being the default.
  int getIsGameRestartable() const;
  // Before another activity takes the screen: the stored counter lowered by one and persisted,
  // so the coming return from the background does not restart the game.
  void gameShouldNotRestartOnResume();
  // Set when the manager is made: the first farm load after launch reports the return day.
  bool getIsFirstTimeFlag() const { return m_firstTime; }
  void setIsFirstTimeFlag(bool firstTime) { m_firstTime = firstTime; }
  // Reloads the game from the server. Not built yet: the tear-down and the loader run; the
  // requests are counted.
  void restartGame() { ++m_restartRequests; }
  int getRestartRequestCount() const { return m_restartRequests; }

 private:
  TKGameRestartManager() = default;

  void storeCounter();

  int m_restartCounter = -1;
  bool m_firstTime = true;
  int m_restartRequests = 0;
};
