// TKMailBoxManager: the newspaper and its adverts; one per game state.
// Here so far: whether the mailbox's blinking notice shows, and the sellers' adverts to prune,
// recorded. Not built yet: the adverts and their pruning, the blinking mailbox sprite itself and
// the newspaper popup.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"

class KWArray;

class TKMailBoxManager : public engine::Ref {
 public:
  // One call that would prune adverts: the seller and the item keys still advertised (for
  // markItemAsSold, the one item sold).
  struct PruneCall {
    std::string userId;
    std::vector<std::string> metaIds;
  };

  TKMailBoxManager() = default;

  void showBlinkingSprite() { m_blinking = true; }
  void hideBlinkingSprite() { m_blinking = false; }
  bool isBlinkingSpriteShown() const { return m_blinking; }

  // The seller's first advert goes unless its item is among metaIds; recorded until the adverts exist.
  void removeInvalidUsersFromNewspaper(const std::string& userId, KWArray* metaIds);
  // The seller's first advert of the item goes; recorded until the adverts exist.
  void markItemAsSold(const std::string& userId, const std::string& metaId);
  const std::vector<PruneCall>& getPruneCalls() const { return m_pruneCalls; }
  const std::vector<PruneCall>& getSoldCalls() const { return m_soldCalls; }

 private:
  bool m_blinking = false;
  std::vector<PruneCall> m_pruneCalls;
  std::vector<PruneCall> m_soldCalls;
};
