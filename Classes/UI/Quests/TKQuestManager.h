// TKQuestManager: the player's achievements and their progress; one per farm. Features report
// player actions by code; the manager counts them into the achievements of that code that the
// player's level has unlocked, completes stages with a banner, pays a claimed stage in one
// posting bracket, runs the sliding windows of timed achievements on one one-shot timer and keeps
// the achievements building's picture and notice up to date.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"
#include "Classes/Social/TKWallPoster.h"

class KWArray;
class KWMap;
class KWMapI;
class TKQuestModel;
class TKVGQuestItem;

// The player actions the features report.
enum tk_kQuestAction {
  kQuestActionPlantCrop = 1,
  kQuestActionHarvestCrop = 2,
  kQuestActionCollectFruits = 4,
  kQuestActionCollectAnimalProduct = 9,
  kQuestActionPlaceMaker = 10,
  kQuestActionPlaceDecoration = 12,
  kQuestActionShipOrder = 14,
  kQuestActionCollectRoadsideCoins = 15,
  kQuestActionAdvertiseSale = 16,
  kQuestActionAcceptVisitor = 17,
  kQuestActionOpenExpansion = 18,
  kQuestActionDailyPick = 19,
  kQuestActionShipTrain = 21,
  kQuestActionFillTrainOrder = 22,
  kQuestActionFullTrainsInARow = 23,
  kQuestActionFriends = 25,
};

class TKQuestManager : public engine::Ref, public TKWallPoster {
 public:
  // The key of an action that names no item.
  static constexpr const char* kNoItemKey = "0_0_0";
  // The timer's interval when no timed achievement runs.
  static constexpr float kIdleTimerSeconds = 99999;
  static constexpr const char* kCoinsReason = "QUESTREWARDS";
  static constexpr float kRewardFlightSeconds = 0.7f;

  TKQuestManager();
  ~TKQuestManager() override;

  // Takes the saved achievements, then builds the list and the index. An entry that cannot be
  // read is skipped with a log line; false only for a null array.
  bool loadFromServer(KWArray* entries);
  // The ordered list of the rows this build shows, then the action index up to the level.
  void populateSortedVGItems();
  // Indexes the rows that the player's level has unlocked and that are not indexed yet.
  void appendQuestItemsUptoCurrentLevel();
  // Builds the list and the index again from the re-read catalogue; progress stays.
  void refreshMetaModelsForQuestManager();

  // Counts the amount into every unlocked achievement of the code that takes the key.
  void performQuestAction(int action, const std::string& key, int amount);
  // The same with the amount as the new absolute count.
  void checkQuestAction(int action, const std::string& key, int amount);
  // Sets the count of the code's first achievement to 0 (a broken streak).
  void resetQuestState(int action);

  // Pays the stage of a claimable model (status 2) in one posting bracket and moves it on; the
  // reward icons fly from the point.
  void claimRewardsOfQuest(TKQuestModel* model, const engine::Point& point);
  // Only when the model is in the expected status and is the one stored under its key.
  void changeQuestStatus(TKQuestModel* model, int expected, int status);
  // The banner of the model's stage, its analytics event and the building's notice.
  void showAchievementStatusPopUp(TKQuestModel* model);
  void postMessageOnFacebookWall(TKQuestModel* model);
  // The game service's progress of the row: its current stage, and the earlier stages the count
  // reaches (all of them with everyEarlierStage).
  void reportToGameService(TKVGQuestItem* row, TKQuestModel* model, bool everyEarlierStage) const;

  // The model of the key (lent), or null.
  TKQuestModel* getModelForKey(const std::string& key) const;
  // The rows in display order (lent); null until built.
  KWArray* getOrderedVGItems() const { return m_orderedItems.get(); }
  // The rows of the action unlocked so far (lent), or null.
  KWArray* getIndexedItemsForAction(int action) const;
  // Position in the ordered list of the first row whose model is claimable; -1 when none is.
  int getFirstClaimableQuestIndex() const;
  // "completed / total" stages.
  std::string getQuestsStatusString() const;
  int getCompletedAchievementsCount() const { return m_completedStages; }
  // One more completed stage; the achievements building changes its picture when the count lands
  // on either limit of the game constants.
  void incrementCompletedAchievements();
  int getTotalStagesCount() const { return m_totalStages; }

  // ---- the time window timer ----
  // Arms the one-shot timer for the smallest remaining time of the running timed achievements.
  void runTimerSchedule();
  // The timer's callback: updates the running windows, then re-arms or stops.
  void checkAndRunScheduler(float dt);
  void reScheduleTimer();
  void unscheduleAllSchedulers();
  bool isTimerRunning() const { return m_timerRunning; }
  // The interval the timer was last armed with.
  float getArmedSeconds() const { return m_armedSeconds; }

 private:
  void sortQuestVGItems();
  // Stores the model in the map of its kind under its meta id.
  void addQuestModelWR(TKQuestModel* model);
  KWMap* mapOfKind(const TKQuestModel* model) const;
  void countAction(int action, const std::string& key, int amount, bool absolute);
  bool countInto(TKVGQuestItem* row, const std::string& key, int amount, bool absolute);
  void updateAchievementBuildingTexture(const char* picture);
  void payCurrency(TKVGQuestItem* row, int stage, const engine::Point& point);
  void moveOnAfterClaim(TKQuestModel* model, TKVGQuestItem* row, int stage);
  void updateTimeBasedQuestsSlots();
  TKVGQuestItem* orderedRowForKey(const std::string& key) const;

  KWRef<KWMap> m_progress;
  KWRef<KWMap> m_timedProgress;
  KWRef<KWArray> m_orderedItems;
  KWRef<KWMapI> m_actionIndex;
  int m_totalStages = 0;
  int m_completedStages = 0;
  bool m_timerRunning = false;
  float m_armedSeconds = 0;
};
