// Settings: isometric cell and pixel conversions, pan limits and pixel hit tests.
#include "Settings.h"

#include <algorithm>
#include <cmath>

#include "Classes/Farm/HelloWorld.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "NonTransparentTapChecker.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Catalogue/FarmObjects/TKVGPathPoints.h"
#include "platform/engine/Director.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TMXLayer.h"
#include "platform/engine/Touch.h"

namespace {

// Whole cells: a value >= 0 is truncated, a negative one becomes its truncation minus one.
int32_t toCell(float value) {
  // -0.5 truncates to 0 and becomes -1, so a point just outside the map is not taken for cell 0.
  const int32_t truncated = static_cast<int32_t>(value);
  return value >= 0 ? truncated : truncated - 1;
}

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

}  // namespace

// Adds half a tile's width to the layer's position for the cell and leaves y as it is. Without a
// layer the result is (0, 0), which a caller cannot tell from a real position.
engine::Point Settings::getPositionAt(engine::TMXLayer* layer, GridPoint point) {
  if (!layer) return engine::Point(0, 0);
  engine::Point position = layer->positionAt(engine::Point(static_cast<float>(point.x), static_cast<float>(point.y)));
  position.x += layer->getMapTileSize().width / 2;
  return position;
}

engine::Point Settings::getPositionAt(TKVGPathPoints* point) {
  TKMainController* controller = TKMainController::getMainController();
  if (!point || !controller) return engine::Point(0, 0);
  return getPositionAt(controller->getBackgroundTMXLayer(), makeGridPoint(point->getX(), point->getY()));
}

// Inverts the isometric projection; the row reduces to mh + mw / 2 - 0.5 - gx / tw - gy / th. At
// content scale 1, with 10 by 10 cells and tiles of 100 by 50, pixel (550, 450) gives row 14.5 -
// 5.5 - 9 = 0 and column 11 + 0 - 10 = 1. The cell is not limited to the map, and neither tile
// dimension may be 0.
GridPoint Settings::getPointAt(const engine::Point& pixel, const engine::Size& tileSize, const engine::Size& layerSize) {
  const float scale = engine::Director::getInstance()->getContentScaleFactor();
  const float gx = pixel.x * scale;
  const float gy = pixel.y * scale;
  const float tw = tileSize.width, th = tileSize.height;
  const float mw = layerSize.width, mh = layerSize.height;
  const float row = (tw * th * mh - tw * 3 * th / 2 - th * gx - tw * gy + tw * mw * th / 2) / (tw * th) + 1;
  const float column = 2 * gx / tw + row - mw;
  return makeGridPoint(toCell(column), toCell(row));
}

engine::Point Settings::getPixelPoint(engine::Touch* touch, engine::TMXLayer* layer) {
  if (!touch || !layer) return engine::Point(0, 0);
  return layer->convertTouchToNodeSpace(touch);
}

GridPoint Settings::getTileModelPointOnTouch(engine::Touch* touch, engine::TMXLayer* layer) {
  if (!touch || !layer) return makeGridPoint(-1, -1);
  engine::Point local = getPixelPoint(touch, layer);
  // At content scale 1 this adds 0.5 to both row and column. getPointAt does not do it, so passing
  // it a raw touch pixel can give another cell.
  local.y -= layer->getMapTileSize().height / 2;
  return getPointAt(local, layer->getMapTileSize(), layer->getLayerSize());
}

// A null touch with a valid layer gives the position of cell (-1, -1), not (0, 0);
// isTouchInsideMap tells the two cases apart.
engine::Point Settings::getTilePixelPositionOnTouch(engine::Touch* touch, engine::TMXLayer* layer) {
  return getPositionAt(layer, getTileModelPointOnTouch(touch, layer));
}

bool Settings::isTouchInsideMap(engine::Touch* touch, engine::TMXLayer* layer) {
  return isModelPointValid(getTileModelPointOnTouch(touch, layer), layer);
}

bool Settings::isModelPointValid(GridPoint point, engine::TMXLayer* layer) {
  if (!layer) return false;
  const engine::Size& size = layer->getLayerSize();
  const float x = static_cast<float>(point.x), y = static_cast<float>(point.y);
  return x >= 0 && x < size.width && y >= 0 && y < size.height;
}

// Two areas count: every cell from column 32 on, and rows 14 to 16 from column 18 on. So (18, 14)
// is on the road and (17, 14) is not.
bool Settings::isModelPointOnRoadPath(GridPoint point) {
  return point.x > 31 || (point.y >= 14 && point.y <= 16 && point.x > 17);
}

