// Shared readers of the catalogue rows: composite columns split into "|" pieces, one value
// object per piece, tools and polygons, integers with a default for NULL, item keys from three
// ids, the rows' debug traces and the resource check file.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"

class ObstacleOperation;
class VGObject;

class TKVGRowUtil {
 public:
  TKVGRowUtil() = delete;

  // The pieces of a composite text: none for an empty text, no empty last piece after a final
  // "|", an empty piece between two "|" in a row.
  static std::vector<std::string> pieces(const std::string& text);
  // The text before the first "|", or the whole text when it has none.
  static std::string firstPiece(const std::string& text);

  // A new list holding one T per piece (an empty piece too); the caller releases it.
  template <class T>
  static KWArray* readListN(const std::string& text);
  // readListN over a text column; null when the column is NULL.
  template <class T>
  static KWArray* readColumnListN(sqlite3_stmt* statement, int column);

  // The tool named by the text before the first "|"; null when the column is NULL. An empty
  // text gives a tool whose ids are all 0.
  static ObstacleOperation* readOperationN(sqlite3_stmt* statement, int column);
  // A tap polygon: one TKPoint per piece, x and y read from that piece alone; null when the
  // column is NULL.
  static KWArray* readPolygonN(sqlite3_stmt* statement, int column);

  // The column's integer, or fallback when the column is NULL.
  static int32_t intOr(sqlite3_stmt* statement, int column, int32_t fallback);

  // Store, category and product ids joined by "_", each only when it is not 0: 3,0,7 gives 3_7.
  static std::string itemKey(uint16_t storeId, uint16_t categoryId, uint16_t productId);

  // A row class's construction or destruction trace, in debug builds only: one per row would
  // slow a catalogue read.
  static void debugTrace(const char* line);

  // "/2/" for the pack resource, else "1_<version of resource 1>.png".
  static std::string resourceCheckPath(const VGObject* object, int16_t resourceIndex);

};

template <class T>
KWArray* TKVGRowUtil::readListN(const std::string& text) {
  KWArray* list = new KWArray();
  for (const std::string& piece : pieces(text)) {
    T* value = new T(piece);
    list->addValue(value);
    value->release();
  }
  return list;
}

template <class T>
KWArray* TKVGRowUtil::readColumnListN(sqlite3_stmt* statement, int column) {
  if (KWSqliteDbObject::isNullColumn(statement, column)) return nullptr;
  return readListN<T>(KWSqliteDbObject::getStringVal(statement, column, ""));
}
