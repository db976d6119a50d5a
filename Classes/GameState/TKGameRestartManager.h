// TKGameRestartManager: decides what a return from the background may do, resyncs the server
// clock and reloads the whole game state from the server; a singleton built on first use.
//
// The restart counter (mirrored in the user default "gameloaded"): -1 while the farm is not
// loaded or a pause caused by the game is pending, 0 once the farm is built; each matched pair
// of a no-restart request and a pause lowers it by one.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

#include <string>

#include "KitewingSuite/DialogUI/KWDialogDelegate.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"

class KWDialogView;
class KWLoadingView;
class KWMap;
class VGRequestHandler;

class TKGameRestartManager : public engine::Ref, public VGRequestHandlerDelegate, public KWDialogDelegate {
 public:
  static constexpr int kRequestGameState = 1;
  static constexpr int kRequestServerTime = 3;
  static constexpr int kRequestLeftoverPost = 4;
  static constexpr int kAttempts = 3;

  static TKGameRestartManager* getSharedInstance();
  // Drops the shared instance (see TKSingletons).
  static void purgeSharedInstance();

  // Counter := -1.
  void resetGameRestartCounter();
  // The stored "gameloaded" value, the counter being the default.
  int getIsGameRestartable() const;
  // Before another activity takes the screen; pairs with the pause it causes.
  void gameShouldNotRestartOnResume();
  // On every trip to the background outside the login screen; pairs with a no-restart request.
  void gamePaused();
  // Counter := 0 when it is negative, and nothing waits for its pair any more.
  void gameCanRestartOnResume();

  // GET "time": the server clock, tried three times before the connection-lost dialog.
  void syncTimeFromServer();
  // Tears the game down and loads it again from the server now; resetGame does it next frame.
  void restartGame();
  void resetGame();
  void setIsFirstTimeFlag(bool flag) { m_firstTime = flag; }
  bool getIsFirstTimeFlag() const { return m_firstTime; }
  // Runs one of the manager's own members once after delay whole seconds (0: the next frame).
  void sendSelctorCallToUpdate(engine::SEL_SCHEDULE selector, float delay);

  void vgRequestSucess(VGRequestHandler* handler) override;
  void vgRequestFailed(VGRequestHandler* handler, unsigned int code) override;
  void clickButtonAtIndex(int index, KWDialogView* dialog) override;

  VGRequestHandler* getRequest() const { return m_request.get(); }
  KWDialogView* getDialog() const { return m_dialog.get(); }
  KWLoadingView* getLoadingView() const { return m_loadingView.get(); }
  bool isResetting() const { return m_resetting; }
  int getFailureCount() const { return m_failureCount; }
  int getRequestKind() const { return m_requestKind; }
  // How often a reload handed the farm over to be built again.
  int getFarmRebuildCount() const { return m_farmRebuilds; }
  // How often a reload was started.
  int getRestartRequestCount() const { return m_restartRequests; }

 private:
  TKGameRestartManager() = default;
  ~TKGameRestartManager() override;

  void storeCounter(const char* operation);
  void resetGameState();
  void makeGameRestartRequest();
  // "user/<id>/gamestate" for the player being reloaded.
  std::string gameStatePath() const;
  // Posts the changes left in the local game-state file; false when there are none to post.
  bool postLeftoverChanges();
  void displayLoadingView();
  void hideLoadingView();
  void dropRequest();
  void updateGameEnvironment(float dt);
  void proceedToLoadUI(float dt);
  void showErrorDialog(float dt);
  void restartGameSelector(float dt);

  bool m_noRestartPending = false;
  bool m_pausePending = false;
  int m_noRestartCount = 0;
  int m_pauseCount = 0;
  bool m_firstTime = true;
  engine::RefPtr<engine::Scene> m_loadingScene;
  engine::RefPtr<KWDialogView> m_dialog;
  engine::RefPtr<KWLoadingView> m_loadingView;
  KWMap* m_replyMap = nullptr;  // not retained: the held request's reply
  KWRef<VGRequestHandler> m_request;
  int m_failureCount = 0;
  bool m_resetting = false;
  std::string m_userId;
  int m_requestKind = 0;
  int m_restartCounter = -1;
  int m_farmRebuilds = 0;
  int m_restartRequests = 0;
};
