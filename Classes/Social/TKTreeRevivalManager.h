// TKTreeRevivalManager: the tree-revival requests to friends and their help; one per farm. A help
// manager: its records are the help records, and its help requests wait in the base's queue.
// Here so far: the records read from the server, found by tree, asked and helped, and their
// removal once the owner has seen a revival. Not built yet: building and queueing the requests
// to the server and their analytics events, the help icons and the post-reply updates.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKAskHelpManager.h"

class TKHelpModel;
class TKObject;
class TKTrees;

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

  // Takes the server's revival requests, replacing the records held; entries that are no
  // request are skipped; true.
  bool loadFromServer(KWArray* entries) override;
  // The record whose client id is the tree's (lent), or null.
  TKHelpModel* getTreeRevivalModelByTreeObject(TKTrees* tree) const;
  // Creates or reuses the tree's record with status 1 and files it; true.
  bool askForHelpForTree(TKTrees* tree);
  // In a neighbour's farm: the tree's record becomes status 2.
  void reviveNeighborTree(TKTrees* tree);
  // Own farm only: the tree's record is finished and dropped. The gift or cancel request to the
  // server is not sent yet.
  void removeHelpRequiredTree(TKTrees* tree, bool sendGift);
  // The list last taken (lent), or null.
  KWArray* getServerEntries() const { return m_entries.get(); }
  // The tree with this client id on the farm shown now (lent), or null.
  static TKObject* getTreeByCID(const std::string& clientId);

  // Applies the tree revivals of a post reply. Not built yet: the last list is kept.
  void handleServerUpdates(KWArray* updates) { m_updates = KWRef<KWArray>::retain(updates); }
  KWArray* getLastServerUpdates() const { return m_updates.get(); }

 private:
  KWRef<KWArray> m_entries;
  KWRef<KWArray> m_updates;
};
