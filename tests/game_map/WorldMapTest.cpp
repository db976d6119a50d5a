// The packaged tile map against every fixed place of the world: the grid's cells and the road's
// tiles, the track and the station beyond the top right edge, the mole mine beyond the left one,
// and each farm-layer point the game places something at can be brought onto the screen by
// panning within the farm layer's limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MapFixture.h"
#include "Classes/Backend/Models/TKMoleMineModel.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Farm/TKPostManUI.h"
#include "Classes/UI/PopUpFramework/TKCustomClassLoader.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/TrainOrders/TKTrainStation.h"
#include "Classes/UI/TrainOrders/TKUITrain.h"

namespace maptests {
namespace {

constexpr unsigned kRoadTile = 4;  // the tileset's road diamond
const engine::Size kWindow(960, 640);

bool onGrid(GridPoint cell) {
  return cell.x >= 0 && cell.x < TK_GRID_WIDTH && cell.y >= 0 && cell.y < TK_GRID_HEIGHT;
}

struct Cell {
  const char* what;
  GridPoint cell;
};

struct LayerPoint {
  const char* what;
  engine::Point point;
};

class WorldMapTest : public MapTest {
 protected:
  unsigned tileAt(GridPoint cell) const {
    return layer->tileGIDAt(engine::Point(static_cast<float>(cell.x), static_cast<float>(cell.y)));
  }
  // Some position of the farm layer within its limits at scale 1 puts the point in the window.
  bool reachable(engine::Point point) const {
    const engine::Size size = layer->getLayerSize(), tile = layer->getMapTileSize();
    const float left = Settings::getLeftEdgePositionOfLayer(size, tile, 1);
    const float right = Settings::getRightEdgePositionOfLayer(size, tile, 1);
    const float top = Settings::getTopEdgePositionOfLayer(size, tile, 1);
    const float bottom = Settings::getBottomEdgePositionOfLayer(size, tile, 1);
    return point.x + right <= kWindow.width && point.x + left >= 0 && point.y + top <= kWindow.height &&
           point.y + bottom >= 0;
  }
  GridPoint cellUnder(engine::Point point) const {
    return Settings::getPointAt(point, layer->getMapTileSize(), layer->getLayerSize());
  }
};

TEST_F(WorldMapTest, TheGridIsTheMapsCornerAndTheMapHoldsTheRoadsWholeRun) {
  const engine::Size size = layer->getLayerSize();
  EXPECT_EQ(layer->getMapTileSize(), engine::Size(64, 32));
  EXPECT_GE(size.width, TK_GRID_WIDTH);
  EXPECT_GE(size.height, TK_GRID_HEIGHT);
  // Every cell the grid can hold is a map tile.
  EXPECT_TRUE(Settings::isModelPointValid(makeGridPoint(0, 0), layer));
  EXPECT_TRUE(Settings::isModelPointValid(makeGridPoint(TK_GRID_WIDTH - 1, TK_GRID_HEIGHT - 1), layer));

  const std::vector<Cell> road = {
      {"truck at the orders board", {19, 14}}, {"truck's turn start", {33, 14}},  {"truck's turn end", {34, 15}},
      {"truck's return turn", {34, 16}},       {"truck away", {34, 63}},         {"postman coming", TKPostManUI::kComingPath[0]},
      {"postman's turn", TKPostManUI::kComingPath[1]}, {"postman at the box", TKPostManUI::kComingPath[2]},
      {"postman gone", TKPostManUI::kGoingPath[2]},
      // The strips a mystery box or a video ticket is drawn on, corner to corner.
      {"vertical strip, top", {TK_GRIDROAD_X_MIN, TK_GRIDROAD_Y_HEIGHT_MIN_FOR_MYSTREY}},
      {"vertical strip, bottom", {TK_GRIDROAD_X_MAX, TK_GRIDROAD_Y_HEIGHT_MAX_FOR_MYSTREY}},
      {"horizontal strip, left", {TK_GRIDROAD_X_HEIGHT_MIN_FOR_MYSTREY, TK_GRIDROAD_Y_MIN}},
      {"horizontal strip, right", {TK_GRIDROAD_X_HEIGHT_MAX_FOR_MYSTREY, TK_GRIDROAD_Y_MAX}},
  };
  for (const Cell& c : road) {
    EXPECT_TRUE(Settings::isModelPointValid(c.cell, layer)) << c.what;
    EXPECT_EQ(tileAt(c.cell), kRoadTile) << c.what;
  }
  // The truck's road is drawn wherever nothing may be placed.
  for (int y = 0; y < static_cast<int>(size.height); ++y) {
    for (int x = 0; x < TK_GRID_WIDTH; ++x) {
      if (Settings::isModelPointOnRoadPath(makeGridPoint(x, y))) {
        ASSERT_EQ(tileAt(makeGridPoint(x, y)), kRoadTile) << x << "," << y;
      }
    }
  }
}

TEST_F(WorldMapTest, TheFarmsFixedCellsLieOnTheGridOffTheRoad) {
  const std::vector<Cell> cells = {
      {"home", {15, 13}},       {"home, as the farm opens", {19, 13}}, {"daily-login raccoon", {16, 12}},
      {"gift shop", {32, 22}},  {"intro camera", {0, 0}},              {"camera after the intro departure", {25, 0}},
  };
  for (const Cell& c : cells) {
    EXPECT_TRUE(onGrid(c.cell)) << c.what;
    EXPECT_TRUE(Settings::isModelPointValid(c.cell, layer)) << c.what;
    EXPECT_TRUE(reachable(Settings::getPositionAt(layer, c.cell))) << c.what;
  }
  // The gift shop stands on the road's edge; the others off the road.
  for (const Cell& c : {cells[0], cells[1], cells[2]}) EXPECT_FALSE(Settings::isModelPointOnRoadPath(c.cell)) << c.what;
  // The notice board's default cell is the grid's.
  EXPECT_TRUE(onGrid(makeGridPoint(33, 9)));
}

TEST_F(WorldMapTest, TheTrackRunsBeyondTheTopRightEdgeAndTheStationStandsOnIt) {
  const std::vector<Cell> track = {
      {"track start", TKUITrain::kTrackStart}, {"intro stop", TKUITrain::kIntroStop},
      {"station stop", TKUITrain::kStationStop}, {"intro track end", TKUITrain::kIntroTrackEnd},
      {"track end", TKUITrain::kTrackEnd},
  };
  for (const Cell& c : track) {
    // Off the map, so a tap there reaches the station and the train.
    EXPECT_FALSE(Settings::isModelPointValid(c.cell, layer)) << c.what;
    EXPECT_GE(c.cell.y, -5) << c.what;
    EXPECT_LE(c.cell.y, -2) << c.what;
  }
  // The train stops, and the intro's locomotive waits, where the player can see it.
  for (const Cell& c : {track[1], track[2]}) EXPECT_TRUE(reachable(Settings::getPositionAt(layer, c.cell))) << c.what;

  const engine::Point station(TKTrainStation::kStationX, TKTrainStation::kStationY);
  const GridPoint at = cellUnder(station);
  EXPECT_FALSE(Settings::isModelPointValid(at, layer));
  EXPECT_GE(at.y, -5);
  EXPECT_LE(at.y, -1);
  EXPECT_GT(at.x, TKUITrain::kStationStop.x);
  EXPECT_LT(at.x, TKUITrain::kTrackEnd.x);
  // The station and its board (400 left, 420 up) come onto the screen.
  EXPECT_TRUE(reachable(station));
  EXPECT_TRUE(reachable(station + engine::Point(-400, 420)));
}

TEST_F(WorldMapTest, ThePlacesAtFarmLayerPointsCanBeSeenAndTheMineLiesBeyondTheLeftEdge) {
  const std::vector<LayerPoint> points = {
      {"mole mine", {TKMoleMineModel::kLayerX, TKMoleMineModel::kLayerY}},
      {"train edge", {2116, 3250}},
  };
  for (const LayerPoint& p : points) EXPECT_TRUE(reachable(p.point)) << p.what;

  // Off the map, beside its left edge halfway down, so a tap there reaches the mine.
  const GridPoint mine = cellUnder(points[0].point);
  EXPECT_FALSE(Settings::isModelPointValid(mine, layer));
  EXPECT_LT(mine.x, 0);
  EXPECT_GE(mine.x, -4);
  EXPECT_GT(mine.y, 0);
  EXPECT_LT(mine.y, TK_GRID_HEIGHT);
  EXPECT_EQ(TKUtil::convertLayerPointToGridPoint(points[0].point).x, mine.x);
  // The train edge marks where the track leaves the scenery, before the train's start.
  const GridPoint edge = cellUnder(points[1].point);
  EXPECT_GE(edge.y, -5);
  EXPECT_LE(edge.y, -1);
  EXPECT_GT(edge.x, TKUITrain::kTrackStart.x);
  EXPECT_LT(edge.x, TKUITrain::kIntroStop.x);
}

// Wherever the farm layer's limits let the window go, zoomed out to half size too, the scenery's
// pieces lie under it: no part of the window shows the void beyond the map.
TEST_F(WorldMapTest, TheSceneryCoversEveryPlaceTheWindowCanShow) {
  TKCustomClassLoader::loadAllCCBCustomClasses();
  controller->addFarmBoundaries();
  engine::Node* farm = controller->getMainLayer();
  engine::Node* scenery = farm->getChildByTag(kPopUpTagScenery);
  ASSERT_NE(scenery, nullptr) << "no scenery document";
  struct Piece {
    engine::Point low, high;
  };
  std::vector<Piece> pieces;
  engine::Array* children = scenery->getChildren();
  ASSERT_NE(children, nullptr);
  for (unsigned i = 0; i < children->count(); ++i) {
    auto* piece = static_cast<engine::Node*>(children->objectAtIndex(i));
    engine::Node* picture = piece->getChildByTag(111);
    ASSERT_NE(picture, nullptr) << "a piece without its picture";
    const engine::Rect box = picture->boundingBox();
    const engine::Point a = farm->convertToNodeSpace(piece->convertToWorldSpace(box.origin));
    const engine::Point b = farm->convertToNodeSpace(
        piece->convertToWorldSpace(box.origin + engine::Point(box.size.width, box.size.height)));
    pieces.push_back({engine::Point(std::min(a.x, b.x), std::min(a.y, b.y)),
                      engine::Point(std::max(a.x, b.x), std::max(a.y, b.y))});
  }
  auto covered = [&](engine::Point point) {
    for (const Piece& piece : pieces)
      if (point.x >= piece.low.x && point.x <= piece.high.x && point.y >= piece.low.y && point.y <= piece.high.y)
        return true;
    return false;
  };
  const engine::Size size = layer->getLayerSize(), tile = layer->getMapTileSize();
  for (float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    // The farm layer's position runs from (right, top) to (left, bottom); the window then shows
    // the layer's points from -position / scale to (window - position) / scale.
    const float left = Settings::getLeftEdgePositionOfLayer(size, tile, scale);
    const float right = Settings::getRightEdgePositionOfLayer(size, tile, scale);
    const float top = Settings::getTopEdgePositionOfLayer(size, tile, scale);
    const float bottom = Settings::getBottomEdgePositionOfLayer(size, tile, scale);
    const float x0 = -left / scale, x1 = (kWindow.width - right) / scale;
    const float y0 = -bottom / scale, y1 = (kWindow.height - top) / scale;
    for (float x = x0; x <= x1; x += (x1 - x0) / 40)
      for (float y = y0; y <= y1; y += (y1 - y0) / 40) ASSERT_TRUE(covered(engine::Point(x, y))) << x << "," << y;
  }
}

}  // namespace
}  // namespace maptests
