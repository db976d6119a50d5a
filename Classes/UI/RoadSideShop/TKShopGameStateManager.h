// TKShopGameStateManager: starts the stall purchase and sale-cancel requests and keeps their
// handlers alive until they end; one per game state. While any runs, the game state's
// social-post flag holds a neighbour visit from going on.
#pragma once

#include <vector>

#include "Classes/UI/RoadSideShop/TKShopHandlerDelegate.h"
#include "platform/engine/Ref.h"

class TKShopGameStateHandler;
class TKShopSlotModel;

class TKShopGameStateManager : public engine::Ref, public TKShopHandlerDelegate {
 public:
  TKShopGameStateManager();
  ~TKShopGameStateManager() override;

  // Tells the server of a purchase already applied on the device.
  void postShopData(TKShopSlotModel* slot);
  // Asks the server to cancel a sale the slot editor has emptied; a sale that never reached the
  // server is only dropped from the pending changes.
  void postShopDataForDelete(TKShopSlotModel* slot);

  void tkShopRequestSucess(TKShopGameStateHandler* handler, TKShopSlotModel* slot) override;
  void tkShopRequestSucessForDeleteSale(TKShopGameStateHandler* handler, TKShopSlotModel* slot) override;
  void tkShopRequestFailure(TKShopGameStateHandler* handler) override;

  // The running requests' handlers (lent), oldest first.
  const std::vector<engine::RefPtr<TKShopGameStateHandler>>& getHandlers() const { return m_handlers; }

 private:
  // Takes the handler out of the running list; true when it was there.
  bool removeHandler(TKShopGameStateHandler* handler);
  // Forgets refused handlers whose dialog and next-frame calls are over.
  void dropFinishedHandlers();

  std::vector<engine::RefPtr<TKShopGameStateHandler>> m_handlers;
  // Refused handlers: out of the running list, kept while their dialog or HUD refresh is due.
  std::vector<engine::RefPtr<TKShopGameStateHandler>> m_refused;
};
