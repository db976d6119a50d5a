// TKClientIdIndex: per-array tables of client ids, checked against the array on each use.
#include "TKClientIdIndex.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

// Answers where a client id sits in an array from a hash table of first positions. Lookups,
// appends and deletions go through tableOf, which builds a missing table and rebuilds one whose
// count differs from the array's; find also checks a hit against the array itself. A miss is not
// checked, so an array altered elsewhere at the same length needs forget first.
std::string TKClientIdIndex::clientIdOf(KWObject* entry) {
  auto* map = dynamic_cast<KWMap*>(entry);
  return map ? map->getStringValueForKey("cid", "") : "";
}

void TKClientIdIndex::build(Table* table) {
  table->at.clear();
  table->duplicates = false;
  KWArray* array = table->array.get();
  table->count = array->count();
  for (int i = 0; i < table->count; ++i) {
    const std::string clientId = clientIdOf(array->getValueAtIndex(i));
    if (clientId.empty()) continue;
    // emplace leaves an id that is already filed alone: ids a, b, a give a at 0, b at 1 and
    // duplicates set.
    if (!table->at.emplace(clientId, i).second) table->duplicates = true;
  }
}

TKClientIdIndex::Table& TKClientIdIndex::tableOf(KWArray* array) {
  auto found = m_tables.find(array);
  if (found == m_tables.end()) {
    found = m_tables.emplace(array, Table()).first;
    found->second.array = KWRef<KWArray>::retain(array);
    build(&found->second);
  } else if (found->second.count != array->count()) {
    build(&found->second);
  }
  return found->second;
}

int TKClientIdIndex::find(KWArray* array, const std::string& clientId) {
  if (!array || clientId.empty()) return -1;
  Table& table = tableOf(array);
  auto hit = table.at.find(clientId);
  if (hit == table.at.end()) return -1;
  if (clientIdOf(array->getValueAtIndex(hit->second)) == clientId) return hit->second;
  // The array changed behind the table.
  build(&table);
  hit = table.at.find(clientId);
  return hit == table.at.end() ? -1 : hit->second;
}

void TKClientIdIndex::append(KWArray* array, KWMap* entry) {
  // Fetched before the array grows, so table.count is still the new entry's index: 3 for an array
  // of three.
  Table& table = tableOf(array);
  array->addValue(entry);
  const std::string clientId = clientIdOf(entry);
  if (!clientId.empty() && !table.at.emplace(clientId, table.count).second) table.duplicates = true;
  table.count = array->count();
}

void TKClientIdIndex::replaceOrAppend(KWArray* array, KWMap* entry) {
  // An entry without an id is never found, so it is appended each time.
  const int index = find(array, clientIdOf(entry));
  if (index >= 0) {
    array->replaceValueAtIndex(index, entry);
  } else {
    append(array, entry);
  }
}

void TKClientIdIndex::erase(KWArray* array, int index) {
  Table& table = tableOf(array);
  const std::string clientId = clientIdOf(array->getValueAtIndex(index));
  array->deleteValueAtIndex(index);
  auto filed = clientId.empty() ? table.at.end() : table.at.find(clientId);
  const bool matches = clientId.empty() || (filed != table.at.end() && filed->second == index);
  // With ids a, b, a, deleting index 0 must leave a at 1, a position the table never kept.
  if (table.duplicates || !matches) {
    // Another id twice, or the table no longer matches the array.
    build(&table);
    return;
  }
  if (filed != table.at.end()) table.at.erase(filed);
  if (index < array->count()) {
    // Later entries have moved down by one: once index 1 is deleted, an id filed at 2 belongs at
    // 1.
    for (auto& entry : table.at)
      if (entry.second > index) --entry.second;
  }
  table.count = array->count();
}

void TKClientIdIndex::forget(KWArray* array) { m_tables.erase(array); }
