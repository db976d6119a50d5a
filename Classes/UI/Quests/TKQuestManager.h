// TKQuestManager: the player's achievements and their progress; one per farm.
// Not built yet: quest models (the entries are kept as read), the catalogue's sorted list (only
// marked as built), the action index, progress and the achievement timers.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

class TKQuestManager : public engine::Ref {
 public:
  TKQuestManager() = default;

  // Takes the server's achievements; false for a null array or at an entry that is not a map.
  bool loadFromServer(KWArray* entries);
  // Builds the achievement list from the catalogue when the server sent none.
  void populateSortedVGItems() { m_builtFromCatalogue = true; }
  bool isBuiltFromCatalogue() const { return m_builtFromCatalogue; }
  // Stops the achievement timers; none run yet.
  void unscheduleAllSchedulers() {}
  // Indexes the achievements that the player's level has made available; none are indexed yet.
  void appendQuestItemsUptoCurrentLevel() {}

  // The list last taken (lent), or null.
  KWArray* getServerEntries() const { return m_entries.get(); }

 private:
  KWRef<KWArray> m_entries;
  bool m_builtFromCatalogue = false;
};
