// What the two retaining maps share over their entries (pairs of a key and a retained value):
// ownership on every store and drop, and the key and value lists they hand out.
#pragma once

#include <cstdint>
#include <string>

#include "KWArray.h"
#include "KWMapKey.h"
#include "KWObject.h"

struct KWMapEntries {
  static constexpr size_t kReleaseLookAhead = 4;

  // at is where key stands or would stand. A new key is inserted and its value retained; a
  // present key takes the new value, retained, and the one it replaces is released. A null
  // object, the map itself, or the value already stored there, changes nothing.
  template <class Entries, class Key>
  static void store(Entries& entries, typename Entries::iterator at, const Key& key, KWObject* object,
                    const KWObject* owner) {
    if (object == nullptr || object == owner) return;
    if (at == entries.end() || at->first != key) {
      entries.insert(at, typename Entries::value_type(key, object));
      object->retain();
      return;
    }
    KWObject* old = at->second;
    if (old == object) return;
    object->retain();
    at->second = object;
    old->release();
  }

  // Removes the entry at, then releases its value; nothing for end().
  template <class Entries>
  static void drop(Entries& entries, typename Entries::const_iterator at) {
    if (at == entries.end()) return;
    KWObject* old = at->second;
    entries.erase(at);
    old->release();
  }

  // Detaches every entry first, so a value's destructor never sees a half-emptied map, then
  // releases the values in key order; entries such a destructor stores meanwhile go the same way.
  // The emptied storage goes back to the map for its next fill.
  template <class Entries>
  static void releaseAll(Entries& entries) {
    Entries dropped;
    while (!entries.empty()) {
      dropped.clear();
      dropped.swap(entries);
      // The values lie apart in memory: fetching a few ahead hides most of the wait for each.
      auto ahead = dropped.begin();
      for (size_t i = 0; i < kReleaseLookAhead && ahead != dropped.end(); ++i) ++ahead;
      for (auto& entry : dropped) {
        if (ahead != dropped.end()) __builtin_prefetch((ahead++)->second);
        entry.second->release();
      }
    }
    dropped.clear();
    entries.swap(dropped);
  }

  static std::string boxable(const KWMapKey& key) { return key.str(); }
  static int32_t boxable(int32_t key) { return key; }

  // New arrays in key order that the caller releases (keys boxed as KeyBox); null when empty.
  template <class KeyBox, class Entries>
  static KWArray* keysN(const Entries& entries) {
    if (entries.empty()) return nullptr;
    auto* keys = new KWArray(static_cast<int>(entries.size()));
    for (const auto& entry : entries) {
      auto* key = new KeyBox(boxable(entry.first));
      keys->addValue(key);
      key->release();
    }
    return keys;
  }
  template <class Entries>
  static KWArray* valuesN(const Entries& entries) {
    if (entries.empty()) return nullptr;
    auto* values = new KWArray(static_cast<int>(entries.size()));
    for (const auto& entry : entries) values->addValue(entry.second);
    return values;
  }
};
