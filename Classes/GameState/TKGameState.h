// The player's game state: the user record and per-user state, the game mode, the feature
// managers every subsystem reaches through it (a visited neighbour's during a visit), the
// neighbour's game state, the post handler and the posting brackets; loaded from the connect reply
// and torn down on a restart. Also the local file of unsent changes ("gamestate.json").
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"
#include "TKFarmSceneManagers.h"

class KWMap;
class TKAnimalManager;
class TKAwardManager;
class TKFarmManager;
class TKGameStateHandler;
class TKGiftManager;
class TKInventoryManager;
class TKMailBoxManager;
class TKMakerOperationManager;
class TKMakerOutputManager;
class TKMessageController;
class TKMoleMineManager;
class TKMysteryBoxManager;
class TKMysteryOfferManager;
class TKNeighborVisitManager;
class TKNeighbourGameState;
class TKNpcVisitorManager;
class TKOrdersManager;
class TKPlayerRankManager;
class TKPopUpManager;
class TKQuestManager;
class TKRateUsManager;
class TKRoadSideShopManager;
class TKShopGameStateManager;
class TKSocialQuestManager;
class TKSpecialItemsSaleManager;
class TKSpecialOfferManager;
class TKTrainOrdersManager;
class TKTreeRevivalManager;
class TKTutorialManager;
class TKUser;
class TKUserState;
class TKVideoAdsTicketManager;
class TKVoucherManager;

enum tk_kGameMode {
  kGameModeOwnFarm = 0,
  kGameModeReturningHome = 1,
  kGameModeVisitingNeighbour = 2,
};

// Where the current visit was started.
typedef int kNeighborVisitFrom;
enum : kNeighborVisitFrom {
  kNeighborVisitFromRoadSideShop = 1,
  kNeighborVisitFromNewsPaper = 2,
  kNeighborVisitFromSocial = 3,  // the social panel, its popups or a leaderboard
};

class TKGameState : public KWObject {
 public:
  static TKGameState* sharedGameState();
  // The shared instance, or null when none is made; never makes one.
  static TKGameState* existingGameState();
  // Drops the shared instance; the next call makes a fresh one (see TKSingletons).
  static void purgeSharedInstance();

  // Loads a game state reply (its "Response" map) into the player's state, or in game mode 2
  // into a new neighbour state; true when the whole state was loaded. A failed load is not
  // rolled back.
  bool loadGameStateFromServer(KWMap* response);
  // Creates every manager that a load needs and that is missing, and the visit user record.
  void initializeManagers();

  // A new client id: the user id and the user's object counter joined by "_"; the counter goes
  // up by one. Visiting takes the visit user record. Empty when that record does not exist.
  std::string getClientId(bool visiting);

  TKUser* getUser() const { return m_user.get(); }
  TKUserState* getUserStats() const { return m_userStats.get(); }

