// TKUtil: the game's static utilities. Here so far: catalogue date texts, random draws, the
// weighted pick of a key from a map of weights, the screen scale factors and the scaling and font
// fitting of layout nodes.
#pragma once

#include <cstdint>
#include <string>

class KWArray;
class KWMap;

namespace engine {
class LabelTTF;
class Node;
}  // namespace engine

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

  // Design size of every layout.
  static constexpr float kDesignWidth = 960;
  static constexpr float kDesignHeight = 640;
  // The font the fitting probe measures with.
  static constexpr const char* kFittingFont = "Arial Rounded MT Bold.ttf";

  // Horizontal := window width / 960, vertical := window height / 640, uniform := the smaller.
  // Run once at launch; until then all three are 1.
  static void calculateScalingFactors();
  static float getScaleFactor();
  static float getScaleFactorX();
  static float getScaleFactorY();

  // Scales the node by the horizontal and vertical factors, so it fills the screen.
  static void fullScreenResolution(engine::Node* node);
  // Scales the node by the uniform factor, so it fits the screen undistorted.
  static void exactFitResolution(engine::Node* node);
  // The largest font size from maxSize down, above minSize, at which the label's text fits its
  // current width in the fitting font; the label keeps its size when none fits.
  static void adjustLabelFontSize(engine::LabelTTF* label, float minSize, float maxSize);
};
