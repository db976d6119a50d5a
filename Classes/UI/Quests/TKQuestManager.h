// TKQuestManager: the player's achievements and their progress; one per farm.
// Not built yet: quest models (the entries are kept as read), the catalogue's sorted list (only
// marked as built), the action index, progress and the achievement timers; the actions reported
// are only counted per action code.
#pragma once

#include <map>
#include <string>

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

  // One more report of the action for the item key ("0_0_0" any item), amount added to the
  // action's count.
  void performQuestAction(int action, const std::string& itemKey, int amount);
  // Sets the action's count back to 0 (a streak broken).
  void resetQuestState(int action) { m_actionCounts[action] = 0; }
  // The count of the action since the load or its last reset.
  int getActionCount(int action) const;

  // The list last taken (lent), or null.
  KWArray* getServerEntries() const { return m_entries.get(); }

 private:
  KWRef<KWArray> m_entries;
  bool m_builtFromCatalogue = false;
  std::map<int, int> m_actionCounts;
};
