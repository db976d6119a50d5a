// JSON text to trees of KWMap, KWArray and boxed values, and such trees back to compact JSON.
// Static operations only. Parsing goes through RapidJSON's reader.
#pragma once

#include <cstddef>
#include <string>

class KWArray;
class KWCollection;
class KWMap;
class KWObject;

// Reading:
// - null members and elements are dropped; booleans become KWBool, strings KWString (escapes
//   decoded), arrays KWArray, objects KWMap (a repeated key keeps its last value).
// - A number with a decimal point after its integer digits becomes a KWDouble; any other number a
//   KWLongLong holding the exact value of its text, exponent applied: 1e5 gives 100000, 15e-1
//   gives 1 (truncated toward zero). A value beyond the signed 64-bit range saturates to the
//   nearest bound. A number beyond the range of a double makes the text unparsable.
// - Strings take raw tabs and line breaks, and a backslash before a character that starts no
//   escape gives that character ("\\x" reads as "x").
// - Bytes below 33 before the value are skipped; whatever follows the first complete value is
//   ignored.
// - Nesting deeper than kMaxDepth arrays and objects is refused, so no input can exhaust the
//   stack of the reader, the printer or the destructors.
// - A tree's values live in one KWTreeArena and are owned as any others (retain and release,
//   weak handles, changes after the parse, release on any thread); a value kept past the release
//   of the rest keeps the whole arena, so long-lived holders of a small part of a large tree
//   should copy it.
// Printing (compact, no whitespace):
// - Integer boxes print their exact decimal value; KWFloat and KWDouble print by the number rules
//   (integral values as plain digits, otherwise "%e" below 1e-6 or above 1e9, else "%f"); a
//   non-finite value prints as null. Strings escape the quote, the backslash and bytes below 32.
// - Map members come out in the map's ascending key order.
class KWJsonUtil {
 public:
  static constexpr int kMaxDepth = 512;

  KWJsonUtil() = delete;

  // A new map (the caller releases it) of the members of the top-level object; an empty map for
  // a top-level number, string, boolean or null. Null for empty or unparsable text and for a
  // top-level array, whose elements carry no names.
  static KWMap* createKWMapFromString(const std::string& text);
  static KWMap* createKWMapFromString(const char* text);
  static KWMap* createKWMapFromString(const char* text, size_t length);

  // A new array (the caller releases it) of the elements of the top-level array, of the member
  // values of a top-level object in text order, or empty for a top-level scalar. Null for empty
  // or unparsable text.
  static KWArray* createKWArrayFromString(const std::string& text);
  static KWArray* createKWArrayFromString(const char* text);
  static KWArray* createKWArrayFromString(const char* text, size_t length);

  // The compact JSON text of the map; the empty text for a null map. Only booleans, integer,
  // floating and string boxes, KWArray and KWMap may appear in the tree: anything else is a
  // programming error (an assertion; null in release builds).
  static std::string getStringFromMap(const KWMap* map);
  // The same for an array: its elements in order.
  static std::string getStringFromArray(const KWArray* array);

 private:
  class TreeBuilder;
  static bool parseTree(const char* text, size_t length, bool mapRoot, KWCollection** root);
  // One parse of the text's first value; the reader's error code (0 for none).
  static int parseValue(char* text, size_t length, bool mapRoot, KWCollection** root);
};
