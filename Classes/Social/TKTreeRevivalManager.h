// TKTreeRevivalManager: the tree-revival requests to friends and their help; one per farm. A help
// manager: its records are the help records, and its help requests wait in the base's queue.
// An ask or an end request is prepared (busy) while game-state posting is disabled, then
// queued with the pending changes; a friend's help goes alone.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "TKAskHelpManager.h"

class TKHelpModel;
class TKTrees;
class TKUITree;

// The state of a tree's call for help.
enum tk_kHelpType : int {
  kHelpTypeNone = 0,
  kHelpTypeAsked = 1,
  kHelpTypeHelped = 2,
  kHelpTypeSeen = 3,
  kHelpTypeFinished = 4,
};

class TKTreeRevivalManager : public TKAskHelpManager {
 public:
  TKTreeRevivalManager() = default;
  ~TKTreeRevivalManager() override;

  // Adds a record for each entry that populates, after those held; others are logged and
  // skipped. True.
  bool loadFromServer(KWArray* entries) override;
  // The record with this client id (lent), or null.
  TKHelpModel* getRevivalModelByCID(const std::string& clientId) const;
  // The record whose client id is the tree's (lent), or null.
  TKHelpModel* getTreeRevivalModelByTreeObject(TKTrees* tree) const;
  // Own farm: the tree's record (made when absent) goes to status 1 and the ask is prepared.
  // False without a tree or while busy.
  bool askForHelpForTree(TKTrees* tree);
  // In a neighbour's farm: the tree's record goes to status 2 and the help is queued alone.
  void reviveNeighborTree(TKTrees* tree);
  // Own farm: the tree's record goes to status 4, leaves the list and the change set, and a
  // send-gift (sendGift) or cancel request is prepared. False without a tree or record, in a
  // neighbour's farm or while busy.
  bool removeHelpRequiredTree(TKTrees* tree, bool sendGift);
  // Every record's status icon on its tree.
  void displayHelpNotificationICons();
  // The friends' help of a post reply or a push: taken only by records in status 1.
  void handleServerUpdates(KWArray* updates);
  // Shows "TREE_NOT_FOUND" (1014) or "TREE_ALREADY_PROCESSED" (1013) at the request's place,
  // then hands the request to the base.
  void askHelpSuccessCallback(TKAskHelpHandler* handler, KWMap* response, tk_kHelpRequestErrorCode code,
                              int tag) override;

  // The list last taken (lent), or null.
  KWArray* getServerEntries() const { return m_entries.get(); }
  // The sprite of the tree with this client id on the farm shown now (lent), or null.
  static TKUITree* getTreeByCID(const std::string& clientId);

  bool isBusy() const { return m_busy; }
  helpRequestTag getPendingKind() const { return m_pendingKind; }
  // The poll while posting is disabled, every kPollSeconds.
  void waitAndWatchGamePostStatus(float dt);

 private:
  void checkAndCreateHandler();
  void prepareDeltaAndGenrateHandler();
  void stopWaiting();
  static engine::Point placeOf(TKTrees* tree);

  KWRef<KWArray> m_entries;
  helpRequestTag m_pendingKind = kHelpRequestNone;
  bool m_busy = false;
  bool m_waiting = false;
  // Held while the request is prepared, so a reload of the records cannot free it.
  KWRef<KWObject> m_pendingRecord;
};
