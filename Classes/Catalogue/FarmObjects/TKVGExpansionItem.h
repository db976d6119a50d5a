// A block of locked land: from which game version and player level it can be unlocked, the items
// unlocking needs, its localized description and its experience.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "TKVGGridItem.h"
#include "Classes/Catalogue/TKVGRowReader.h"


class TKVGExpansionItem : public TKVGRowReader<TKVGExpansionItem, TKVGGridItem> {
 public:
  TKVGExpansionItem() = default;
  ~TKVGExpansionItem() override;

  int32_t getMinVersion() const { return m_minVersion; }
  int32_t getUnlockLevel() const { return m_unlockLevel; }
  int32_t getXp() const { return m_xp; }
  std::string getDescription() const { return m_description; }
  // TKVGOperationInformation per needed item; null for a NULL column.
  KWArray* getUnlockInformation() const { return m_unlockInformation.get(); }

  static std::string getQueryCols();

 private:
  friend TKVGRowReader;
  // Columns 10 to 14, after the grid item columns.
  void readColumns(sqlite3_stmt* statement, int column);

  int32_t m_minVersion = 0;
  KWRef<KWArray> m_unlockInformation;
  int32_t m_unlockLevel = 0;
  std::string m_description;
  int32_t m_xp = 0;
};
