// TKPostingHold: a posting bracket held at most once and always closed.
#include "TKPostingHold.h"

#include "TKGameState.h"

void TKPostingHold::hold() {
  if (m_held) return;
  TKGameState* state = TKGameState::sharedGameState();
  state->stopPosting();
  m_state = KWWeak<TKGameState>(state);
  m_held = true;
}

void TKPostingHold::release() {
  if (!m_held) return;
  m_held = false;
  TKGameState* state = m_state.get();
  m_state.reset();
  if (state && state == TKGameState::existingGameState()) state->resumePosting();
}
