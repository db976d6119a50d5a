// TKSpecialOfferManager: the special offer of a discounted currency pack; one per game state. At
// start-up on the own farm it shows the running offer again or tries to start one (campaign
// switch, level, window, one offer per campaign, user group, a sale product for the spending
// group's pack) and queues its popup; the HUD's banner counts its time down.
#pragma once

#include <cstdint>

#include "Classes/UI/Common/TKOfferManager.h"
#include "TKTimedOfferMeta.h"
#include "TKTimedOfferModel.h"

class KWMap;

class TKSpecialOfferManager : public TKOfferManager<TKSpecialOfferMeta, TKSpecialOfferModel> {
 public:
  TKSpecialOfferManager();

  // The meta from "specialOffers" of the server constants (all defaults without it).
  void loadMetaModelFromServerJson() override;
  void checkConditionToShowPopUp();
  // Starts an offer for the player's spending group when its pack has a sale product for the rate.
  bool calculateOfferForUser();
  int32_t getOfferRemainingTime() const;
  // Ends the offer after its purchase.
  void handleOfferPurchasedSuccess();
  // The popup among the start-up popups (priority 1), with its analytics event.
  void addToPopUpManager();
  // The user group of a user id: its leading decimal number modulo 10 (0 without one).
  static int32_t userGroupOf(const std::string& userId);

 private:
  bool tryNewOffer(int64_t now);
};