  // The getters marked "visit" answer the neighbour's manager while a neighbour is visited
  // (game mode 2 and a neighbour state), the player's own otherwise.
  TKFarmManager* getFarmManager() const { return visitScene().farm(); }  // visit
  TKFarmManager* getOwnFarmManager() const { return m_scene.farm(); }
  TKGiftManager* getGiftManager() const { return visitScene().gifts(); }  // visit
  TKAwardManager* getAwardManager() const { return m_awardManager.get(); }
  TKQuestManager* getQuestManager() const { return visitScene().quests(); }  // visit
  TKPopUpManager* getPopUpManager() const { return m_popUpManager.get(); }
  TKOrdersManager* getOrdersManager() const { return m_ordersManager.get(); }
  TKAnimalManager* getAnimalManager() const { return visitScene().animals(); }  // visit
  TKVoucherManager* getVoucherManager() const { return m_voucherManager.get(); }
  TKRateUsManager* getRateUsManager() const { return m_rateUsManager.get(); }
  TKTutorialManager* getTutorialManager() const { return m_tutorialManager.get(); }
  TKMoleMineManager* getMoleMineManager() const { return m_moleMineManager.get(); }
  TKMailBoxManager* getNewsPaperManager() const { return m_newsPaperManager.get(); }
  TKInventoryManager* getInventoryManager() const { return m_inventoryManager.get(); }
  // Creates the handler when missing.
  TKGameStateHandler* getGameStateHandler();
  TKPlayerRankManager* getPlayerRankManager() const { return m_playerRankManager.get(); }
  TKMessageController* getMessageController() const { return m_messageController.get(); }
  TKNpcVisitorManager* getNPCVisitorManager() const { return visitScene().visitors(); }  // visit
  TKNpcVisitorManager* getOwnNPCVisitorManager() const { return m_scene.visitors(); }
  TKMysteryBoxManager* getMysteryBoxManager() const { return m_mysteryBoxManager.get(); }
  TKTrainOrdersManager* getTrainOrdersManager() const { return visitScene().trainOrders(); }  // visit
  TKTrainOrdersManager* getOwnTrainOrdersManager() const { return m_scene.trainOrders(); }
  TKSocialQuestManager* getSocialQuestManager() const { return m_socialQuestManager.get(); }
  TKTreeRevivalManager* getTreeRevivalManager() const { return visitScene().treeRevival(); }  // visit
  TKTreeRevivalManager* getOwnTreeRevivalManager() const { return m_scene.treeRevival(); }
  TKMakerOutputManager* getMakerOutputManager() const { return visitScene().makerOutputs(); }  // visit
  TKSpecialOfferManager* getSpecialOfferManager() const { return m_specialOfferManager.get(); }
  TKMysteryOfferManager* getMysteryOfferManager() const { return m_mysteryOfferManager.get(); }
  TKRoadSideShopManager* getRoadsideShopMananger() const { return visitScene().roadsideShop(); }  // visit
  TKShopGameStateManager* getShopStateManager() const { return m_shopStateManager.get(); }
  TKMakerOperationManager* getMakerOperationManager() const { return visitScene().makerOperations(); }  // visit
  TKSpecialItemsSaleManager* getSpecialItemsSaleManager() const { return m_specialItemsSaleManager.get(); }
  // Null while a neighbour state exists.
  TKVideoAdsTicketManager* getVideoAdsTicketManager() const;
  // Created on first use.
  TKNeighborVisitManager* getNeighborManager();

  tk_kGameMode getGameMode() const { return m_gameMode; }
  void setGameMode(tk_kGameMode mode) { m_gameMode = mode; }
  kNeighborVisitFrom getNeighborVisitFrom() const { return m_neighborVisitFrom; }
  void setNeighborVisitFrom(kNeighborVisitFrom from) { m_neighborVisitFrom = from; }
  int getFriendNeighborIndex() const { return m_friendNeighborIndex; }
  void setFriendNeighborIndex(int index) { m_friendNeighborIndex = index; }
  int32_t getUserGainXpsOnNeighbour() const { return m_xpGainedOnNeighbour; }
  void setUserGainXpsOnNeighbour(int32_t xp) { m_xpGainedOnNeighbour = xp; }
  int getUserLevelBeforeVisitNeighbour() const { return m_levelBeforeVisit; }
  void setUserLevelBeforeVisitNeighbour(int level) { m_levelBeforeVisit = level; }

  // The neighbour state's facts, 0 without one.
  int getIsLiked() const;
  int getIsFollowing() const;
  void setIsFollowing(bool following);
  // The neighbour state's facts during a visit, else the player's own (0, false).
  int getFollowCount() const;
  bool getNeighbourLiked() const;
  void setNeighbourLiked(bool liked);
  // The neighbour's user during a visit, else null.
  TKUser* getNeighborUser() const;
  TKNeighbourGameState* getNeighbourGameState() const { return m_neighbourState.get(); }
  // Releases the neighbour state and the visit user record; true.
  bool resetNeighborGameState();

  bool getSocialPostInProgress() const { return m_socialPostInProgress; }
  void setSocialPostInProgress(bool inProgress) { m_socialPostInProgress = inProgress; }

  // Brackets around a change that spans several models; they nest, so posting stays held from
  // the first stopPosting until the resume that matches it. A resume without a stop is logged
  // and changes nothing.
  void stopPosting() { ++m_postingHolds; }
  void resumePosting();
  bool isPostingDisabled() const { return m_postingHolds > 0; }

  // Starts the handler's post timer and, once, the local-file write every
  // "delta_file_write_interval" seconds; stopPostMechanism stops both.
  void startPostMechanism();
  void stopPostMechanism();
  bool isFileWriteTimerScheduled() const { return m_fileWriteTimerScheduled; }
  // The handler's post status, 0 without a handler.
  int getPostDataStatus() const;

