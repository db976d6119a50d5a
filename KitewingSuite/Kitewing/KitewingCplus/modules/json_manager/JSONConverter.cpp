// Engine dictionaries from KWJsonUtil trees, and compact JSON from engine dictionaries.
#include "JSONConverter.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <climits>
#include <cmath>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWBool.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWDouble.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWFloat.h"
#include "KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "platform/engine/Array.h"
#include "platform/engine/Boxes.h"
#include "platform/engine/Dictionary.h"
#include "platform/engine/String.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

namespace {

// Converts between JSON text and engine dictionaries, with a KW tree as the middle step when
// reading. Reading parses the text into a KWMap, then newDictionary and newEngineValue call each
// other down the tree to build engine objects, after which the KWMap is released. Writing skips
// the KW tree and walks the engine objects straight into a RapidJSON writer. Both directions
// choose the conversion by dynamic_cast.
engine::Ref* newEngineValue(const KWObject* value);

// New objects (one reference for the caller), so nothing waits for the autorelease pool.
engine::Dictionary* newDictionary(const KWMap* map) {
  auto* dict = new engine::Dictionary();
  for (const auto& entry : *map) {
    // A value without an engine counterpart is left out together with its key, rather than stored
    // as null.
    if (engine::Ref* v = newEngineValue(entry.second)) {
      dict->setObject(v, entry.first.str());
      // Gives up the creating reference, leaving the dictionary as the holder. Without this each
      // value would leak.
      v->release();
    }
  }
  return dict;
}

// A new engine value, or null for a kind JSON does not give.
engine::Ref* newEngineValue(const KWObject* value) {
  if (auto* s = dynamic_cast<const KWString*>(value)) return new engine::String(s->getValue());
  if (auto* b = dynamic_cast<const KWBool*>(value)) return new engine::Bool(b->getValue());
  if (auto* i = dynamic_cast<const KWLongLong*>(value)) {
    int64_t v = i->getValue();
    // 2147483647 stays an Integer, while 2147483648 becomes a Double. Above 2^53 that Double may
    // no longer hold the exact whole number.
    if (v >= INT_MIN && v <= INT_MAX) return new engine::Integer(static_cast<int>(v));
    return new engine::Double(static_cast<double>(v));
  }
  if (auto* d = dynamic_cast<const KWDouble*>(value)) return new engine::Double(d->getValue());
  if (auto* f = dynamic_cast<const KWFloat*>(value)) return new engine::Double(f->getValue());
  if (auto* m = dynamic_cast<const KWMap*>(value)) return newDictionary(m);
  if (auto* a = dynamic_cast<const KWArray*>(value)) {
    auto* array = new engine::Array();
    for (int k = 0; k < a->count(); ++k) {
      // A skipped element leaves no gap, so the ones after it move down an index.
      if (engine::Ref* v = newEngineValue(a->getValueAtIndex(k))) {
        array->addObject(v);
        v->release();
      }
    }
    return array;
  }
  return nullptr;
}

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void write(Writer& w, const engine::Ref* value, int depth);

void writeDictionary(Writer& w, const engine::Dictionary* dict, int depth) {
  w.StartObject();
  for (const auto& e : dict->entries()) {
    // JSON keys must be strings, so an integer key 7 is written as "7" and reads back as a string
    // key.
    std::string key = dict->keyKind() == engine::Dictionary::KeyKind::kInt ? std::to_string(e.intKey) : e.strKey;
    w.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
    write(w, e.object, depth + 1);
  }
  w.EndObject();
}

void writeNumber(Writer& w, double v) {
  // JSON has no NaN or infinity. RapidJSON's writer refuses them by default and would leave the
  // key without a value.
  if (!std::isfinite(v)) {
    w.Null();
  } else if (std::floor(v) == v && std::fabs(v) < 9e15) {
    w.Int64(static_cast<int64_t>(v));
  } else {
    w.Double(v);
  }
}

void write(Writer& w, const engine::Ref* value, int depth) {
  // The depth test also ends the recursion for a container that holds itself; what lies deeper is
  // written as null.
  if (!value || depth > KWJsonUtil::kMaxDepth) {
    w.Null();
  } else if (auto* s = dynamic_cast<const engine::String*>(value)) {
    // The length is passed along, so a NUL inside the string does not cut it short.
    w.String(s->getCString(), s->length());
  } else if (auto* b = dynamic_cast<const engine::Bool*>(value)) {
    w.Bool(b->getValue());
  } else if (auto* i = dynamic_cast<const engine::Integer*>(value)) {
    w.Int(i->getValue());
  } else if (auto* f = dynamic_cast<const engine::Float*>(value)) {
    writeNumber(w, f->getValue());
  } else if (auto* d = dynamic_cast<const engine::Double*>(value)) {
    writeNumber(w, d->getValue());
  } else if (auto* dict = dynamic_cast<const engine::Dictionary*>(value)) {
    writeDictionary(w, dict, depth);
  } else if (auto* a = dynamic_cast<const engine::Array*>(value)) {
    w.StartArray();
    for (engine::Ref* v : *a) write(w, v, depth + 1);
    w.EndArray();
  } else {
    w.Null();
  }
}

}  // namespace

engine::Dictionary* JSONConverter::dictionaryFrom(const char* json) {
  if (!json) return nullptr;
  std::string text(json);
  size_t start = text.find_first_not_of(" \t\r\n");
  // The brace must be checked here because the parser turns a lone scalar such as 5 into an empty
  // map, which would come back as an empty dictionary instead of null.
  if (start == std::string::npos || text[start] != '{') return nullptr;
  KWRef<KWMap> map = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(text));
  return map ? newDictionary(map.get()) : nullptr;
}

std::string JSONConverter::strFrom(const engine::Dictionary* dictionary) {
  if (!dictionary) return "{}";
  rapidjson::StringBuffer buffer;
  Writer w(buffer);
  // The top dictionary is depth 0 and its values depth 1.
  writeDictionary(w, dictionary, 0);
  return std::string(buffer.GetString(), buffer.GetSize());
}
