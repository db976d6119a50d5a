// The engine's dictionary of reference-counted objects, keyed by text or by integer (one kind
// per dictionary, fixed by the first key). It retains its values and keeps insertion order.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

class Array;
class String;

class Dictionary : public Ref {
 public:
  enum class KeyKind { kNone, kString, kInt };

  Dictionary() = default;
  ~Dictionary() override;

  static Dictionary* create();
  static Dictionary* createWithDictionary(const Dictionary* other);
  // A property-list file (XML): a dictionary at the root. None when the file is missing or bad.
  static Dictionary* createWithContentsOfFile(const std::string& path);

  unsigned count() const { return static_cast<unsigned>(entries_.size()); }
  KeyKind keyKind() const { return kind_; }

  void setObject(Ref* object, const std::string& key);
  void setObject(Ref* object, intptr_t key);
  Ref* objectForKey(const std::string& key) const;
  Ref* objectForKey(intptr_t key) const;
  // The text under key, or an empty text when there is none or it is not a text.
  const String* valueForKey(const std::string& key) const;
  void removeObjectForKey(const std::string& key);
  void removeObjectForKey(intptr_t key);
  void removeAllObjects();
  // Keys as engine strings or integers (autoreleased), in insertion order.
  Array* allKeys() const;

  struct Entry {
    std::string strKey;
    intptr_t intKey = 0;
    Ref* object = nullptr;
  };
  const std::vector<Entry>& entries() const { return entries_; }
  Ref* copy() override;

 private:
  bool useKind(KeyKind kind);
  void setAt(const std::string& skey, intptr_t ikey, Ref* object);
  void removeAt(size_t index);
  size_t find(const std::string& skey, intptr_t ikey) const;

  KeyKind kind_ = KeyKind::kNone;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> strIndex_;
  std::unordered_map<intptr_t, size_t> intIndex_;
};

}  // namespace engine
