// The text-keyed retaining map: ownership on every store and drop, key lists, typed getters.
#include "KWMap.h"

#include <algorithm>

#include "KWMapEntries.h"
#include "KWString.h"

KWMap::~KWMap() { emptyMap(); }

int16_t KWMap::getCID() const { return kKWClassIdMap; }

std::string KWMap::debugVal() const { return "size of Map is = " + std::to_string(m_entries.size()); }

namespace {

bool keyBefore(const KWMap::Entry& entry, std::string_view key) { return std::string_view(entry.first) < key; }

}  // namespace

KWMap::Entries::iterator KWMap::lowerBound(std::string_view key) {
  return std::lower_bound(m_entries.begin(), m_entries.end(), key, keyBefore);
}

KWMap::Entries::const_iterator KWMap::lowerBound(std::string_view key) const {
  return std::lower_bound(m_entries.begin(), m_entries.end(), key, keyBefore);
}

KWMap::Location KWMap::findLocationOfKey(std::string_view key) const {
  const auto it = lowerBound(key);
  return it != m_entries.end() && it->first == key ? it : m_entries.end();
}

KWObject* KWMap::getValueForKey(std::string_view key) const {
  const auto it = findLocationOfKey(key);
  return it == m_entries.end() ? nullptr : it->second;
}

void KWMap::appendEntry(std::string&& key, KWObject* object) {
  m_entries.emplace_back(std::move(key), object);
  object->retain();
}

void KWMap::setKeyValue(std::string_view key, KWObject* object) {
  if (object == nullptr || object == this) return;
  // Keys stored in ascending order append without a search.
  auto it = m_entries.empty() || std::string_view(m_entries.back().first) < key ? m_entries.end() : lowerBound(key);
  KWMapEntries::store(m_entries, it, key, object, this);
}

void KWMap::deleteValueForKey(std::string_view key) { KWMapEntries::drop(m_entries, findLocationOfKey(key)); }

void KWMap::emptyMap() {
  KWMapEntries::releaseAll(m_entries);
}

KWArray* KWMap::getAllKeysN() const {
  return KWMapEntries::keysN<KWString>(m_entries);
}

KWArray* KWMap::getAllValuesN() const {
  return KWMapEntries::valuesN(m_entries);
}

double KWMap::getRealValue(std::string_view key, double defaultValue) const {
  return realOr(getValueForKey(key), defaultValue);
}

int64_t KWMap::getDiscreteValue(std::string_view key, int64_t defaultValue) const {
  return discreteOr(getValueForKey(key), defaultValue);
}

std::string KWMap::getStringValueForKey(std::string_view key, const std::string& defaultValue) const {
  return textOr(getValueForKey(key), defaultValue);
}

bool KWMap::getBoolValueForKey(std::string_view key, bool defaultValue) const {
  return getDiscreteValue(key, defaultValue) != 0;
}

int32_t KWMap::getIntValueForKey(std::string_view key, int32_t defaultValue) const {
  return static_cast<int32_t>(getDiscreteValue(key, defaultValue));
}

uint32_t KWMap::getUIntValueForKey(std::string_view key, uint32_t defaultValue) const {
  return static_cast<uint32_t>(getDiscreteValue(key, defaultValue));
}

float KWMap::getFloatValueForKey(std::string_view key, float defaultValue) const {
  return floatOr(getValueForKey(key), defaultValue);
}

double KWMap::getDoubleValueForKey(std::string_view key, double defaultValue) const {
  return getRealValue(key, defaultValue);
}

int32_t KWMap::getLongValueForKey(std::string_view key, int32_t defaultValue) const {
  return static_cast<int32_t>(getDiscreteValue(key, defaultValue));
}

int64_t KWMap::getLongLongValueForKey(std::string_view key, int64_t defaultValue) const {
  return getDiscreteValue(key, defaultValue);
}
