// TKSpecialItemsSaleManager: the item sale of the newspaper; one per game state. A sale is chosen
// at start-up (once per campaign), waits unseen until the newspaper opens, then runs for its
// duration; when a running sale's time is up the mailbox notice goes.
#pragma once

#include <cstdint>

#include "Classes/UI/Common/TKOfferManager.h"
#include "TKItemSaleMeta.h"
#include "TKItemSaleModel.h"

class KWMap;

class TKSpecialItemsSaleManager : public TKOfferManager<TKItemSaleMeta, TKItemSaleModel> {
 public:
  TKSpecialItemsSaleManager();
  ~TKSpecialItemsSaleManager() override;

  // The meta from "specialItemSale" of the server constants (type 0 without it).
  void loadMetaModelFromServerJson() override;
  // A sale runs, or one of the campaign was chosen now.
  bool checkIfSpecialItemSaleAvailable();
  // Chooses the campaign's sale unless its type is 0 or 2.
  bool calculateSpecialItemSale();
  // Starts an unseen sale's clock.
  void checkAndStartCurrentOffer();
  // The model (made empty when missing). Without onlyRead an ended sale makes way for the next
  // campaign and the mailbox notice's removal is scheduled for the end of the time left.
  TKItemSaleModel* checkAndGetActiveSaleItemData(bool onlyRead);
  // The one-shot end of a running sale: the mailbox notice goes.
  void removeNotificationFeomMailBox(float dt = 0);

 private:
  void ensureModel();
};
