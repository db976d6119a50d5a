// Piece splitting, tool and polygon columns, NULL defaults, item keys, debug traces and resource
// check paths.
#include "TKVGRowUtil.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "ObstacleOperation.h"
#include "Classes/Common/Settings/TKPoint.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/VGUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

// Turns composite catalogue columns into pieces, tools and polygons, and builds item keys and
// resource paths. The column readers test for NULL before they read text, so a NULL column gives
// null and an empty one an object. Objects they return belong to the caller.
std::vector<std::string> TKVGRowUtil::pieces(const std::string& text) {
  std::vector<std::string> result;
  split(text, '|', result);
  return result;
}

// Without a "|", find returns npos and substr then takes the whole text.
std::string TKVGRowUtil::firstPiece(const std::string& text) { return text.substr(0, text.find('|')); }

std::string TKVGRowUtil::itemKey(uint16_t storeId, uint16_t categoryId, uint16_t productId) {
  std::string key;
  if (storeId != 0) key = std::to_string(storeId);
  // Each underscore comes with the id after it, so a 0 leaves no gap: 3,0,5 and 3,5,0 both give
  // "3_5".
  if (categoryId != 0) key += "_" + std::to_string(categoryId);
  if (productId != 0) key += "_" + std::to_string(productId);
  return key;
}

void TKVGRowUtil::debugTrace(const char* line) {
#ifndef NDEBUG
  KWLog::log("%s", line);
#else
  (void)line;
#endif
}

int32_t TKVGRowUtil::intOr(sqlite3_stmt* statement, int column, int32_t fallback) {
  if (KWSqliteDbObject::isNullColumn(statement, column)) return fallback;
  return KWSqliteDbObject::getIntVal(statement, column, fallback);
}

std::string TKVGRowUtil::resourceCheckPath(const VGObject* object, int16_t resourceIndex) {
  // Index 2 needs no version, so the object is not used; every other index uses resource 1, and
  // version 4 gives "1_4.png".
  if (resourceIndex == 2) return "/2/";
  return "1_" + std::to_string(object->getResourceVersion(1)) + ".png";
}

ObstacleOperation* TKVGRowUtil::readOperationN(sqlite3_stmt* statement, int column) {
  if (KWSqliteDbObject::isNullColumn(statement, column)) return nullptr;
  return new ObstacleOperation(firstPiece(KWSqliteDbObject::getStringVal(statement, column, "")));
}

KWArray* TKVGRowUtil::readPolygonN(sqlite3_stmt* statement, int column) {
  if (KWSqliteDbObject::isNullColumn(statement, column)) return nullptr;
  KWArray* points = new KWArray();
  for (const std::string& piece : pieces(KWSqliteDbObject::getStringVal(statement, column, ""))) {
    VGFields fields(piece);
    // Separate statements fix the order, x before y; as call arguments the two reads could run in
    // either order.
    float x = VGUtil::getFloatField(fields);
    float y = VGUtil::getFloatField(fields);
    points->addValue(KWMakeRef<TKPoint>(x, y).get());
  }
  return points;
}
