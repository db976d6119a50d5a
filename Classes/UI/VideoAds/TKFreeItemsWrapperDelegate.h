// TKFreeItemsWrapperDelegate: what the free-items offer popup asks of the offer that opened it:
// the ticket colour to show, to take the offer away (closed) and to play the video (confirmed).
// Implemented by the farm's video ticket and by the newspaper; watched weakly by the popup.
#pragma once

#include "Classes/Backend/Models/TKVGVideoAdsTicket.h"

class TKFreeItemsWrapperDelegate {
 public:
  virtual ~TKFreeItemsWrapperDelegate() = default;

  virtual int getTicketType() { return kVideoAdsTicketTypeYellow; }
  virtual void remove() {}
  virtual void showVideoAds() {}
};
