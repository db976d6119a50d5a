// TKPostingHold: one posting bracket that a flow keeps open across callbacks (a popup waiting for
// the player, a request in flight, an object being moved) and closes exactly once.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWWeak.h"

class TKGameState;

class TKPostingHold {
 public:
  TKPostingHold() = default;
  // What is still held is resumed when the owner goes.
  ~TKPostingHold() { release(); }
  TKPostingHold(const TKPostingHold&) = delete;
  TKPostingHold& operator=(const TKPostingHold&) = delete;

  // Stops posting on the shared game state unless this hold already does.
  void hold();
  // Resumes the posting this hold stopped, once; nothing when it holds none. A game state that
  // was replaced since (a restart) is not touched, nor is the new one.
  void release();
  bool isHeld() const { return m_held; }

 private:
  KWWeak<TKGameState> m_state;
  bool m_held = false;
};
