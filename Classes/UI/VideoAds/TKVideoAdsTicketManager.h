// TKVideoAdsTicketManager: the player's video ticket; one per game state. It owns the ticket's
// model, places the ticket on a road cell of the own farm 20 seconds after the farm shows (after
// the spawn interval when the last one was used), and grants the gems of a watched video. While
// the ticket's video runs and until its reward is given, it keeps the ticket's node alive and
// runs the reward's timer itself (the node is off the farm by then and its own timers would not
// run).
#pragma once

#include <cstdint>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKVideoAdsTicketModel.h"
#include "platform/engine/Ref.h"

class KWMap;
class TKUIVideoAdsTicket;

class TKVideoAdsTicketManager : public engine::Ref {
 public:
  // Seconds between the farm's entry (or the end of the spawn interval) and the placement.
  static constexpr int32_t kPlacementDelay = 20;
  // Seconds between a watched video and its reward.
  static constexpr float kRewardDelay = 3.0f;

  TKVideoAdsTicketManager();
  ~TKVideoAdsTicketManager() override;

  // Builds the model from the saved record when there is none yet; true.
  bool loadModelFromServer(KWMap* record);
  // Builds a default model with a new colour, recorded at once, when there is none yet; true.
  bool CreateModel();
  // The model (lent), or null before a load.
  TKVideoAdsTicketModel* getModel() const { return m_model.get(); }
  // The model was made by CreateModel: the server had no record.
  bool isDefaultModel() const { return m_default; }

  // Starts the one-shot placement timer; a pending one keeps running. Nothing without a model or
  // without both colour rows.
  void runPlacementSchedule();
  // When the current game state hands out a manager, its runPlacementSchedule.
  static void checkAndRunScheduleForVideoAdsTicket();
  // The timer: places the ticket on the own farm when a video is available.
  void placeVideoAdsTicket(float dt);
  void awardGemsToUser(int32_t gems);
  // Sets the model's last spawn time and status; nothing recorded.
  void updateVideoAdsTicketModelObj(int32_t time, kVideoAdsTicketStatus status);
  // Cancels a pending placement.
  void unscheduleAllSchedulers();
  // Replaces the model with a default one.
  void ReleaseModelObject();

  // The ticket whose video runs: kept alive until its outcome is handled.
  void holdTicketInPlay(TKUIVideoAdsTicket* ticket);
  void releaseTicketInPlay(TKUIVideoAdsTicket* ticket);
  // The ticket's video was watched: its reward step runs kRewardDelay seconds later.
  void scheduleTicketReward(TKUIVideoAdsTicket* ticket);
  TKUIVideoAdsTicket* getTicketInPlay() const { return m_ticketInPlay.get(); }
  // The ticket node standing on the farm, or null.
  TKUIVideoAdsTicket* getPlacedTicket() const;

 private:
  void runTicketReward(float dt);

  KWRef<TKVideoAdsTicketModel> m_model;
  bool m_default = false;
  engine::RefPtr<TKUIVideoAdsTicket> m_ticketInPlay;
  engine::WeakPtr<TKUIVideoAdsTicket> m_placedTicket;
};
