// A tile map read from a TMX file (XML, through pugixml): orientation, map and tile sizes, map
// properties and its tile layers as children, found by name. Layer data may be CSV, plain
// base64 (little-endian 32-bit ids) or <tile gid=""/> elements; compressed data is refused.
// Tilesets give the layers the pictures their tiles are drawn from.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/TMXLayer.h"

namespace pugi {
class xml_node;
}

namespace engine {

class TMXTiledMap : public Node {
 public:
  // None, with a log line naming the file, when the file is missing or not a usable map.
  static TMXTiledMap* create(const std::string& file);
  // The same from the XML text itself.
  static TMXTiledMap* createWithXML(const std::string& xml, const std::string& nameForLog);

  const Size& getMapSize() const { return mapSize_; }
  const Size& getTileSize() const { return tileSize_; }
  TMXOrientation getMapOrientation() const { return orientation_; }
  // The layer of that name, or none.
  TMXLayer* layerNamed(const std::string& name) const;
  const std::map<std::string, std::string>& getProperties() const { return properties_; }
  std::string propertyNamed(const std::string& name) const;

 private:
  bool initWithXML(const std::string& xml, const std::string& nameForLog);
  bool readLayer(const pugi::xml_node& layer, int z, const std::string& nameForLog);
  void readTilesets(const pugi::xml_node& map, const std::string& nameForLog);

  Size mapSize_;
  Size tileSize_;
  TMXOrientation orientation_ = TMXOrientation::kOrtho;
  std::map<std::string, std::string> properties_;
  std::vector<RefPtr<TMXTilesetInfo>> tilesets_;
};

}  // namespace engine
