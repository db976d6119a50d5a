// TKUITree: the farm sprite of a fruit tree: its growth pictures and "tree.ccbi" sequences, the
// growth timer with the tree's ready notification, taps, fruit collection, the chop of a withered
// tree (with the axe kept for a running chop), speed-up and the hit polygon.
#pragma once

#include <string>

#include "Classes/Common/TKItemKeys.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"
#include "services/social/SLCSocialWrapperDelegate.h"
#include "Classes/Social/TKSocialManagerDelegate.h"
#include "TKToolReservation.h"
#include "TKUIObject.h"
#include "services/tessera/TesseraWrapperDelegate.h"

class TKHelpModel;
class TKPolygon;
class TKTreeRevivalNotifier;
class TKTrees;
class TKTreeUI;

class TKUITree : public TKUIObject,
                 public SLCSocialWrapperDelegate,
                 public TesseraWrapperDelegate,
                 public TKSocialManagerDelegate {
 public:
  static constexpr int kStateNormal = 1;
  static constexpr int kStateRemoving = 3;

  TKUITree(TKObject* model, const engine::Point& position);
  ~TKUITree() override;
  // Selected; on the own farm the window opens unless a revival record keeps the tree closed.
  bool takeTapFirst() override { return m_currentState == kStateRemoving; }
  void openOnTap(const engine::Point& touch) override;

  void resourceNeededCallback(bool bought, int gemsPaid) override;
  bool handelClickOnObject() override;
  void replaceImagewithCCbi(bool placed) override;
  void speedUpCurrentProcess() override;
  void adjustPolyShapes() override { m_polygonWanted = true; }
  std::string populateLogInfoAngReturnBuyingEventKey(KWMap* info) override;
  using TKUIObject::applyBubbleEffect;
  // Bounces unless told it already runs.
  virtual void applyBubbleEffect(bool running);

  using TKUIObject::handleCollisionOnObject;
  // 1 nothing done, 2 done, 3 tool missing, 4 storage full, 5 handled without an item.
  int handleCollisionOnObject(const std::string& key);
  bool collectFruits();
  // Starts the chop of a withered tree; false when no tool is free.
  bool removeWitheredTree();

  void displayTree(bool withTimer);
  void resetTreeState(const std::string& state, bool createNode);
  void createTreeAnimation();
  void displayWeitheredImage();
  // "weithered", "tree<stage>" or "grown".
  std::string getAnimationState();
  void cropTimer(float dt = 0);
  // The end of a sequence of the tree's node.
  void completedAnimationSequenceNamed(const std::string& name);

  // The owner's taps on a revived tree: a friend's help (2) is collected (3) and the tree grows
  // again; the next tap finishes the record (4) with a gift card for the friend.
  void updateRevivalStatusOnClick();
  // Whether a visitor can water this tree: its record asks for help.
  bool doNeedHelpFromNeighbor();
  // Keeps the help state and refreshes the help bubble now or, deferred, on a following frame.
  void updateHelpNotificationIConByScheduler(int helpState, bool deferred);
  void updateHelpNotificationICon(float dt = 0);
  TKTreeRevivalNotifier* getHelpBubble() const { return m_helpBubble.get(); }

  // Announces the revival request on the player's wall.
  void postMessageOnFacebookWall(float dt = 0);
  void onFacebookConnectSuccess() override;
  void onFacebookConnectFailed() override;
  void socialProcessStarted() override;
  void socialProcessEnded() override;
  void SLSocialWrapperSuccess(SLCUser* user) override;
  void SLSocialWrapperInstalledFriendsSuccess(const std::string& first, const std::string& second) override;
  void tesseraWrapperInstalledFriendsSuccess(const std::string& first, const std::string& second) override;
  void tesseraProcessStarted() override;
  void tesseraProcessEnded() override;

  void genratePolygon();
  // The hit polygon where the tree stands, made at the first ask after a placement.
  TKPolygon* getPolygonShap() const;
  int getCurrentState() const { return m_currentState; }
  TKTrees* getTree() const;
  TKTreeUI* getTreeNode() const { return m_treeNode.get(); }

 private:
  std::string toolKey() const;
  TKHelpModel* revivalRecord() const;
  void removeHelpBubble();
  // A white label rising from the tree.
  void showRisingLabel(const std::string& textKey);
  // A publisher build asks friends by itself for a withered tree never revived nor asked for.
  void askForHelpByItself();
  void replaceReadyNotification(int32_t waitingTime);
  void releaseTreeNode();
  // The animation (or withered picture) that the first show builds.
  void buildVisual() override;

  std::string m_resourceFolder;
  engine::RefPtr<TKTreeUI> m_treeNode;
  KWRef<TKPolygon> m_polygon;
  mutable bool m_polygonWanted = true;
  int m_currentState = kStateNormal;
  // The axe this chop holds back from storage until its animation ends.
  TKToolReservation m_axeReserved;
  engine::RefPtr<TKTreeRevivalNotifier> m_helpBubble;
  int m_helpState = 0;
  bool m_statusChanged = false;
  // Set once the tree is past its shop picture: placed, loaded or shown withered.
  bool m_animationWanted = false;
};