engine::Point Settings::convertToMainScene(const engine::Point& point) {
  TKMainController* controller = TKMainController::getMainController();
  engine::Node* layer = controller ? controller->getMainLayer() : nullptr;
  if (!layer || layer->getScaleX() == 0 || layer->getScaleY() == 0) return point;
  const engine::Point& position = layer->getPosition();
  // The layer's offset is divided by its scale before it is added: at position -200 and scale 2, x
  // 300 becomes 200.
  return engine::Point(point.x + position.x / layer->getScaleX(), point.y + position.y / layer->getScaleY());
}

// Images are numbered from 1 and spread over 0 to 100 percent. Five images give a step of 25, so
// 50 percent picks image 3 and 100 percent image 5.
int Settings::getImageNumberForPercentAndTotalCount(int totalCount, float percent) {
  if (totalCount <= 1) return 1;
  const int step = 100 / (totalCount - 1);
  // More than 101 images would make the step 0; count in single percents and stay in range.
  if (step <= 0) return std::min(totalCount, static_cast<int>(std::floor(percent)) + 1);
  return static_cast<int>(std::floor(percent / static_cast<float>(step))) + 1;
}

// The greatest x the layer may take. The tile width cancels out, leaving about 0.4712 times the
// squared layer width: 40 cells give 754 at scale 1. At scale 1.5 in a window 1000 wide it grows
// by 0.5 * 754 * 1.74 to about 1410.
float Settings::getLeftEdgePositionOfLayer(const engine::Size& layerSize, const engine::Size& tileSize, float scale) {
  const float tw = tileSize.width, lw = layerSize.width;
  const float edge = static_cast<float>(static_cast<double>(tw) * lw * 0.76 * lw / tw * 0.62);
  const float width = windowSize().width;
  const float f = width >= 2000 ? 2.8f : width >= 1800 ? 2.5f : width >= 1200 ? 1.9f : 1.74f;
  return edge + (scale - 1) * edge * f;
}

// The least x, normally negative: 40 tiles of 100 in a window 960 wide give -4000 + 960 * 1.25 =
// -2800 at scale 1. Zooming in moves it further out by k2.
float Settings::getRightEdgePositionOfLayer(const engine::Size& layerSize, const engine::Size& tileSize, float scale) {
  const float width = windowSize().width;
  const float k1 = width >= 2500 ? 1.1f : 1.25f - (width - 960) / 7500;
  const float k2 = width >= 2500 ? 1.6f : (width - 960) / 4400 + 1.13f;
  const float edge = -tileSize.width * layerSize.width + width * k1;
  return edge + edge * (scale - 1) * k2;
}

// The least y, since the map's top shows when the layer is moved down. The height test comes
// first, so a window up to 640 high takes 1.13 whatever its width.
float Settings::getTopEdgePositionOfLayer(const engine::Size& layerSize, const engine::Size& tileSize, float scale) {
  const engine::Size window = windowSize();
  const float edge = static_cast<float>(-static_cast<double>(tileSize.height) * layerSize.height * 1.102 + window.height);
  const float f = window.height <= 640 ? 1.13f : window.width >= 2000 ? 1.45f : window.width >= 1800 ? 1.25f : 1.16f;
  return edge + (scale - 1) * edge * f;
}

// The greatest y: -190 at scale 1, and -90 at scale 1.5 in a window 1000 wide.
float Settings::getBottomEdgePositionOfLayer(const engine::Size&, const engine::Size&, float scale) {
  const float width = windowSize().width;
  const double k = width >= 1800 ? 0.23 : 0.2;
  return static_cast<float>((scale - 1) * (width * k) - 190);
}

// Computes the limits afresh from the main layer's current x scale, so they must not be kept
// across a zoom. On false the limits are left unset and must not be read.
bool Settings::currentLimits(Limits* limits) {
  TKMainController* controller = TKMainController::getMainController();
  if (!controller || !controller->getMainLayer() || !controller->getBackgroundTMXLayer()) return false;
  const float scale = controller->getMainLayer()->getScaleX();
  const engine::TMXLayer* layer = controller->getBackgroundTMXLayer();
  const engine::Size& layerSize = layer->getLayerSize();
  const engine::Size& tileSize = layer->getMapTileSize();
  limits->left = getLeftEdgePositionOfLayer(layerSize, tileSize, scale);
  limits->right = getRightEdgePositionOfLayer(layerSize, tileSize, scale);
  limits->top = getTopEdgePositionOfLayer(layerSize, tileSize, scale);
  limits->bottom = getBottomEdgePositionOfLayer(layerSize, tileSize, scale);
  return true;
}

