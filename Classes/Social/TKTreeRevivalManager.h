// TKTreeRevivalManager: the tree-revival requests to friends and their help; one per farm.
// Not built yet: revival records (the list is kept as read), the help icons and the post-reply updates.
#pragma once

#include "KWArray.h"
#include "KWRef.h"
#include "engine/Ref.h"

class TKTreeRevivalManager : public engine::Ref {
 public:
  TKTreeRevivalManager() = default;

  // Takes the server's revival requests, replacing what was held; true.
  bool loadFromServer(KWArray* entries);
  // The list last taken (lent), or null.
  KWArray* getServerEntries() const { return m_entries.get(); }

 private:
  KWRef<KWArray> m_entries;
};
