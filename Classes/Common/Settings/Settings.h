// Settings: the isometric geometry of the farm map as static operations over the background tile
// layer: cell to position, touch to cell, the limits of the farm layer's pan at a zoom, the road,
// growth-image stages and the two pixel tests that decide whether a touch hits a sprite.
#pragma once

#include "Classes/Farm/GridPoint.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Types.h"

class TKVGPathPoints;

class Settings {
 public:
  Settings() = delete;

  // The tile's position in the layer with half a tile width added to x: where objects standing
  // on that tile are placed.
  static engine::Point getPositionAt(engine::TMXLayer* layer, GridPoint point);
  // The same for a catalogue path point, on the main controller's background tile layer.
  static engine::Point getPositionAt(TKVGPathPoints* point);
  // The cell under a point of the tile layer's space; never fails (off-map points give cells
  // outside the layer).
  static GridPoint getPointAt(const engine::Point& pixel, const engine::Size& tileSize, const engine::Size& layerSize);
  static GridPoint getTileModelPointOnTouch(engine::Touch* touch, engine::TMXLayer* layer);
  static engine::Point getTilePixelPositionOnTouch(engine::Touch* touch, engine::TMXLayer* layer);
  static bool isTouchInsideMap(engine::Touch* touch, engine::TMXLayer* layer);
  static engine::Point getPixelPoint(engine::Touch* touch, engine::TMXLayer* layer);
  static bool isModelPointValid(GridPoint point, engine::TMXLayer* layer);
  // Columns 32 and up, and rows 14 to 16 from column 18 on.
  static bool isModelPointOnRoadPath(GridPoint point);
  static engine::Point convertToMainScene(const engine::Point& point);
  // Which of totalCount growth images shows at a progress percent (1-based).
  static int getImageNumberForPercentAndTotalCount(int totalCount, float percent);

  // Limits of the main layer's position: left is the largest x, right the smallest x, top the
  // smallest y and bottom the largest y.
  static float getLeftEdgePositionOfLayer(const engine::Size& layerSize, const engine::Size& tileSize, float scale);
  static float getRightEdgePositionOfLayer(const engine::Size& layerSize, const engine::Size& tileSize, float scale);
  static float getTopEdgePositionOfLayer(const engine::Size& layerSize, const engine::Size& tileSize, float scale);
  static float getBottomEdgePositionOfLayer(const engine::Size& layerSize, const engine::Size& tileSize, float scale);
  // The point clamped into the limits at the main layer's current scale.
  static engine::Point getMainLayerMovablePos(const engine::Point& point);
  // True when the point (in the main scene's space) lies within the limits; otherwise snaps the
  // main layer back inside and answers false.
  static bool canMainLayerMoveToPoint(const engine::Point& point);
  static engine::Point getValidPointToMoveAroundPoint(const engine::Point& point);
  static float getMainLayerTopPoint(const engine::Point& point);
  static float getMainLayerRightPoint(const engine::Point& point);

  // True when the image's pixel under the point (taken into the sprite's space) is transparent.
  static bool isTransparentWithSprite(engine::Sprite* sprite, const engine::Point& point, const char* imageName);
  // The same from the sprite as drawn, through a 1 x 1 render texture.
  static bool isTransparentWithSprite(engine::Sprite* sprite, const engine::Point& point);

 private:
  struct Limits {
    float left, right, top, bottom;
  };
  // The limits at the main layer's current scale; false without a main layer or tile layer.
  static bool currentLimits(Limits* limits);
  static engine::Point clampInto(const Limits& limits, engine::Point point);
};
