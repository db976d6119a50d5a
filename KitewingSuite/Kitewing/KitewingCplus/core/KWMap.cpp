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

void KWMap::setKeyValue(std::string_view key, KWObject* object) {
  if (object == nullptr || object == this) return;
  // Keys stored in ascending order append without a search.
  auto it = m_entries.empty() || std::string_view(m_entries.back().first) < key ? m_entries.end() : lowerBound(key);
  KWMapEntries::store(m_entries, it, key, object, this);
}

void KWMap::setKeyValues(std::vector<Entry>& pairs) {
  std::vector<Entry> adds;
  adds.reserve(pairs.size());
  for (Entry& pair : pairs) {
    if (pair.second != nullptr && pair.second != this) adds.push_back(std::move(pair));
  }
  pairs.clear();
  std::stable_sort(adds.begin(), adds.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
  Entries merged;
  merged.reserve(m_entries.size() + adds.size());
  std::vector<KWObject*> replaced;  // released once the map is whole again
  auto old = m_entries.begin();
  for (size_t i = 0; i < adds.size(); ++i) {
    if (i + 1 < adds.size() && adds[i + 1].first == adds[i].first) continue;  // a later pair wins
    while (old != m_entries.end() && old->first < adds[i].first) merged.push_back(std::move(*old++));
    KWObject* object = adds[i].second;
    if (old != m_entries.end() && old->first == adds[i].first) {
      if (old->second != object) {
        object->retain();
        replaced.push_back(old->second);
      }
      merged.emplace_back(std::move(old->first), object);
      ++old;
      continue;
    }
    object->retain();
    merged.emplace_back(std::move(adds[i].first), object);
  }
  while (old != m_entries.end()) merged.push_back(std::move(*old++));
  m_entries.swap(merged);
  for (KWObject* object : replaced) object->release();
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
