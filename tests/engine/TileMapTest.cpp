// The farm's tile map and the TMX reader: sizes, layers, the isometric rule and its inverse.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/HeadlessApp.h"
#include "platform/engine/TMXLayer.h"
#include "platform/engine/TMXTiledMap.h"
#include "platform/engine/TMXTilesetInfo.h"

using engine::Point;
using engine::Size;
using engine::TMXTiledMap;

namespace {

// Loads tile maps through TMXTiledMap, from a file or from XML text, and checks the sizes, ids,
// properties and positions that their layers report. A HeadlessApp is set up first in each test,
// and the map is then held in a RefPtr while the raw TMXLayer pointers taken from it are in use.
// Positions are checked both ways: positionAt turns a tile into a point and tileCoordinateAt must
// turn it back. A rejected map has to give null and also log its reason. The last test leaves maps
// out and builds tilesets directly.
TEST(TileMapTest, FarmMapHasItsLayerAndSizes) {
  testsupport::HeadlessApp app;
  engine::RefPtr<TMXTiledMap> map = engine::RefPtr<TMXTiledMap>::retain(TMXTiledMap::create("final_Env.tmx"));
  ASSERT_TRUE(map);
  EXPECT_EQ(map->getMapOrientation(), engine::TMXOrientation::kIso);
  EXPECT_EQ(map->getMapSize(), Size(80, 94));
  EXPECT_EQ(map->getTileSize(), Size(64, 32));
  engine::TMXLayer* layer = map->layerNamed("Final_Evn");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getLayerSize(), Size(80, 94));
  EXPECT_EQ(layer->getMapTileSize(), Size(64, 32));
  EXPECT_EQ(layer->tileGIDAt(Point(0, 0)), 6u);   // the river
  EXPECT_EQ(layer->tileGIDAt(Point(34, 90)), 4u);  // the road
  EXPECT_EQ(map->layerNamed("Nope"), nullptr);
}

TEST(TileMapTest, IsometricRuleAndItsInverseAgreeOnEveryTile) {
  testsupport::HeadlessApp app;
  engine::RefPtr<TMXTiledMap> map = engine::RefPtr<TMXTiledMap>::retain(TMXTiledMap::create("final_Env.tmx"));
  ASSERT_TRUE(map);
  engine::TMXLayer* layer = map->layerNamed("Final_Evn");
  ASSERT_NE(layer, nullptr);
  // x = tw/2 (mw + x - y - 1), y = th/2 (2 mh - x - y - 2)
  EXPECT_EQ(layer->positionAt(Point(0, 0)), Point(32 * 79, 16 * 186));
  // The far corner follows the same rule: x = 32 * (80 + 79 - 93 - 1) = 32 * 65 and y = 16 * (188
  // - 79 - 93 - 2) = 16 * 14.
  EXPECT_EQ(layer->positionAt(Point(79, 93)), Point(32 * 65, 16 * 14));
  for (int x = 0; x < 80; ++x) {
    for (int y = 0; y < 94; ++y) {
      Point tile(static_cast<float>(x), static_cast<float>(y));
      Point at = layer->positionAt(tile);
      // ASSERT rather than EXPECT, so a broken rule stops at the first bad tile instead of
      // reporting up to 80 * 94 = 7520 of them.
      ASSERT_EQ(layer->tileCoordinateAt(at), tile) << x << "," << y;
      // Anywhere inside the tile's diamond about that position maps back too.
      ASSERT_EQ(layer->tileCoordinateAt(at + Point(10, 4)), tile) << x << "," << y;
    }
  }
}