// The names refer to map edges, not to number order: x must lie from right up to left, and y from
// top up to bottom.
engine::Point Settings::clampInto(const Limits& limits, engine::Point point) {
  if (point.x > limits.left) {
    point.x = limits.left;
  } else if (point.x < limits.right) {
    point.x = limits.right;
  }
  if (point.y < limits.top) {
    point.y = limits.top;
  } else if (point.y > limits.bottom) {
    point.y = limits.bottom;
  }
  return point;
}

namespace {

engine::Point toMainSceneSpace(const engine::Point& point) {
  TKMainController* controller = TKMainController::getMainController();
  engine::Scene* scene = controller ? controller->getMainScene() : nullptr;
  return scene ? scene->convertToNodeSpace(point) : point;
}

}  // namespace

// Takes a layer position as it is, while the methods below first convert their point into the main
// scene's space.
engine::Point Settings::getMainLayerMovablePos(const engine::Point& point) {
  Limits limits;
  if (!currentLimits(&limits)) return point;
  return clampInto(limits, point);
}

// More than a query: when the target is refused, the layer's present position is pulled back
// inside the limits, for example after a zoom has narrowed them. The target itself is never
// applied; that is left to the caller.
bool Settings::canMainLayerMoveToPoint(const engine::Point& point) {
  Limits limits;
  if (!currentLimits(&limits)) return false;
  const engine::Point local = toMainSceneSpace(point);
  if (local.x >= limits.right && local.x <= limits.left && local.y >= limits.top && local.y <= limits.bottom) return true;
  engine::Node* layer = TKMainController::getMainController()->getMainLayer();
  const engine::Point current = layer->getPosition();
  const engine::Point clamped = clampInto(limits, current);
  if (clamped.x != current.x || clamped.y != current.y) layer->setPosition(clamped);
  return false;
}

engine::Point Settings::getValidPointToMoveAroundPoint(const engine::Point& point) {
  const engine::Point local = toMainSceneSpace(point);
  Limits limits;
  if (!currentLimits(&limits)) return local;
  return clampInto(limits, local);
}

// Checks the lower y limit alone, so a result above the bottom limit is possible;
// getValidPointToMoveAroundPoint holds both axes.
float Settings::getMainLayerTopPoint(const engine::Point& point) {
  const engine::Point local = toMainSceneSpace(point);
  Limits limits;
  if (!currentLimits(&limits)) return local.y;
  return std::max(local.y, limits.top);
}

float Settings::getMainLayerRightPoint(const engine::Point& point) {
  const engine::Point local = toMainSceneSpace(point);
  Limits limits;
  if (!currentLimits(&limits)) return local.x;
  return std::max(local.x, limits.right);
}

// Builds a new checker, and so reads the image file, on every call. An image that cannot be loaded
// counts as transparent, as does a null argument.
bool Settings::isTransparentWithSprite(engine::Sprite* sprite, const engine::Point& point, const char* imageName) {
  if (!sprite || !imageName) return true;
  const engine::Point local = sprite->convertToNodeSpace(point);
  engine::RefPtr<NonTransparentTapChecker> checker = engine::RefPtr<NonTransparentTapChecker>::adopt(
      new NonTransparentTapChecker(imageName));
  return !checker->tapsOnNonTransparent(local);
}

// Needs no mask file: it draws the sprite into a texture of one pixel, shifted so that the tapped
// point lands on that pixel, and tests the result.
bool Settings::isTransparentWithSprite(engine::Sprite* sprite, const engine::Point& point) {
  if (!sprite) return true;
  const engine::Point local = sprite->convertToNodeSpace(point);
  engine::RenderTexture* texture = engine::RenderTexture::create(1, 1);
  if (!texture) return true;
  texture->beginWithClear(0, 0, 0, 0);
  const engine::Point position = sprite->getPosition();
  const engine::Point anchor = sprite->getAnchorPoint();
  // With the anchor at the corner, the negated local point brings the tapped spot to the origin.
  // Both values were saved above and must be restored, or the sprite would stay displaced on
  // screen.
  sprite->setAnchorPoint(engine::Point(0, 0));
  sprite->setPosition(engine::Point(-local.x, -local.y));
  sprite->visit();
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(position);
  unsigned char pixel[4] = {0, 0, 0, 0};
  // The pixel is read before end, while the texture is still the render target.
  texture->readPixel(0, 0, pixel);
  texture->end();
  return NonTransparentTapChecker::isZeroPixel(pixel);
}
