// The player's game state: loaded from the connect reply, with the local file of unsent changes
// ("gamestate.json" in the documents folder) and the switch that stops posting. Holds the
// player's user record and per-user state, the game mode and the managers built so far.
#pragma once

#include <string>

#include "KWObject.h"

class KWMap;
class TKFarmManager;
class TKGiftManager;
class TKPopUpManager;
class TKTutorialManager;
class TKUser;
class TKUserState;

enum tk_kGameMode {
  kGameModeOwnFarm = 0,
  kGameModeReturningHome = 1,
  kGameModeVisitingNeighbour = 2,
};

class TKGameState : public KWObject {
 public:
  static TKGameState* sharedGameState();
  // The shared instance, or null when none is made; never makes one.
  static TKGameState* existingGameState();
  // Drops the shared instance; the next call makes a fresh one (see TKSingletons).
  static void purgeSharedInstance();

  // Takes the player's state from the connect reply map: true when the map holds the state
  // ("data", a map), which the game state keeps.
  bool loadGameStateFromServer(KWMap* reply);
  // The loaded state (lent), or null.
  KWMap* getGameStateData() const { return m_data; }

  // The player's user record and per-user state, made with the game state.
  TKUser* getUser() const { return m_user; }
  TKUserState* getUserStats() const { return m_userStats; }

  tk_kGameMode getGameMode() const { return m_gameMode; }
  // A new client id of the player's (or, visiting, the visited player's) objects: the user id,
  // "_" and the user's object counter, which goes up by one; empty without such a user. The
  // visited player's record is not built yet.
  std::string getClientId(bool visiting);
  void setGameMode(tk_kGameMode mode) { m_gameMode = mode; }

  // The one popup manager (created with the game state).
  TKPopUpManager* getPopUpManager() const { return m_popUpManager; }
  TKTutorialManager* getTutorialManager() const { return m_tutorialManager; }
  // The farm manager of the farm on screen; the neighbour's is not built yet, so always the own.
  TKFarmManager* getFarmManager() const { return m_farmManager; }
  TKFarmManager* getOwnFarmManager() const { return m_farmManager; }
  TKGiftManager* getGiftManager() const { return m_giftManager; }
  // Creates the managers that are missing; runs at the start of every own-farm load. Here so
  // far: the popup, tutorial, farm and gift managers.
  void initializeManagers();

  bool isPostingDisabled() const { return m_postingDisabled; }
  void setPostingDisabled(bool disabled) { m_postingDisabled = disabled; }

  // The documents folder followed by "gamestate.json".
  static std::string getLocalFilePath();
  // Deletes the local file unless a write or delete of it is in progress, and forgets the last
  // written changes so that the next periodic write writes the file again.
  void deleteLocalFile();

 private:
  TKGameState();
  ~TKGameState() override;

  KWMap* m_data = nullptr;
  TKUserState* m_userStats = nullptr;
  TKUser* m_user = nullptr;
  tk_kGameMode m_gameMode = kGameModeOwnFarm;
  TKPopUpManager* m_popUpManager = nullptr;
  TKTutorialManager* m_tutorialManager = nullptr;
  TKFarmManager* m_farmManager = nullptr;
  TKGiftManager* m_giftManager = nullptr;
  bool m_postingDisabled = false;
  bool m_fileOperationInProgress = false;
};
