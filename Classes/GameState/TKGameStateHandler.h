// TKGameStateHandler: posts the player's changes to the game server on a timer; owned by the game
// state. Not built yet: the post itself (the timer's tick posts nothing), forced and neighbour
// posts, the replies and their server updates, retries and the dialogs.
#pragma once

#include "engine/Ref.h"

enum tk_kPostDataStatus {
  tk_kPostDataStatusIdle = 0,
  tk_kPostDataStatusInProgress = 1,
  tk_kPostDataStatusDisabled = 2,
};

class TKGameStateDelegate;

class TKGameStateHandler : public engine::Ref {
 public:
  TKGameStateHandler() = default;
  ~TKGameStateHandler() override;

  // Schedules the post timer every "delta_post_interval" seconds on the engine scheduler;
  // scheduling it again only renews the interval.
  void startPostMechanism();
  void stopPostMechanism();
  bool isPostTimerRunning() const { return m_timerRunning; }
  // The timer's callback.
  void postGameStateSchedular(float dt);

  // Posts at once for the delegate (may be null), first stopping the timer when stopTimer. The
  // post itself is not built yet: the request is only logged; answers the post status.
  int forcePostGameState(TKGameStateDelegate* delegate, bool stopTimer);

  // 1 while a post is in flight, else 2 while posting is disabled, else 0.
  int getPostDataStatus() const;

 private:
  bool m_timerRunning = false;
  bool m_postInProgress = false;
};
