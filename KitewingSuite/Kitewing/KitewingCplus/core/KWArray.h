// An ordered, retaining sequence of KWObjects with typed getters; never holds a null entry.
#pragma once

#include <cstdint>
#include <string>

#include "KWClassId.h"
#include "KWCollection.h"
#include "KWSlots.h"

class KWArray : public KWCollection {
 public:
  using Location = KWObject* const*;

  KWArray() = default;
  explicit KWArray(int capacity);
  ~KWArray() override;

  int16_t getCID() const override;
  int count() const override { return static_cast<int>(m_items.size()); }
  int countCapacity() const { return static_cast<int>(m_items.capacity()); }
  void reserveSize(int n);

  // Lent, not retained. Indexes outside 0..count()-1 throw std::out_of_range.
  KWObject* getValueAtIndex(int i) const;
  // Each stores one retained reference; a null object, or the array itself, leaves the array
  // unchanged.
  void addValue(KWObject* object);
  void insertValueAtIndex(int i, KWObject* object);  // 0..count(); count() appends
  void replaceValueAtIndex(int i, KWObject* object);
  // Removes the element (later ones move down), then releases it.
  void deleteValueAtIndex(int i);
  // Releases and removes every element, last to first.
  void emptyVector();

  // Texts compare case-insensitively.
  void sort(bool descending);
  void sort(bool caseSensitive, bool descending);

  Location startLocation() const { return m_items.begin(); }
  Location endLocation() const { return m_items.end(); }
  Location begin() const { return m_items.begin(); }
  Location end() const { return m_items.end(); }

  // Typed getters convert the element by its class (see KWCollection); the default is used only
  // for a slot holding no object, which never occurs.
  std::string getStringValueAtIndex(int i, const std::string& defaultValue) const;
  bool getBoolValueAtIndex(int i, bool defaultValue) const;
  int32_t getIntValueAtIndex(int i, int32_t defaultValue) const;
  uint32_t getUIntValueAtIndex(int i, uint32_t defaultValue) const;
  float getFloatValueAtIndex(int i, float defaultValue) const;
  double getDoubleValueAtIndex(int i, double defaultValue) const;
  int32_t getLongValueAtIndex(int i, int32_t defaultValue) const;
  int64_t getLongLongValueAtIndex(int i, int64_t defaultValue) const;

 private:
  // The JSON reader hands over the reference of each new element it built, into slots its tree's
  // arena lends.
  friend class KWJsonUtil;
  void adoptValue(KWObject* object) { m_items.push_back(object); }
  void lendSlots(KWObject** slots, size_t n) { m_items.lend(slots, n); }

  size_t checkedIndex(int i, const char* operation) const;
  int64_t discreteAt(int i, int64_t defaultValue) const;
  double realAt(int i, double defaultValue) const;

  KWSlots<KWObject*> m_items;
};

// The value as an array, or null when it is none (or null).
inline KWArray* asKWArray(KWObject* value) {
  return value != nullptr && value->getCID() == kKWClassIdArray ? static_cast<KWArray*>(value) : nullptr;
}
