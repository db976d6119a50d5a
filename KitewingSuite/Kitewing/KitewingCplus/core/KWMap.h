// A retaining map from byte-string keys to KWObjects, kept in ascending byte order of the keys,
// with typed getters that convert stored boxed values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "KWClassId.h"
#include "KWCollection.h"
#include "KWMapKey.h"
#include "KWSlots.h"

class KWArray;

// A key and its value (lent by the map), read as it->first and it->second.
struct KWMapEntry {
  KWMapEntry() = default;
  KWMapEntry(std::string_view key, KWObject* value) : first(key), second(value) {}
  KWMapEntry(KWMapKey key, KWObject* value) : first(std::move(key)), second(value) {}

  KWMapKey first;
  KWObject* second = nullptr;
};

class KWMap : public KWCollection {
 public:
  // Entries sorted by key as std::string compares (unsigned bytes, a prefix first), found by
  // binary search. Storing a new key or deleting one moves the positions of later entries.
  using Entry = KWMapEntry;
  using Entries = KWSlots<Entry>;
  // it->first is the key (a KWMapKey, read as a std::string_view), it->second the value (lent);
  // ++it moves to the next key.
  using Location = Entries::const_iterator;

  KWMap() = default;
  ~KWMap() override;

  int16_t getCID() const override;
  int count() const override { return static_cast<int>(m_entries.size()); }
  std::string debugVal() const override;

  // Lent, not retained; null when the key is absent.
  KWObject* getValueForKey(std::string_view key) const;
  // Retains a new value and releases the one it replaces; storing the value already there, a
  // null object or the map itself changes nothing.
  void setKeyValue(std::string_view key, KWObject* object);
  // setKeyValue for each pair in turn (a later pair for a key wins), with one sort and one merge
  // instead of an insertion each: for filling a large map out of key order. Empties pairs.
  void setKeyValues(std::vector<Entry>& pairs);
  void deleteValueForKey(std::string_view key);
  // Releases every value in key order and removes every entry.
  void emptyMap();

  // New arrays in key order that the caller releases; null for an empty map.
  KWArray* getAllKeysN() const;
  KWArray* getAllValuesN() const;

  Location startLocation() const { return m_entries.begin(); }
  Location endLocation() const { return m_entries.end(); }
  Location findLocationOfKey(std::string_view key) const;
  Location begin() const { return m_entries.begin(); }
  Location end() const { return m_entries.end(); }

  // The conversions behind the typed getters; the default only for a missing key.
  double getRealValue(std::string_view key, double defaultValue) const;
  int64_t getDiscreteValue(std::string_view key, int64_t defaultValue) const;

  // Any present value is converted (see KWCollection); the string getter gives the default for
  // anything that is not a KWString.
  std::string getStringValueForKey(std::string_view key, const std::string& defaultValue) const;
  bool getBoolValueForKey(std::string_view key, bool defaultValue) const;
  int32_t getIntValueForKey(std::string_view key, int32_t defaultValue) const;
  uint32_t getUIntValueForKey(std::string_view key, uint32_t defaultValue) const;
  float getFloatValueForKey(std::string_view key, float defaultValue) const;
  double getDoubleValueForKey(std::string_view key, double defaultValue) const;
  int32_t getLongValueForKey(std::string_view key, int32_t defaultValue) const;
  int64_t getLongLongValueForKey(std::string_view key, int64_t defaultValue) const;

 private:
  // The JSON reader fills new maps from members it has already sorted and made unique, into
  // entry storage its tree's arena lends.
  friend class KWJsonUtil;
  void lendEntries(Entry* entries, size_t n) { m_entries.lend(entries, n); }
  // key sorts after every stored key; takes over the caller's reference to object.
  void adoptEntry(KWMapKey&& key, KWObject* object) { m_entries.emplace_back(std::move(key), object); }

  Entries::iterator lowerBound(std::string_view key);
  Entries::const_iterator lowerBound(std::string_view key) const;

  Entries m_entries;
};

// The value as a map, or null when it is none (or null).
inline KWMap* asKWMap(KWObject* value) {
  return value != nullptr && value->getCID() == kKWClassIdMap ? static_cast<KWMap*>(value) : nullptr;
}
