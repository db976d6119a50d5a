// TKShopHandlerDelegate: how a stall purchase or sale-cancel request reports back to the manager
// that started it.
#pragma once

class TKShopGameStateHandler;
class TKShopSlotModel;

class TKShopHandlerDelegate {
 public:
  virtual ~TKShopHandlerDelegate() = default;
  // The purchase of the slot was accepted.
  virtual void tkShopRequestSucess(TKShopGameStateHandler* handler, TKShopSlotModel* slot) = 0;
  // The cancel of the slot's sale was accepted.
  virtual void tkShopRequestSucessForDeleteSale(TKShopGameStateHandler* handler, TKShopSlotModel* slot) = 0;
  // The server answered that the slot was already sold (1004, 1005).
  virtual void tkShopRequestFailure(TKShopGameStateHandler* handler) = 0;
};