TEST(TileMapTest, OrthogonalXmlTilesAndPropertiesAndBadMaps) {
  testsupport::HeadlessApp app;
  // Four ids fill the 2 x 2 layer row by row. The last one, 2147483652, is 2^31 + 4: id 4 with the
  // top bit set.
  const char* ortho = R"(<map orientation="orthogonal" width="2" height="2" tilewidth="10" tileheight="10">
    <properties><property name="season" value="spring"/></properties>
    <layer name="ground" width="2" height="2"><properties><property name="kind" value="grass"/></properties>
      <data><tile gid="1"/><tile gid="2"/><tile gid="3"/><tile gid="2147483652"/></data></layer></map>)";
  engine::RefPtr<TMXTiledMap> map = engine::RefPtr<TMXTiledMap>::retain(TMXTiledMap::createWithXML(ortho, "ortho.tmx"));
  ASSERT_TRUE(map);
  EXPECT_EQ(map->propertyNamed("season"), "spring");
  engine::TMXLayer* ground = map->layerNamed("ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->propertyNamed("kind"), "grass");
  EXPECT_EQ(ground->tileGIDAt(Point(1, 0)), 2u);
  EXPECT_EQ(ground->tileGIDAt(Point(1, 1)), 4u);  // flip bit dropped
  // Columns run from 0 to 1, so column 2 is the first one outside; the read gives id 0 and logs a
  // message instead of failing.
  EXPECT_EQ(ground->tileGIDAt(Point(2, 0)), 0u);
  EXPECT_TRUE(app.logContains("off the layer"));
  // Rows count down from the top while y grows upwards, so row 0 of 2 sits at y = (2 - 0 - 1) * 10
  // = 10.
  EXPECT_EQ(ground->positionAt(Point(1, 0)), Point(10, 10));
  EXPECT_EQ(ground->tileCoordinateAt(Point(10, 10)), Point(1, 0));

  // Pairs each map that must be refused with a piece of the message that tells why. A layer
  // without its own size takes the map's, which is why the csv case expects 2 ids.
  const struct {
    const char* xml;
    const char* logged;
  } bad[] = {
      {"<map", "is not XML"},
      {"<tiles/>", "has no map element"},
      {R"(<map orientation="staggered" width="1" height="1" tilewidth="1" tileheight="1"/>)", "unknown orientation"},
      {R"(<map width="0" height="1" tilewidth="1" tileheight="1"/>)", "no map or tile size"},
      {R"(<map width="2" height="1" tilewidth="1" tileheight="1"><layer name="l"><data encoding="csv">1</data></layer></map>)",
       "bad tile data (1 of 2 ids)"},
      {R"(<map width="1" height="1" tilewidth="1" tileheight="1"><layer name="l"><data encoding="base64" compression="zlib">AA==</data></layer></map>)",
       "compressed data is not supported"},
      // 2^32 x 2^32 tiles: the count wraps to 0, which empty data would match.
      {R"(<map width="1" height="1" tilewidth="1" tileheight="1"><layer name="l" width="4294967296" height="4294967296"><data encoding="csv"></data></layer></map>)",
       "layer l has a bad size"},
      {R"(<map width="1" height="1" tilewidth="1" tileheight="1"><layer name="l" width="nan" height="-1"><data encoding="csv"></data></layer></map>)",
       "layer l has a bad size"},
      {R"(<map width="nan" height="1" tilewidth="1" tileheight="1"/>)", "no map or tile size"},
      {R"(<map width="1" height="1" tilewidth="inf" tileheight="1"/>)", "no map or tile size"},
  };
  for (const auto& c : bad) {
    // Adds the XML to any failure message, since the checks below are the same lines for all
    // cases.
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(TMXTiledMap::createWithXML(c.xml, "bad.tmx"), nullptr);
    EXPECT_TRUE(app.logContains(c.logged));
  }
  EXPECT_EQ(TMXTiledMap::create("nowhere.tmx"), nullptr);
  EXPECT_TRUE(app.logContains("cannot read nowhere.tmx"));
}

TEST(TileMapTest, Base64LayerData) {
  testsupport::HeadlessApp app;
  // ids 1 and 258 as little-endian 32-bit words
  const char* xml = R"(<map orientation="isometric" width="2" height="1" tilewidth="64" tileheight="32">
    <layer name="l" width="2" height="1"><data encoding="base64">AQAAAAIBAAA=</data></layer></map>)";
  engine::RefPtr<TMXTiledMap> map = engine::RefPtr<TMXTiledMap>::retain(TMXTiledMap::createWithXML(xml, "b64.tmx"));
  ASSERT_TRUE(map);
  EXPECT_EQ(map->layerNamed("l")->tileGIDAt(Point(0, 0)), 1u);
  // 258 is 1 * 256 + 2 and so needs two bytes: a reader that kept only the low byte would give 2
  // here.
  EXPECT_EQ(map->layerNamed("l")->tileGIDAt(Point(1, 0)), 258u);
}

