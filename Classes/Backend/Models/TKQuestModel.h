// TKQuestModel: the player's progress on one achievement: its stage, the count of the stage, its
// status and, for a timed achievement, the start of its window and the units counted in each
// minute of it. Read from the game state's "achievements" entries, recorded as object type 19
// every time it changes.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class KWArray;
class KWMap;
class TKVGQuestItem;

enum tk_kQuestStatus {
  kQuestStatusNone = 0,
  kQuestStatusInProgress = 1,
  kQuestStatusClaimable = 2,
  kQuestStatusAllClaimed = 3,
  kQuestStatusWaiting = 4,
};

enum tk_kQuestStage {
  kQuestStageNone = 0,
  kQuestStageOne = 1,
  kQuestStageTwo = 2,
  kQuestStageThree = 3,
};

class TKQuestModel : public KWObject {
 public:
  // An empty model for populate.
  TKQuestModel() = default;
  // A new progress on the achievement: stage 1, status 1, count 0, started now.
  explicit TKQuestModel(const std::string& itemKey);
  ~TKQuestModel() override;

  // True for a valid entry: "cid", "meta_id" and "status" present, and for a timed achievement
  // at least one minute for the current stage.
  bool populate(KWMap* serverMap);
  // Time-based flag and completion minutes from the catalogue row's current stage; false for a
  // timed row whose stage has under one minute.
  bool setTimeBasedAttributes();

  // New map the caller releases: "stage", "count", "status", "started_at", "cid", "meta_id" and,
  // when any slot is left, "time_slots".
  KWMap* getMapR() const;
  // {"cid":..,"meta_id":..,"stage":..,"count":..,"status":..} without spaces.
  std::string getAsJSON() const;
  // New array of {"key", "value"} maps in minute order; null without slots.
  KWArray* generateArrayFromSlotMapR() const;
  void populateSlotMapFromServerArray(KWArray* slots);

  int getCount() const { return m_count; }
  int getStatus() const { return m_status; }
  int getStage() const { return m_stage; }
  const std::string& getMetaId() const { return m_metaId; }
  const std::string& getClientId() const { return m_clientId; }
  bool isTimeBasedQuest() const { return m_timeBased; }
  int64_t getQuestStartTime() const { return m_startTime; }
  int getQuestCompletionTime() const { return m_completionMinutes; }
  // The time slots (lent), or null.
  KWMapI* getTimeSlots() const { return m_timeSlots.get(); }
  // Seconds left in the current window; 0 once it has ended.
  int64_t getRemainingTime() const;
  // 0 for status 0, 3 for status 3, the stage for status 2, the stage minus 1 otherwise.
  int getCompletedStagesCount() const;
  // The catalogue row of the meta id, or null.
  TKVGQuestItem* getMetaModel() const;

  void setCount(int count) { m_count = count; }
  void setStage(int stage) { m_stage = stage; }
  // Set and recorded.
  void updateStatus(int status);
  void updateStageNum();
  // Adds the amount (0 with reset) to the count and, when timed, to the current minute's slot.
  void incrementCount(int amount, bool reset);
  // Takes the units that left the window off a timed achievement; a window left empty ends the
  // run (status 4). Recorded.
  void updateTimeSlotMap();
  // A new timed run from now with nothing counted, with the current stage's minutes.
  void initiateQuestProgress();

 private:
  void record();
  static int64_t now();
  int minuteOfNow() const;

  int m_count = 0;
  int m_status = kQuestStatusNone;
  std::string m_clientId;
  bool m_timeBased = false;
  int64_t m_startTime = 0;
  int m_completionMinutes = 0;
  KWRef<KWMapI> m_timeSlots;
  int m_stage = kQuestStageNone;
  std::string m_metaId;
};
