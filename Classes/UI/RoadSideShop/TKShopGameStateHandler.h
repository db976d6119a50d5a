// TKShopGameStateHandler: one stall purchase or sale-cancel request to the game server. It posts
// the player's pending changes with "social_data" naming the slot, sends once more after a
// transient failure, takes back a purchase or cancel the server refused, and shows the dialogs of
// a lost connection, a sold slot and a login elsewhere.
#pragma once

#include <string>

#include "Classes/Backend/Models/TKShopSlotModel.h"
#include "KitewingSuite/DialogUI/KWDialogDelegate.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"

class KWDialogView;
class KWMap;
class TKShopHandlerDelegate;
class VGRequestHandler;

class TKShopGameStateHandler : public engine::Ref, public VGRequestHandlerDelegate, public KWDialogDelegate {
 public:
  enum RequestKind : int { kRequestNone = 0, kRequestCancel = 2, kRequestPurchase = 3 };
  // Tags of the handler's dialogs.
  enum DialogTag : int { kDialogError = 1, kDialogMultiLogin = 3 };
  // The server's answers that no resend can change.
  static constexpr unsigned int kStatusCancelSold = 1004;
  static constexpr unsigned int kStatusPurchaseSold = 1005;
  static constexpr unsigned int kStatusMultiLogin = 1012;
  static constexpr int kRequestTag = 1;

  TKShopGameStateHandler();
  ~TKShopGameStateHandler() override;

  // Builds the purchase body (the pending changes, which are taken from the next post) and posts it.
  void postSocialGameState(TKShopSlotModel* slot, TKShopHandlerDelegate* delegate);
  // Builds the cancel body and posts it; false when the sale never reached the server, which is
  // then settled in the pending changes and nothing is sent.
  bool postSocialGameStateForDeletSale(TKShopSlotModel* slot, TKShopHandlerDelegate* delegate);
  void postData(TKShopSlotModel* slot, bool alreadyHeld);
  void postDataForDeleteSale(TKShopSlotModel* slot, bool alreadyHeld);
  void setCurrentSlotModel(TKShopSlotModel* slot, bool alreadyHeld);

  // Coins back, the bought goods (those still held) out of storage.
  void revertPurchaseOperation();
  // The sale-delete cost back in gems.
  void revertDeleteOperationForSale();
  // Drops the seller's newspaper entry when the last advertised slot of the good was bought.
  void processShopItemPurchase();

  void vgRequestSucess(VGRequestHandler* request) override;
  void vgRequestFailed(VGRequestHandler* request, unsigned int code) override;
  void clickButtonAtIndex(int index, KWDialogView* dialog) override;

  // No dialog is up and no next-frame call waits: nothing more of this handler will run.
  bool isDone() const;

  int getFailureCount() const { return m_failureCount; }
  unsigned int getLastStatusCode() const { return m_lastStatusCode; }
  int getRequestKind() const { return m_requestKind; }
  KWMap* getRequestBody() const { return m_body.get(); }
  KWDialogView* getDialog() const { return m_dialog.get(); }
  TKShopSlotModel* getSlot() const { return m_slot.get(); }

 private:
  void updatePlayerHud(float dt);
  void sendSelectorCall(engine::SEL_SCHEDULE selector);
  void showMultiLoginDialog(float dt);
  void showErrorDialog(float dt);
  // The held dialog view (made on first use) with the tag and texts, on the loading scene when
  // preferred and there is one, else the farm's; nothing more when it is up already.
  void showDialog(int tag, bool preferLoadingScene, const char* title, const char* message, const char* button);
  // The body's root "social_data" with the slot, the stall and the parties.
  void putSocialData(TKShopSlotModel* slot, bool purchase);
  void post(TKShopSlotModel* slot, bool alreadyHeld, RequestKind kind);
  void dropRequest(KWRef<VGRequestHandler>& request);
  // Before the restart that follows a lost connection: nothing of the failed request is lost.
  void keepChangesForRestart();

  KWRef<KWMap> m_body;
  int m_failureCount = 0;
  engine::RefPtr<KWDialogView> m_dialog;
  // Not retained: the manager that owns this handler outlives it.
  TKShopHandlerDelegate* m_delegate = nullptr;
  KWRef<VGRequestHandler> m_purchaseRequest;
  KWRef<VGRequestHandler> m_cancelRequest;
  KWRef<TKShopSlotModel> m_slot;
  unsigned int m_lastStatusCode = 0;
  int m_requestKind = kRequestNone;
};
