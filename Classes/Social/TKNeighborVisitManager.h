// TKNeighborVisitManager: takes the player from the own farm to a neighbour's, from one
// neighbour's farm to another and back home: the pre-visit post, the game-state fetch, the
// loading scene, the scene rebuild, and the like, follow and unfollow of the visited farm. One
// per game state, made on first use.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/DialogUI/KWDialogDelegate.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"

class KWDialogView;
class KWLoadingView;
class KWMap;
class TKControlLayer;
class TKShopSlotModel;
class VGRequestHandler;

// The visit phase.
enum tk_kVisitMode {
  kVisitModeIdle = 0,
  kVisitModeVisiting = 1,
  kVisitModeGoingHome = 2,
  kVisitModeLeavingOwnFarm = 3,
  kVisitModeFarmToFarm = 4,
};

class TKNeighborVisitManager : public engine::Ref, public VGRequestHandlerDelegate, public KWDialogDelegate {
 public:
  // Request tags; kTagNotLoaded is never sent: it marks a fetched state that did not load.
  static constexpr int kTagOwnState = 1;
  static constexpr int kTagNeighbourState = 2;
  static constexpr int kTagFollow = 3;
  static constexpr int kTagNotLoaded = 4;
  static constexpr int kTagUnfollow = 5;
  static constexpr int kTagLike = 6;
  // The fetch's failure code for a target the server does not know.
  static constexpr unsigned int kStatusUserNotExist = 1003;

  TKNeighborVisitManager();
  ~TKNeighborVisitManager() override;

  // Starts a visit; false when refused (the farm shown or being loaded, or the own farm).
  bool visitNeighbor(const std::string& userId);
  void setIsFBFriend(bool isFacebookFriend) { m_isFBFriend = isFacebookFriend; }
  bool getIsFBFriend() const { return m_isFBFriend; }
  // Takes the player home; rebuilds the own farm from memory.
  void loadHome();
  int getInternalMode() const { return m_internalMode; }
  // The scene that hosts the loading view while a farm loads, or none.
  engine::Scene* getLoadingScene() const { return m_loadingScene.get(); }

  void likeNeighborFarm();
  void followNeighbor();
  void unfollowNeighbor();

  // The own game state was posted: a visit waiting for that post fetches now.
  void postStateSuccessCb();
  void postStateFailureCb() {}
  // The purchases from the visited stall are posted.
  void postSocialDataSuccessCb();
  void postSocialDataFailureCb();
  // Records a purchase from the visited stall and posts it.
  void postShopData(TKShopSlotModel* slot);
  KWMap* getShopDelta() const { return m_shopDelta.get(); }
  bool getShopDataPending() const { return m_shopDataPending; }

  // Whether the player changed the own state while at a neighbour (a bought storage material),
  // so that closing the storage upgrade popup posts it.
  void setUserStateChangedAtNeighbour(bool changed) { m_userStateChanged = changed; }
  bool shouldPostGameOnCrossStoragePopup() const { return m_userStateChanged; }

  // Cancels the scene rebuild, the floating text, the error dialog and the applying of a
  // fetched state.
  void unschedualAllSelectors();
  // HUD to the own-farm layout, neighbour state released, game mode 0.
  void updateHomeLayout(float dt);

  void vgRequestSucess(VGRequestHandler* handler) override;
  void vgRequestFailed(VGRequestHandler* handler, unsigned int code) override;
  void clickButtonAtIndex(int index, KWDialogView* dialog) override;

  // The scheduled steps.
  void updateGameEnvironment(float dt);
  void proceedToLoadUI(float dt);
  void showErrorDialog(float dt);
  void addBubbleMessage(float dt);

  const std::string& getTargetId() const { return m_targetId; }
  unsigned int getErrorCode() const { return m_errorCode; }
  unsigned int getLastTag() const { return m_lastTag; }
  const std::string& getBubbleText() const { return m_bubbleText; }
  bool getLikeInFlight() const { return m_likeInFlight; }
  bool getFollowInFlight() const { return m_followInFlight; }
  KWDialogView* getDialog() const { return m_dialog.get(); }
  KWLoadingView* getLoadingView() const { return m_loadingView.get(); }
  VGRequestHandler* getGameStateRequest() const { return m_gameStateRequest.get(); }
  // The way home waits for the stall's purchase posts to end.
  bool getHomeWaitsForShopPosts() const { return m_homeWaitsForShopPosts; }

 private:
  void sendSelctorCallToUpdate(engine::SEL_SCHEDULE selector, float delay);
  void displayLoadingView();
  void hideLoadingView();
  void resetEnvironment();
  void getGameState();
  void sendFollowRequest(int tag);
  void finishLoadHome();
  void abandonVisit();
  void releaseGameStateRequest();
  void releaseFollowRequest();
  void releaseLikeRequest();
  void releaseDialog();
  // A visit waiting for the own post or the stall posts before its fetch.
  bool waitsForFetch() const;
  std::string neighbourUserId() const;

  unsigned int m_errorCode = 0;
  unsigned int m_lastTag = 0;
  bool m_isFBFriend = false;
  std::string m_targetId;
  KWRef<KWMap> m_shopDelta;
  // Lent by the game-state request, which owns it; cleared with that request.
  KWMap* m_responseMap = nullptr;
  std::string m_bubbleText;
  bool m_followInFlight = false;
  bool m_likeInFlight = false;
  engine::RefPtr<engine::Scene> m_loadingScene;
  engine::RefPtr<KWDialogView> m_dialog;
  engine::RefPtr<KWLoadingView> m_loadingView;
  int m_internalMode = kVisitModeIdle;
  bool m_shopDataPending = false;
  bool m_userStateChanged = false;
  bool m_homeWaitsForShopPosts = false;
  KWRef<VGRequestHandler> m_gameStateRequest;
  KWRef<VGRequestHandler> m_followRequest;
  KWRef<VGRequestHandler> m_likeRequest;
  // The HUD, held from the environment reset to the scene rebuild: the flushed scene was its
  // only holder, and the rebuilt scene takes it over with its layout.
  engine::RefPtr<TKControlLayer> m_heldHud;
};
