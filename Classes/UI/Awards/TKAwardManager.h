// TKAwardManager: the awards the server gives the player; one per game state. It keeps the awards
// not older than the user's time stamp and collects the gems and coins of those sent by sender
// type 1 into two totals with their message, which the awards popup grants.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

class TKAwardManager : public engine::Ref {
 public:
  TKAwardManager();

  // Appends the awards updated at or after the stamp (equal counts as new) and raises the last
  // updated time to the newest; an award without "updated_at" is skipped. False for null.
  bool loadAwardsFromServerArray(KWArray* awards, uint32_t stamp);
  // The collection step: adds the items of every kept award of sender type 1 to the totals and
  // takes its message. Running it twice counts twice.
  void updateUserDelta();
  // Adds the gems (type 1) and coins (type 2) of the TKAwardItemModel list to the totals.
  void recieveRewards(KWArray* items);
  bool isAwardAvailable() const { return m_offerBucks > 0 || m_offerCoins > 0; }

  int32_t getOfferBucks() const { return m_offerBucks; }
  int32_t getOfferCoins() const { return m_offerCoins; }
  std::string getOfferMessage() const { return m_offerMessage; }
  uint32_t getLastUpdatedTime() const { return m_lastUpdatedTime; }
  // The kept awards (lent).
  KWArray* getAwardList() const { return m_awards.get(); }
  // Whether the awards popup is due after the farm of the last own-farm load is built; the
  // first call after that load answers, later ones answer false.
  bool takePopUpDue() {
    const bool due = m_popUpDue;
    m_popUpDue = false;
    return due;
  }
  // The collection of a game-state load on the own farm: the totals, then the popup is due when
  // there is something to grant.
  void collectAfterLoad() {
    updateUserDelta();
    m_popUpDue = isAwardAvailable();
  }

 private:
  KWRef<KWArray> m_awards;
  int32_t m_offerBucks = 0;
  int32_t m_offerCoins = 0;
  std::string m_offerMessage;
  uint32_t m_lastUpdatedTime = 0;
  bool m_popUpDue = false;
};
