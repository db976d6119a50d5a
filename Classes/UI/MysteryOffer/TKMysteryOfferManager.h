// TKMysteryOfferManager: the timed discount on the mystery box's unlock price; one per game
// state. The event comes from the mystery box configuration; the player's start of the discount
// lives in the engine's user defaults. At start-up on the own farm it decides whether the
// discount runs and queues its popup; the mystery box asks whether it is live and for the price.
#pragma once

#include <cstdint>

#include "Classes/UI/Common/TKOfferManager.h"
#include "TKMysteryOfferMeta.h"
#include "TKMysteryOfferModel.h"

class KWMap;

class TKMysteryOfferManager : public TKOfferManager<TKMysteryOfferMeta, TKMysteryOfferModel> {
 public:
  TKMysteryOfferManager();

  // The meta from "mysteryOfferEvent" of the mystery box configuration (defaults without the
  // event); absent without a configuration.
  void loadMetaModelFromServerJson() override;
  // The start-up decision: starts or continues the player's discount and queues the popup, or
  // clears the stored start when the window is closed or the level too low.
  void checkConditionToShowPopUp();
  // Seconds left of the discount; an offer not started yet counts its full duration.
  int32_t getOfferRemainingTime() const;
  bool isOfferLive() const;
  // The price less the ceiling of its discount share; at least 1.
  int32_t getNewDiscountedPrice(int32_t price) const;
  static int32_t discountedPrice(int32_t price, double percent);
  // The popup among the start-up popups (priority 1), with its analytics event.
  void addToPopUpManager();
};
