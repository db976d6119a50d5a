// The integer-keyed retaining map: ownership on every store and drop, key lists, typed getters.
#include "KWMapI.h"

#include "KWInt.h"
#include "KWMapEntries.h"

// Looks up, stores and drops counted object pointers by integer key, leaving the retain and
// release work to the KWMapEntries helpers. Typed reads all start at getValueForKey and convert
// what it finds. The integer and bool getters share getDiscreteValue and narrow its 64-bit result.
// Destruction empties the map, so its references go with it.
KWMapI::~KWMapI() { emptyMap(); }

int16_t KWMapI::getCID() const { return kKWClassIdMapI; }

std::string KWMapI::debugVal() const { return "size of Map is = " + std::to_string(m_entries.size()); }

KWObject* KWMapI::getValueForKey(int32_t key) const {
  const auto it = m_entries.find(key);
  return it == m_entries.end() ? nullptr : it->second;
}

void KWMapI::setKeyValue(int32_t key, KWObject* object) {
  // Keys stored in ascending order (catalogue rows by id) go in at the end without a search.
  const auto at = m_entries.empty() || m_entries.rbegin()->first < key ? m_entries.end() : m_entries.lower_bound(key);
  // With keys 3 and 7 held, key 9 gives end(), while 5 and 7 both give the entry at 7, so the
  // position alone doesn't prove a match.
  KWMapEntries::store(m_entries, at, key, object, this);
}

// An absent key reaches drop as end().
void KWMapI::deleteValueForKey(int32_t key) { KWMapEntries::drop(m_entries, m_entries.find(key)); }

void KWMapI::emptyMap() {
  KWMapEntries::releaseAll(m_entries);
}

KWArray* KWMapI::getAllKeysN() const {
  return KWMapEntries::keysN<KWInt>(m_entries);
}

KWArray* KWMapI::getAllValuesN() const {
  return KWMapEntries::valuesN(m_entries);
}

double KWMapI::getRealValue(int32_t key, double defaultValue) const {
  return realOr(getValueForKey(key), defaultValue);
}

int64_t KWMapI::getDiscreteValue(int32_t key, int64_t defaultValue) const {
  return discreteOr(getValueForKey(key), defaultValue);
}

std::string KWMapI::getStringValueForKey(int32_t key, const std::string& defaultValue) const {
  return textOr(getValueForKey(key), defaultValue);
}

bool KWMapI::getBoolValueForKey(int32_t key, bool defaultValue) const {
  return getDiscreteValue(key, defaultValue) != 0;
}

int32_t KWMapI::getIntValueForKey(int32_t key, int32_t defaultValue) const {
  // Keeps the low 32 bits: 4294967301 comes back as 5.
  return static_cast<int32_t>(getDiscreteValue(key, defaultValue));
}

uint32_t KWMapI::getUIntValueForKey(int32_t key, uint32_t defaultValue) const {
  // A stored -1 reads as 4294967295; large unsigned defaults survive the trip through int64_t.
  return static_cast<uint32_t>(getDiscreteValue(key, defaultValue));
}

float KWMapI::getFloatValueForKey(int32_t key, float defaultValue) const {
  // Skips getRealValue, so the default stays a float throughout.
  return floatOr(getValueForKey(key), defaultValue);
}

double KWMapI::getDoubleValueForKey(int32_t key, double defaultValue) const {
  return getRealValue(key, defaultValue);
}

int32_t KWMapI::getLongValueForKey(int32_t key, int32_t defaultValue) const {
  return static_cast<int32_t>(getDiscreteValue(key, defaultValue));
}

int64_t KWMapI::getLongLongValueForKey(int32_t key, int64_t defaultValue) const {
  return getDiscreteValue(key, defaultValue);
}
