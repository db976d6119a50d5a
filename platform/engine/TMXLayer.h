// One tile layer of a TMX tile map: its name, size in tiles, properties and tile ids, and the
// rule that places a tile's picture in the layer (orthogonal, isometric or hexagonal).
//
// Isometric rule, for a map of mw x mh tiles of tw x th pixels and tile (x, y):
//   px = tw/2 * (mw + x - y - 1),  py = th/2 * (2*mh - x - y - 2).
// tileCoordinateAt is its inverse: the tile whose position lies nearest the point in the map's
// own axes, so tileCoordinateAt(positionAt(t)) == t for every tile t.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/TMXTilesetInfo.h"

namespace engine {

enum class TMXOrientation { kOrtho = 0, kHex = 1, kIso = 2 };

class TMXLayer : public Node {
 public:
  static TMXLayer* create(const std::string& name, const Size& layerSize, const Size& mapTileSize,
                          TMXOrientation orientation, std::vector<uint32_t> gids);

  const std::string& getLayerName() const { return name_; }
  const Size& getLayerSize() const { return layerSize_; }
  const Size& getMapTileSize() const { return mapTileSize_; }
  TMXOrientation getLayerOrientation() const { return orientation_; }

  // The tile id at a tile coordinate without its flip bits; 0 for no tile. A coordinate off the
  // layer logs and answers 0.
  uint32_t tileGIDAt(const Point& tileCoordinate) const;
  void setTileGID(uint32_t gid, const Point& tileCoordinate);
  void removeTileAt(const Point& tileCoordinate) { setTileGID(0, tileCoordinate); }

  // Where the picture of a tile goes, in the layer's space.
  Point positionAt(const Point& tileCoordinate) const;
  // The inverse of positionAt (whole tile coordinates; may lie off the layer).
  Point tileCoordinateAt(const Point& position) const;

  void setProperties(std::map<std::string, std::string> properties) { properties_ = std::move(properties); }
  const std::map<std::string, std::string>& getProperties() const { return properties_; }
  // The property's text, or empty when the layer has none of that name.
  std::string propertyNamed(const std::string& name) const;

  // The map's tilesets, by first id; drawing cuts each tile's picture from the set it falls in.
  void setTilesets(std::vector<RefPtr<TMXTilesetInfo>> tilesets) { tilesets_ = std::move(tilesets); }
  // Each tile's picture at positionAt, row by row from the top, flipped as its id says.
  void draw() override;

 private:
  bool inside(const Point& tileCoordinate) const;

  std::string name_;
  Size layerSize_;
  Size mapTileSize_;
  TMXOrientation orientation_ = TMXOrientation::kOrtho;
  std::vector<uint32_t> gids_;  // row by row from the top
  std::map<std::string, std::string> properties_;
  std::vector<RefPtr<TMXTilesetInfo>> tilesets_;
};

}  // namespace engine