TEST(TileMapTest, HexagonalColumnsAndTheirInverse) {
  testsupport::HeadlessApp app;
  // The layer gives no size of its own, so the eight ids are measured against the map's 4 x 2.
  const char* hex = R"(<map orientation="hexagonal" width="4" height="2" tilewidth="40" tileheight="20">
    <layer name="cells"><data encoding="csv">1,1,1,1,1,1,1,1</data></layer></map>)";
  auto map = engine::RefPtr<TMXTiledMap>::retain(TMXTiledMap::createWithXML(hex, "hex.tmx"));
  ASSERT_TRUE(map);
  engine::TMXLayer* cells = map->layerNamed("cells");
  ASSERT_NE(cells, nullptr);
  // Row 0 is the upper of two rows, one tile height of 20 above the bottom.
  EXPECT_EQ(cells->positionAt(Point(0, 0)), Point(0, 20));
  // Columns overlap and advance by three quarters of the tile width: 40 * 3 / 4 = 30.
  EXPECT_EQ(cells->positionAt(Point(1, 0)), Point(30, 10));  // odd columns sit half a tile lower
  EXPECT_EQ(cells->positionAt(Point(2, 1)), Point(60, 0));
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 2; ++y) {
      Point tile(static_cast<float>(x), static_cast<float>(y));
      EXPECT_EQ(cells->tileCoordinateAt(cells->positionAt(tile)), tile) << x << "," << y;
    }
  }
  // Columns no int holds, and the infinite places a huge tile gives, are no odd column.
  EXPECT_EQ(cells->positionAt(Point(3e9f, 0)).y, 20);
  // Column -1 must not take the half-tile drop that column 1 gets: y stays 20, not 10.
  EXPECT_EQ(cells->positionAt(Point(-1, 0)).y, 20);
}

TEST(TileMapTest, HugeHexagonalTilesGiveNoColumnFromNaN) {
  testsupport::HeadlessApp app;
  // A width of 3e38 still fits in a float, whose largest value is about 3.4e38, but three times
  // that width does not.
  const char* hex = R"(<map orientation="hexagonal" width="2" height="2" tilewidth="3e38" tileheight="32">
    <layer name="ground" width="2" height="2"><data encoding="csv">1,2,3,4</data></layer></map>)";
  auto map = engine::RefPtr<TMXTiledMap>::retain(TMXTiledMap::createWithXML(hex, "huge.tmx"));
  ASSERT_TRUE(map);
  engine::TMXLayer* ground = map->layerNamed("ground");
  ASSERT_NE(ground, nullptr);
  Point place = ground->positionAt(Point(1, 1));  // x is infinite: 1 * 3e38 * 3 overflows
  EXPECT_TRUE(std::isinf(place.x));
  Point back = ground->tileCoordinateAt(place);  // infinity over infinity: a NaN column
  EXPECT_TRUE(std::isnan(back.x));
  // NaN fails every ordered comparison, so a range check that only rejects x < 0 or x >= width
  // would let it through to the id lookup. Id 0 shows that it is treated as no tile.
  EXPECT_EQ(ground->tileGIDAt(back), 0u);
}

// A tileset's numbers and a layer's gids come from the map: numbers that cancel the tile width,
// run past the picture or overflow on the way cut no tile instead of dividing by zero.
TEST(TileMapTest, TilesetNumbersThatCutNoTileGiveAnEmptyRect) {
  testsupport::HeadlessApp app;
  // The picture is 384 by 32: six 64-wide tiles in one row.
  const struct {
    const char* name;
    int spacing, margin;
    Size tile;
    uint32_t gid;
    bool cuts;
  } cases[] = {
      {"plain", 0, 0, Size(64, 32), 1, true},
      {"spacing", 2, 0, Size(64, 32), 1, true},
      {"last tile of the row", 0, 0, Size(64, 32), 6, true},
      {"spacing cancels the width", -64, 0, Size(64, 32), 1, false},
      {"negative margin", 0, -3, Size(64, 32), 1, false},
      {"margin past the picture", 0, 1 << 30, Size(64, 32), 1, false},
      {"spacing past the picture", 1 << 30, 0, Size(64, 32), 1, false},
      {"second row past the picture", 0, 0, Size(64, 32), 7, false},
      {"gid far past the last row", 0, 0, Size(64, 32), 0xFFFFFFFFu, false},
      {"tile taller than the picture", 0, 0, Size(64, 3e9f), 1, false},
      {"tile wider than the picture", 0, 0, Size(3e9f, 32), 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::RefPtr<engine::TMXTilesetInfo> set = engine::RefPtr<engine::TMXTilesetInfo>::adopt(
        new engine::TMXTilesetInfo(1, c.tile, c.spacing, c.margin, "final_Env_tiles.png"));
    ASSERT_NE(set->texture(), nullptr);
    EXPECT_EQ(set->rectForGid(c.gid).size.width > 0, c.cuts);
  }
}

}  // namespace
