// TKClientIdIndex: finds an entry of a section array by its "cid" without reading every entry.
// Each array gets a table of its client ids, built on first use and kept up as the change set
// appends, replaces and deletes through it; a table whose array changed behind it (another
// length, or a hit that no longer matches) is built again. The first entry of an id wins, as a
// scan from the front would find it.
#pragma once

#include <string>
#include <unordered_map>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class KWMap;

class TKClientIdIndex {
 public:
  // The "cid" text of a map entry; "" for anything else.
  static std::string clientIdOf(KWObject* entry);

  // The index of the first entry with that client id, or -1 (also for a null array or "").
  int find(KWArray* array, const std::string& clientId);
  // Appends the entry to the array.
  void append(KWArray* array, KWMap* entry);
  // Replaces the entry with that client id, or appends it when there is none.
  void replaceOrAppend(KWArray* array, KWMap* entry);
  // Deletes the entry at the index (found by find) from the array.
  void erase(KWArray* array, int index);
  // Forgets the array's table: for an array changed by other means, or dropped.
  void forget(KWArray* array);
  void clear() { m_tables.clear(); }

 private:
  struct Table {
    KWRef<KWArray> array;  // held, so that its address names no other array while indexed
    std::unordered_map<std::string, int> at;
    int count = 0;
    bool duplicates = false;  // some id appears twice: a deletion builds the table again
  };

  Table& tableOf(KWArray* array);
  static void build(Table* table);

  std::unordered_map<const KWArray*, Table> m_tables;
};
