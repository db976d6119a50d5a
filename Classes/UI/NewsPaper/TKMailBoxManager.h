// TKMailBoxManager: the newspaper and its adverts; one per game state.
// Here so far: whether the mailbox's blinking notice shows. Not built yet: the adverts, the
// blinking mailbox sprite itself and the newspaper popup.
#pragma once

#include "platform/engine/Ref.h"

class TKMailBoxManager : public engine::Ref {
 public:
  TKMailBoxManager() = default;

  void showBlinkingSprite() { m_blinking = true; }
  void hideBlinkingSprite() { m_blinking = false; }
  bool isBlinkingSpriteShown() const { return m_blinking; }

 private:
  bool m_blinking = false;
};
