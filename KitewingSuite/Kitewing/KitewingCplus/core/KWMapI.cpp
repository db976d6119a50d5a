// The integer-keyed retaining map: ownership on every store and drop, key lists, typed getters.
#include "KWMapI.h"

#include "KWArray.h"
#include "KWInt.h"

KWMapI::~KWMapI() { emptyMap(); }

int16_t KWMapI::getCID() const { return kKWClassIdMapI; }

std::string KWMapI::debugVal() const { return "size of Map is = " + std::to_string(m_entries.size()); }

KWObject* KWMapI::getValueForKey(int32_t key) const {
  const auto it = m_entries.find(key);
  return it == m_entries.end() ? nullptr : it->second;
}

void KWMapI::setKeyValue(int32_t key, KWObject* object) {
  if (object == nullptr) return;
  auto it = m_entries.lower_bound(key);
  if (it == m_entries.end() || it->first != key) {
    m_entries.emplace_hint(it, key, object);
    object->retain();
    return;
  }
  KWObject* old = it->second;
  if (old == object) return;
  object->retain();
  it->second = object;
  old->release();
}

void KWMapI::deleteValueForKey(int32_t key) {
  const auto it = m_entries.find(key);
  if (it == m_entries.end()) return;
  KWObject* old = it->second;
  m_entries.erase(it);
  old->release();
}

void KWMapI::emptyMap() {
  // Detach first, so a value's destructor never sees a half-emptied map.
  Entries dropped;
  dropped.swap(m_entries);
  for (auto& entry : dropped) entry.second->release();
}

KWArray* KWMapI::getAllKeysN() const {
  if (m_entries.empty()) return nullptr;
  auto* keys = new KWArray(count());
  for (const auto& entry : m_entries) {
    auto* key = new KWInt(entry.first);
    keys->addValue(key);
    key->release();
  }
  return keys;
}

KWArray* KWMapI::getAllValuesN() const {
  if (m_entries.empty()) return nullptr;
  auto* values = new KWArray(count());
  for (const auto& entry : m_entries) values->addValue(entry.second);
  return values;
}

double KWMapI::getRealValue(int32_t key, double defaultValue) const {
  const KWObject* object = getValueForKey(key);
  return object ? realOf(object) : defaultValue;
}

int64_t KWMapI::getDiscreteValue(int32_t key, int64_t defaultValue) const {
  const KWObject* object = getValueForKey(key);
  return object ? discreteOf(object) : defaultValue;
}

std::string KWMapI::getStringValueForKey(int32_t key, const std::string& defaultValue) const {
  const KWObject* object = getValueForKey(key);
  const std::string* text = object ? textOf(object) : nullptr;
  return text ? *text : defaultValue;
}

bool KWMapI::getBoolValueForKey(int32_t key, bool defaultValue) const {
  return getDiscreteValue(key, defaultValue) != 0;
}

int32_t KWMapI::getIntValueForKey(int32_t key, int32_t defaultValue) const {
  return static_cast<int32_t>(getDiscreteValue(key, defaultValue));
}

uint32_t KWMapI::getUIntValueForKey(int32_t key, uint32_t defaultValue) const {
  return static_cast<uint32_t>(getDiscreteValue(key, defaultValue));
}

float KWMapI::getFloatValueForKey(int32_t key, float defaultValue) const {
  const KWObject* object = getValueForKey(key);
  return object ? narrowToFloat(realOf(object)) : defaultValue;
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
