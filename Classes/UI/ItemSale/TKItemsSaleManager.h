// TKSpecialItemsSaleManager: the item sale of the newspaper; one per game state. A sale is chosen
// at start-up (once per campaign), waits unseen until the newspaper opens, then runs for its
// duration; when a running sale's time is up the mailbox notice goes.
#pragma once

#include <cstdint>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKItemSaleMeta.h"
#include "TKItemSaleModel.h"
#include "platform/engine/Ref.h"

class KWMap;

class TKSpecialItemsSaleManager : public engine::Ref {
 public:
  TKSpecialItemsSaleManager();
  ~TKSpecialItemsSaleManager() override;

  // The meta from "specialItemSale" of the server constants (type 0 without it).
  void loadMetaModelFromServerJson();
  // Builds the model from the server map once (the meta is read again with it); true.
  bool loadModelFromServer(KWMap* model);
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

  TKItemSaleMeta* getMeta() const { return m_meta.get(); }
  TKItemSaleModel* getOfferModel() const { return m_model.get(); }

 private:
  void ensureModel();

  KWRef<TKItemSaleMeta> m_meta;
  KWRef<TKItemSaleModel> m_model;
};
