// Version windows, JSON columns and number checks of configuration rows.
#include "TKVGConfigRowUtil.h"

#include <cstdlib>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "virtual_goods/VGUtil.h"

namespace {

// Turns single columns of a configuration row into checked values: version bounds, new maps or
// arrays parsed from JSON text, and boxed values tested before they are read as numbers. Both JSON
// readers get their text through this helper, which puts nullText in place of a NULL column and
// strips the escape characters before the parser sees the text.
std::string jsonText(sqlite3_stmt* statement, int column, const char* nullText) {
  return VGUtil::removeEscapeCharactors(KWSqliteDbObject::getStringVal(statement, column, nullText));
}

}  // namespace

float TKVGConfigRowUtil::readMinVersion(sqlite3_stmt* statement, int column) {
  float version = static_cast<float>(KWSqliteDbObject::getDoubleVal(statement, column, 0.0));
  return version < 1.0f ? 1.0f : version;
}

float TKVGConfigRowUtil::readMaxVersion(sqlite3_stmt* statement, int column) {
  float version = static_cast<float>(KWSqliteDbObject::getDoubleVal(statement, column, 0.0));
  // A NULL column arrives as 0.0 and gives -1.0, while 2.5 stays 2.5. Callers must test for -1.0
  // before comparing, since every real version is above it.
  return version < 1.0f ? -1.0f : version;
}

KWMap* TKVGConfigRowUtil::readJsonMapN(sqlite3_stmt* statement, int column, const char* nullText) {
  std::string text = jsonText(statement, column, nullText);
  // The parser takes a lone number or text for an empty object; only an object is a map here.
  size_t start = 0;
  while (start < text.size() && static_cast<unsigned char>(text[start]) < 33) ++start;
  // Blank text ends here with start equal to the size, and "[1]" fails on its first visible
  // character.
  if (start == text.size() || text[start] != '{') return nullptr;
  return KWJsonUtil::createKWMapFromString(text);
}

KWArray* TKVGConfigRowUtil::readJsonArrayN(sqlite3_stmt* statement, int column, const char* nullText) {
  return KWJsonUtil::createKWArrayFromString(jsonText(statement, column, nullText));
}

bool TKVGConfigRowUtil::numberForKey(const KWMap* map, const std::string& key, double& value) {
  const KWObject* object = map != nullptr ? map->getValueForKey(key) : nullptr;
  if (object == nullptr) return false;
  int16_t id = object->getCID();
  if (id == kKWClassIdString) {
    const std::string& text = static_cast<const KWString*>(object)->getValue();
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    // strtod leaves end at the start when it finds no number, so "abc" is refused while "12abc"
    // passes on its leading 12.
    if (end == text.c_str()) return false;
  } else if (id < kKWClassIdBool || id > kKWClassIdLongLong) {
    // The range test relies on the class ids of the number types lying together from bool to long
    // long.
    return false;
  }
  // The strtod call above only tests the text; the map does the conversion. On each false return
  // value stays untouched, so a caller's preset survives.
  value = map->getDoubleValueForKey(key, 0.0);
  return true;
}
