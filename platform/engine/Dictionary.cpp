// The engine dictionary with text or integer keys.
#include "platform/engine/Dictionary.h"

#include "platform/engine/Array.h"
#include "platform/engine/Boxes.h"
#include "platform/engine/Log.h"
#include "platform/engine/Plist.h"
#include "platform/engine/String.h"

namespace engine {

namespace {
// Stores entries in a vector, which gives the insertion order, and finds them through a hash index
// from key to position. The first key used fixes which of the two indexes serves the dictionary,
// and setAt, find and removeAt choose by that kind. Each entry owns one reference to its object.
// Positions in the index must match the vector, so removal rebuilds it.
constexpr size_t kMissing = static_cast<size_t>(-1);
}

Dictionary::~Dictionary() { removeAllObjects(); }

Dictionary* Dictionary::create() {
  Dictionary* d = new Dictionary();
  d->autorelease();
  return d;
}

Dictionary* Dictionary::createWithDictionary(const Dictionary* other) {
  Dictionary* d = create();
  if (!other) return d;
  // The kind is set before the entries, because setAt picks the index to fill by it.
  d->kind_ = other->kind_;
  for (const Entry& e : other->entries_) d->setAt(e.strKey, e.intKey, e.object);
  return d;
}

Dictionary* Dictionary::createWithContentsOfFile(const std::string& path) {
  Dictionary* d = plist::readDictionaryFile(path);
  // The reader hands over an owned dictionary; from here the pool releases it.
  if (d) d->autorelease();
  return d;
}

bool Dictionary::useKind(KeyKind kind) {
  // The kind is never reset, so a dictionary emptied of text keys still refuses integer ones.
  if (kind_ == KeyKind::kNone) kind_ = kind;
  if (kind_ == kind) return true;
  log("Dictionary: a %s key used on a dictionary of %s keys", kind == KeyKind::kString ? "text" : "integer",
      kind_ == KeyKind::kString ? "text" : "integer");
  return false;
}

size_t Dictionary::find(const std::string& skey, intptr_t ikey) const {
  if (kind_ == KeyKind::kString) {
    auto it = strIndex_.find(skey);
    return it == strIndex_.end() ? kMissing : it->second;
  }
  // A dictionary without a kind also comes here and finds nothing, as its index is empty.
  auto it = intIndex_.find(ikey);
  return it == intIndex_.end() ? kMissing : it->second;
}

void Dictionary::setAt(const std::string& skey, intptr_t ikey, Ref* object) {
  if (!object) return;
  // Retained before the old object goes, in case both are the same.
  object->retain();
  size_t i = find(skey, ikey);
  if (i != kMissing) {
    Ref* old = entries_[i].object;
    // A replaced value keeps its key's place in the insertion order.
    entries_[i].object = object;
    old->release();
    return;
  }
  entries_.push_back({skey, ikey, object});
  if (kind_ == KeyKind::kString) strIndex_[skey] = entries_.size() - 1;
  else intIndex_[ikey] = entries_.size() - 1;
}

void Dictionary::setObject(Ref* object, const std::string& key) {
  if (useKind(KeyKind::kString)) setAt(key, 0, object);
}

void Dictionary::setObject(Ref* object, intptr_t key) {
  if (useKind(KeyKind::kInt)) setAt(std::string(), key, object);
}

Ref* Dictionary::objectForKey(const std::string& key) const {
  // Reading with the wrong kind of key just finds nothing, whereas setting with one is logged.
  if (kind_ != KeyKind::kString) return nullptr;
  size_t i = find(key, 0);
  return i == kMissing ? nullptr : entries_[i].object;
}

Ref* Dictionary::objectForKey(intptr_t key) const {
  if (kind_ != KeyKind::kInt) return nullptr;
  size_t i = find(std::string(), key);
  return i == kMissing ? nullptr : entries_[i].object;
}

const String* Dictionary::valueForKey(const std::string& key) const {
  // Callers can use the result without a null check, but must not take it as proof that the key
  // exists.
  static String* const empty = new String();  // shared, never released
  const String* s = dynamic_cast<const String*>(objectForKey(key));
  return s ? s : empty;
}

void Dictionary::removeAt(size_t index) {
  Ref* object = entries_[index].object;
  entries_.erase(entries_.begin() + static_cast<long>(index));
  // Later entries have moved down: with a, b, c at 0, 1, 2, removing b puts c at 1. Renumbering
  // makes each removal linear in the number of entries.
  strIndex_.clear();
  intIndex_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (kind_ == KeyKind::kString) strIndex_[entries_[i].strKey] = i;
    else intIndex_[entries_[i].intKey] = i;
  }
  // Released last, when entries and index agree again, since a destructor may use this dictionary.
  object->release();
}

void Dictionary::removeObjectForKey(const std::string& key) {
  if (kind_ != KeyKind::kString) return;
  size_t i = find(key, 0);
  if (i != kMissing) removeAt(i);
}

void Dictionary::removeObjectForKey(intptr_t key) {
  if (kind_ != KeyKind::kInt) return;
  size_t i = find(std::string(), key);
  if (i != kMissing) removeAt(i);
}

void Dictionary::removeAllObjects() {
  std::vector<Entry> entries;
  // Emptied before the releases, so a destructor that looks here finds no half-released entries.
  entries.swap(entries_);
  strIndex_.clear();
  intIndex_.clear();
  for (Entry& e : entries) e.object->release();
}

Array* Dictionary::allKeys() const {
  Array* keys = Array::createWithCapacity(count());
  for (const Entry& e : entries_) {
    if (kind_ == KeyKind::kString) keys->addObject(String::create(e.strKey));
    else keys->addObject(Integer::create(static_cast<int>(e.intKey)));
  }
  return keys;
}

// Shares the values instead of cloning them, and returns a dictionary the caller must release.
Ref* Dictionary::copy() {
  Dictionary* d = new Dictionary();
  d->kind_ = kind_;
  for (const Entry& e : entries_) d->setAt(e.strKey, e.intKey, e.object);
  return d;
}

}  // namespace engine
