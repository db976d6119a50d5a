// The text-keyed retaining map: ownership on every store and drop, key lists, typed getters.
#include "KWMap.h"

#include <algorithm>

#include "KWMapEntries.h"
#include "KWString.h"

// Keeps the entries in one sequence sorted by key, which lowerBound searches by halving. The map
// owns one reference to each stored value, taken when it is stored and given up when it is
// replaced, deleted or emptied, here at the latest. Typed getters look the value up and pass it,
// possibly null, to the KWCollection conversions, so an absent key yields the default.
KWMap::~KWMap() { emptyMap(); }

int16_t KWMap::getCID() const { return kKWClassIdMap; }

std::string KWMap::debugVal() const { return "size of Map is = " + std::to_string(m_entries.size()); }

namespace {

bool keyBefore(const KWMap::Entry& entry, std::string_view key) { return entry.first.view() < key; }

}  // namespace

KWMap::Entries::iterator KWMap::lowerBound(std::string_view key) {
  return std::lower_bound(m_entries.begin(), m_entries.end(), key, keyBefore);
}

KWMap::Entries::const_iterator KWMap::lowerBound(std::string_view key) const {
  return std::lower_bound(m_entries.begin(), m_entries.end(), key, keyBefore);
}

KWMap::Location KWMap::findLocationOfKey(std::string_view key) const {
  const auto it = lowerBound(key);
  // The search stops at the first key not before the wanted one, which may be a later key: looking
  // for "b" among "a" and "c" stops at "c".
  return it != m_entries.end() && it->first == key ? it : m_entries.end();
}

KWObject* KWMap::getValueForKey(std::string_view key) const {
  const auto it = findLocationOfKey(key);
  return it == m_entries.end() ? nullptr : it->second;
}

void KWMap::setKeyValue(std::string_view key, KWObject* object) {
  if (object == nullptr || object == this) return;
  // Keys stored in ascending order append without a search.
  auto it = m_entries.empty() || m_entries.back().first.view() < key ? m_entries.end() : lowerBound(key);
  // A key equal to the last one fails the strict test above and is searched for, so store finds
  // the entry and replaces its value instead of adding a duplicate.
  KWMapEntries::store(m_entries, it, key, object, this);
}

void KWMap::setKeyValues(std::vector<Entry>& pairs) {
  // Ignored pairs must go before duplicates are resolved, or a later null would hide an earlier
  // valid value for the same key.
  pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                             [this](const Entry& pair) { return pair.second == nullptr || pair.second == this; }),
              pairs.end());
  // Stability keeps pairs of one key in the order given, so the last of a run is the latest.
  std::stable_sort(pairs.begin(), pairs.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
  // The last of each run of one key wins; keys already stored take their new value in place.
  std::vector<KWObject*> replaced;  // released once the map is whole again
  size_t fresh = 0;                 // pairs[0, fresh) are the new keys, in order
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (i + 1 < pairs.size() && pairs[i + 1].first == pairs[i].first) continue;
    KWObject* object = pairs[i].second;
    const auto at = lowerBound(pairs[i].first);
    if (at != m_entries.end() && at->first == pairs[i].first) {
      if (at->second != object) {
        object->retain();
        replaced.push_back(at->second);
        at->second = object;
      }
      continue;
    }
    object->retain();
    // fresh never passes i, so the move overwrites only pairs already dealt with; the test avoids
    // moving an entry onto itself.
    if (fresh != i) pairs[fresh] = std::move(pairs[i]);
    ++fresh;
  }
  // Merges the new keys in from the back, within the map's own storage.
  size_t old = m_entries.size();
  // The searches above rely on the old size and order, so the map grows only after the loop.
  m_entries.resize(old + fresh);
  for (size_t to = old + fresh; fresh > 0;) {
    // Filling from the back never overwrites an unmoved entry. With "a", "c" stored and "b" new,
    // "c" moves to slot 2, "b" takes slot 1, and the loop ends with "a" already in place. Equal
    // keys cannot meet here, as stored ones were handled above.
    if (old > 0 && pairs[fresh - 1].first < m_entries[old - 1].first) {
      m_entries[--to] = std::move(m_entries[--old]);
    } else {
      m_entries[--to] = std::move(pairs[--fresh]);
    }
  }
  pairs.clear();
  // A release can run a destructor that uses this map, so it waits until the merge is complete.
  for (KWObject* object : replaced) object->release();
}

// An absent key gives end(), which drop ignores.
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
  // The value passes through an integer, so a stored 0.5 or the text "true" reads as false.
  return getDiscreteValue(key, defaultValue) != 0;
}

int32_t KWMap::getIntValueForKey(std::string_view key, int32_t defaultValue) const {
  // Keeps the low 32 bits without saturating: a stored 4294967301 reads as 5.
  return static_cast<int32_t>(getDiscreteValue(key, defaultValue));
}

uint32_t KWMap::getUIntValueForKey(std::string_view key, uint32_t defaultValue) const {
  // A stored -1 reads as 4294967295.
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
