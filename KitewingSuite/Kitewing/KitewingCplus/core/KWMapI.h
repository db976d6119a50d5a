// A retaining map from signed 32-bit keys to KWObjects, kept in ascending key order, with typed
// getters that convert stored boxed values.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "KWClassId.h"
#include "KWCollection.h"

class KWArray;

class KWMapI : public KWCollection {
 public:
  using Entries = std::map<int32_t, KWObject*>;
  // it->first is the key, it->second the value (lent); ++it moves to the next key.
  using Location = Entries::const_iterator;

  KWMapI() = default;
  ~KWMapI() override;

  int16_t getCID() const override;
  int count() const override { return static_cast<int>(m_entries.size()); }
  std::string debugVal() const override;

  // Lent, not retained; null when the key is absent.
  KWObject* getValueForKey(int32_t key) const;
  // Retains a new value and releases the one it replaces; storing the value already there, a
  // null object or the map itself changes nothing.
  void setKeyValue(int32_t key, KWObject* object);
  void deleteValueForKey(int32_t key);
  // Releases every value in key order and removes every entry.
  void emptyMap();

  // New arrays in key order (keys as KWInt) that the caller releases; null for an empty map.
  KWArray* getAllKeysN() const;
  KWArray* getAllValuesN() const;

  Location startLocation() const { return m_entries.begin(); }
  Location endLocation() const { return m_entries.end(); }
  Location findLocationOfKey(int32_t key) const { return m_entries.find(key); }
  Location begin() const { return m_entries.begin(); }
  Location end() const { return m_entries.end(); }

  // The conversions behind the typed getters; the default only for a missing key.
  double getRealValue(int32_t key, double defaultValue) const;
  int64_t getDiscreteValue(int32_t key, int64_t defaultValue) const;

  // Any present value is converted (see KWCollection); the string getter gives the default for
  // anything that is not a KWString.
  std::string getStringValueForKey(int32_t key, const std::string& defaultValue) const;
  bool getBoolValueForKey(int32_t key, bool defaultValue) const;
  int32_t getIntValueForKey(int32_t key, int32_t defaultValue) const;
  uint32_t getUIntValueForKey(int32_t key, uint32_t defaultValue) const;
  float getFloatValueForKey(int32_t key, float defaultValue) const;
  double getDoubleValueForKey(int32_t key, double defaultValue) const;
  int32_t getLongValueForKey(int32_t key, int32_t defaultValue) const;
  int64_t getLongLongValueForKey(int32_t key, int64_t defaultValue) const;

 private:
  Entries m_entries;
};
