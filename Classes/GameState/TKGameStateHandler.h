// TKGameStateHandler: posts the player's changes to the game server on a timer and on request,
// posts the changes made on a neighbour's farm, applies the server updates of a reply, retries a
// failed post once and ends a second failure (or a login on another device) in a dialog. Owned
// by the game state.
#pragma once

#include <string>

#include "KitewingSuite/DialogUI/KWDialogDelegate.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"

class KWArray;
class KWDialogView;
class KWMap;
class TKGameStateDelegate;
class VGRequestHandler;

enum tk_kPostDataStatus {
  tk_kPostDataStatusIdle = 0,
  tk_kPostDataStatusInProgress = 1,
  tk_kPostDataStatusDisabled = 2,
};

class TKGameStateHandler : public engine::Ref, public VGRequestHandlerDelegate, public KWDialogDelegate {
 public:
  // Request tags.
  static constexpr int kTagOwnFarm = 1;
  static constexpr int kTagNeighbour = 3;
  // Dialog kinds.
  static constexpr int kDialogConnectionLost = 1;
  static constexpr int kDialogMultiLogin = 3;
  // The account was opened on another device.
  static constexpr unsigned int kStatusMultiLogin = 1012;

  TKGameStateHandler();
  ~TKGameStateHandler() override;

  // Schedules the post timer every "delta_post_interval" seconds on the engine scheduler;
  // scheduling it again only renews the interval.
  void startPostMechanism();
  void stopPostMechanism();
  bool isPostTimerRunning() const { return m_scheduler != nullptr; }
  // The timer's callback.
  void postGameStateSchedular(float dt);

  // Starts a post of the own farm's changes: 1 when a post is in flight afterwards (started now
  // or still running), 2 when posting is disabled.
  int postGameState();
  // The same for the changes made on a neighbour's farm (tag 3).
  int postGameStateOnNeighbor();
  // Remembers the delegate (told of the next successful own-farm post), stops the post timer
  // when asked and posts.
  int forcePostGameState(TKGameStateDelegate* delegate, bool stopTimer);
  // The same to the purchase-status path, with the completed purchase transactions.
  int forcePostGameStateAndUpdateInappStatus(TKGameStateDelegate* delegate, bool stopTimer);
  // A delegate that goes away before the reply withdraws itself here.
  void withdrawDelegate(TKGameStateDelegate* delegate);

  // 1 while a post is in flight, else 2 while posting is disabled, else 0.
  int getPostDataStatus() const;
  bool getPostInProgress() const { return m_postInProgress; }
  // A post of the own farm's changes waits for its reply.
  bool isOwnFarmPostInFlight() const;
  void setPostInProgress(bool inProgress) { m_postInProgress = inProgress; }
  // Nothing is ever queued for it.
  void processPendingNotifications() {}

  void vgRequestSucess(VGRequestHandler* request) override;
  void vgRequestFailed(VGRequestHandler* request, unsigned int statusCode) override;
  void clickButtonAtIndex(int index, KWDialogView* dialog) override;

  // Scheduled for the next frame, so the dialogs open outside the network callback.
  void showErrorDialog(float dt);
  // The retry of a post whose server could not be reached, one post interval later.
  void retryPost(float dt);
  // A failure of the network (no connection, no reply, a reset, a time-out), not an answer.
  static bool isUnreachable(unsigned int statusCode);
  void showMultiLoginDialog(float dt);
  void addNotificationIconOnGiftCatalog(float dt);

  // Removes from sold, for each deleted element in order, the first element with its "cid".
  static void removeDuplicateShopItems(KWArray* sold, KWArray* deleted);

  int getFailedPostCount() const { return m_failedPosts; }
  int getLastReplyTag() const { return m_lastReplyTag; }
  KWDialogView* getDialog() const { return m_dialog.get(); }
  // The path of the post in flight (or of the last one).
  const std::string& getPostPath() const { return m_postPath; }

 private:
  int startPost(int tag);
  void rememberDelegate(TKGameStateDelegate* delegate);
  void send();
  void sendRequest();
  void releaseBody();
  void releaseRequest();
  // False when the reply ordered a reload: the success handling ends there.
  bool handleServerUpdates(KWMap* updates, KWArray* deletedSince, KWArray* deletedPosted);
  void sendSelectorCallToUpdat(engine::SEL_SCHEDULE selector);
  // Tells the forced post's delegate that the post is given up.
  void reportFailure(VGRequestHandler* request, unsigned int statusCode);
  void showDialog(int kind);

  int m_failedPosts = 0;
  int m_lastReplyTag = 0;
  KWRef<KWMap> m_body;
  bool m_postInProgress = false;
  engine::Scheduler* m_scheduler = nullptr;  // the director's, while the post timer runs
  engine::RefPtr<KWDialogView> m_dialog;
  bool m_updatePurchaseStatus = false;
  KWRef<VGRequestHandler> m_request;
  // The caller of a forced post, told of its end; it may go before the post answers.
  engine::WeakPtr<TKGameStateDelegate> m_delegate;
  int m_tag = kTagOwnFarm;
  std::string m_postPath;
};
