// TKUtil: the game's static utilities. Here so far: catalogue date texts, random draws and the
// weighted pick of a key from a map of weights.
#pragma once

#include <cstdint>
#include <string>

class KWArray;
class KWMap;

class TKUtil {
 public:
  TKUtil() = delete;

  // Local date-time text "Y-M-D[ h:m:s]" to seconds since 1970; 0 for the empty text. Fields
  // missing from the date or a present time keep the current local value; no time gives midnight.
  static int32_t getTimestampFromTimeString(const std::string& text);

  // A whole number from minimum to maximum, both included, mixing the server clock into the draw;
  // minimum itself when minimum >= maximum.
  static int getRandomNumberInRange(int minimum, int maximum, int salt);
  // Reorders the array in place; nothing for null.
  static void shuffleArray(KWArray* array);
  // A key of the weights map picked with a draw within range; "0" when range <= 0 or the map is
  // empty or null.
  static std::string getByProbability(KWMap* weights, double range);
};
