// TKTreeRevivalManager: the tree-revival requests to friends and their help; one per farm.
// Here so far: the records read from the server, found by tree, asked and helped, and their
// removal once the owner has seen a revival. Not built yet: the requests to the server and their
// analytics events, the help icons and the post-reply updates.
#pragma once

#include "KWArray.h"
#include "KWRef.h"
#include "engine/Ref.h"

class TKHelpModel;
class TKTrees;

class TKTreeRevivalManager : public engine::Ref {
 public:
  TKTreeRevivalManager() = default;

  // Takes the server's revival requests, replacing what was held; entries that are no request
  // are skipped; true.
  bool loadFromServer(KWArray* entries);
  // The list last taken (lent), or null.
  KWArray* getServerEntries() const { return m_entries.get(); }
  // The record whose client id is the tree's (lent), or null.
  TKHelpModel* getTreeRevivalModelByTreeObject(TKTrees* tree) const;
  // Creates or reuses the tree's record with status 1 and files it; true.
  bool askForHelpForTree(TKTrees* tree);
  // In a neighbour's farm: the tree's record becomes status 2.
  void reviveNeighborTree(TKTrees* tree);
  // Own farm only: the tree's record is finished and dropped. The gift or cancel request to the
  // server is not sent yet.
  void removeHelpRequiredTree(TKTrees* tree, bool sendGift);

 private:
  KWRef<KWArray> m_entries;
  KWRef<KWArray> m_records;
};