  // Writes the unsent changes to the local file when they differ from the last write (the
  // file-write timer's callback) and stores the salted digest of the bytes on disk, written out
  // with the file. While the own farm's post is in flight the file keeps that post's body.
  void saveGameState(float dt);
  // Writes the body of the post about to go as the local file, so a start after a kill posts
  // that same body again; false when the file could not be written.
  bool saveGameStateForPost(KWMap* body);
  // The documents folder followed by "gamestate.json".
  static std::string getLocalFilePath();
  // Where a write goes before it is renamed over the file.
  static std::string getLocalFileTempPath();
  // Deletes the local file unless a write or delete of it is in progress; in every case forgets
  // the last written text.
  void deleteLocalFile();
  static bool isGameStateFileIOOperationInProgress() { return gameStateFileIOOperationInProgress_; }

  // Axes and dynamite used on obstacles; a negative count stores 0.
  void setConsumedAxeCount(int count) { m_consumedAxeCount = count < 0 ? 0 : count; }
  int getConsumedAxeCount() const { return m_consumedAxeCount; }
  void setConsumedDynamiteCount(int count) { m_consumedDynamiteCount = count < 0 ? 0 : count; }
  int getConsumedDynamiteCount() const { return m_consumedDynamiteCount; }

  // Stops posting, releases the managers in their fixed order, forgets the shared instance and
  // resets the restart counter; the caller then releases the game state.
  void flushGameState();

 private:
  class FileWriteTimer;

  TKGameState();
  ~TKGameState() override;

  bool visiting() const;
  // The neighbour's scene managers during a visit, else the player's own.
  const TKFarmSceneManagers& visitScene() const;
  // The managers that the constructor and initializeManagers both make when missing.
  void ensureFeatureManagers();
  bool loadOwnState(KWMap* data);
  void releaseFlushed();
  bool writeLocalFile(const std::string& text);
  static void restoreLocalFileDigest(const std::string& previous);
  bool writeLocalFileOnce(KWMap* body);

  KWRef<TKUserState> m_userStats;
  KWRef<TKUser> m_user;
  int m_postingHolds = 0;
  bool m_ownLiked = false;
  KWRef<TKUser> m_visitUser;
  int m_friendNeighborIndex = 0;
  bool m_socialPostInProgress = false;
  int m_ownFollowCount = 0;
  tk_kGameMode m_gameMode = kGameModeOwnFarm;
  bool m_fileWriteTimerScheduled = false;
  kNeighborVisitFrom m_neighborVisitFrom = 0;

  TKFarmSceneManagers m_scene;
  engine::RefPtr<TKAwardManager> m_awardManager;
  engine::RefPtr<TKPopUpManager> m_popUpManager;
  engine::RefPtr<TKOrdersManager> m_ordersManager;
  engine::RefPtr<TKVoucherManager> m_voucherManager;
  engine::RefPtr<TKRateUsManager> m_rateUsManager;
  engine::RefPtr<TKTutorialManager> m_tutorialManager;
  engine::RefPtr<TKMoleMineManager> m_moleMineManager;
  engine::RefPtr<TKMailBoxManager> m_newsPaperManager;
  engine::RefPtr<TKInventoryManager> m_inventoryManager;
  engine::RefPtr<TKGameStateHandler> m_gameStateHandler;
  engine::RefPtr<TKPlayerRankManager> m_playerRankManager;
  KWRef<TKMessageController> m_messageController;
  engine::RefPtr<TKMysteryBoxManager> m_mysteryBoxManager;
  engine::RefPtr<TKSocialQuestManager> m_socialQuestManager;
  engine::RefPtr<TKSpecialOfferManager> m_specialOfferManager;
  engine::RefPtr<TKMysteryOfferManager> m_mysteryOfferManager;
  engine::RefPtr<TKShopGameStateManager> m_shopStateManager;
  engine::RefPtr<TKSpecialItemsSaleManager> m_specialItemsSaleManager;
  engine::RefPtr<TKVideoAdsTicketManager> m_videoAdsTicketManager;
  engine::RefPtr<TKNeighborVisitManager> m_neighborVisitManager;

  int m_consumedAxeCount = 0;
  int m_consumedDynamiteCount = 0;
  int32_t m_xpGainedOnNeighbour = 0;
  int m_levelBeforeVisit = 0;
  std::string m_lastWrittenFileText;
  KWRef<TKNeighbourGameState> m_neighbourState;
  engine::RefPtr<FileWriteTimer> m_fileWriteTimer;

  static bool gameStateFileIOOperationInProgress_;
};
