// TMX map reading: the map element, its properties and its tile layers.
#include "platform/engine/TMXTiledMap.h"

#include <pugixml.hpp>

#include <cmath>
#include <sstream>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

// Map and layer sides are whole tile counts up to this, so width * height cannot overflow.
constexpr float kMaxSide = 65536;

// NaN and infinities fail these comparisons. Zero passes, so initWithXML refuses an empty map
// separately.
bool isTileCount(float v) { return v >= 0 && v <= kMaxSide && v == std::floor(v); }

// A repeated name keeps its last value, and an owner without a properties element gives an empty
// map.
std::map<std::string, std::string> readProperties(const pugi::xml_node& owner) {
  std::map<std::string, std::string> out;
  for (pugi::xml_node p : owner.child("properties").children("property")) {
    out[p.attribute("name").as_string()] = p.attribute("value").as_string();
  }
  return out;
}

// Each character adds 6 bits to the buffer, and a byte is taken off the top once 8 are waiting:
// "AQAA" gives the bytes 1, 0, 0. Padding and white space are skipped, and bits left over at the
// end are dropped.
bool decodeBase64(const std::string& text, std::string* out) {
  static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  uint32_t buffer = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=' || c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    size_t v = kAlphabet.find(c);
    if (v == std::string::npos) return false;
    buffer = (buffer << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // Bits of earlier bytes are still in the buffer above the new one; the mask removes them,
      // and they later shift out of the unsigned value harmlessly.
      out->push_back(static_cast<char>((buffer >> bits) & 0xFF));
    }
  }
  return true;
}

bool readCsv(const std::string& text, std::vector<uint32_t>* gids) {
  std::stringstream in(text);
  std::string cell;
  while (std::getline(in, cell, ',')) {
    size_t start = cell.find_first_not_of(" \r\n\t");
    // Blank cells add nothing, so a comma at the end of a row or of the data does no harm. A cell
    // lost elsewhere shows up in readLayer's count.
    if (start == std::string::npos) continue;
    char* end = nullptr;
    unsigned long v = std::strtoul(cell.c_str() + start, &end, 10);
    if (end == cell.c_str() + start) return false;
    gids->push_back(static_cast<uint32_t>(v));
  }
  return true;
}

}  // namespace

TMXTiledMap* TMXTiledMap::create(const std::string& file) {
  std::string xml;
  if (!FileUtils::getInstance()->getContents(file, &xml)) {
    log("TMXTiledMap: cannot read %s", file.c_str());
    return nullptr;
  }
  // The path is more than a label for messages: readTilesets takes the folder of the pictures from
  // it.
  return createWithXML(xml, file);
}

TMXTiledMap* TMXTiledMap::createWithXML(const std::string& xml, const std::string& nameForLog) {
  TMXTiledMap* map = new TMXTiledMap();
  if (!map->initWithXML(xml, nameForLog)) {
    // The map has not been autoreleased yet at this point, so a failed one is deleted directly.
    delete map;
    return nullptr;
  }
  map->autorelease();
  return map;
}

bool TMXTiledMap::initWithXML(const std::string& xml, const std::string& nameForLog) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    log("TMXTiledMap: %s is not XML: %s", nameForLog.c_str(), parsed.description());
    return false;
  }
  pugi::xml_node map = doc.child("map");
  if (!map) {
    log("TMXTiledMap: %s has no map element", nameForLog.c_str());
    return false;
  }
  // A missing orientation means orthogonal, whereas one that is present but unknown rejects the
  // map.
  std::string orientation = map.attribute("orientation").as_string("orthogonal");
  if (orientation == "isometric") {
    orientation_ = TMXOrientation::kIso;
  } else if (orientation == "hexagonal") {
    orientation_ = TMXOrientation::kHex;
  } else if (orientation == "orthogonal") {
    orientation_ = TMXOrientation::kOrtho;
  } else {
    log("TMXTiledMap: %s has the unknown orientation %s", nameForLog.c_str(), orientation.c_str());
    return false;
  }
  mapSize_ = Size(map.attribute("width").as_float(), map.attribute("height").as_float());
  tileSize_ = Size(map.attribute("tilewidth").as_float(), map.attribute("tileheight").as_float());
  // Writing the tile size tests as "not greater than 0" also catches NaN, which "less than or
  // equal to 0" would let through. Tile sizes may be fractional, but map sides must be whole.
  if (mapSize_.width <= 0 || mapSize_.height <= 0 || !isTileCount(mapSize_.width) || !isTileCount(mapSize_.height) ||
      !(tileSize_.width > 0) || !(tileSize_.height > 0) || !std::isfinite(tileSize_.width) ||
      !std::isfinite(tileSize_.height)) {
    log("TMXTiledMap: %s has no map or tile size", nameForLog.c_str());
    return false;
  }
  properties_ = readProperties(map);
  // Tilesets must be read before the layers, because readLayer gives each layer a copy of the list
  // as it stands then.
  readTilesets(map, nameForLog);
  setContentSize(Size(mapSize_.width * tileSize_.width, mapSize_.height * tileSize_.height));
  int z = 0;
  for (pugi::xml_node layer : map.children("layer")) {
    // One unreadable layer fails the whole map. The rising z puts later layers above earlier ones.
    if (!readLayer(layer, z++, nameForLog)) return false;
  }
  return true;
}

bool TMXTiledMap::readLayer(const pugi::xml_node& layer, int z, const std::string& nameForLog) {
  std::string name = layer.attribute("name").as_string();
  // A layer that states no size takes the map's.
  Size size(layer.attribute("width").as_float(mapSize_.width), layer.attribute("height").as_float(mapSize_.height));
  if (!isTileCount(size.width) || !isTileCount(size.height)) {
    log("TMXTiledMap: %s layer %s has a bad size", nameForLog.c_str(), name.c_str());
    return false;
  }
  pugi::xml_node data = layer.child("data");
  std::string encoding = data.attribute("encoding").as_string();
  std::vector<uint32_t> gids;
  // This has to be refused before decoding: compressed base64 would still decode to bytes, which
  // would then be taken for tile ids.
  if (!std::string(data.attribute("compression").as_string()).empty()) {
    log("TMXTiledMap: %s layer %s: compressed data is not supported", nameForLog.c_str(), name.c_str());
    return false;
  }
  bool ok = true;
  if (encoding == "csv") {
    ok = readCsv(data.child_value(), &gids);
  } else if (encoding == "base64") {
    std::string bytes;
    // Ids are 4 bytes each, so a length that is not a multiple of 4 means damaged data.
    ok = decodeBase64(data.child_value(), &bytes) && bytes.size() % 4 == 0;
    for (size_t i = 0; ok && i + 3 < bytes.size(); i += 4) {
      const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i);
      // The lowest byte comes first: 1, 2, 0, 0 is 1 + 2 * 256 = 513. The last byte is made
      // unsigned before its shift because flip flags can set the top bit, which a signed int
      // cannot hold.
      gids.push_back(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24));
    }
  } else if (encoding.empty()) {
    // Without an encoding there is one tile element per cell; a missing gid reads as 0, no tile.
    for (pugi::xml_node tile : data.children("tile")) gids.push_back(tile.attribute("gid").as_uint());
  } else {
    ok = false;
  }
  size_t expected = static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
  // The count must match exactly, since TMXLayer::create would quietly pad or cut the list and
  // hide the damage.
  if (!ok || gids.size() != expected) {
    log("TMXTiledMap: %s layer %s: bad tile data (%zu of %zu ids)", nameForLog.c_str(), name.c_str(), gids.size(),
        expected);
    return false;
  }
  TMXLayer* child = TMXLayer::create(name, size, tileSize_, orientation_, std::move(gids));
  // The layer's own properties are read here; those of the map stay on the map and are not merged
  // in.
  child->setProperties(readProperties(layer));
  child->setTilesets(tilesets_);
  // A layer without the attribute is visible.
  child->setVisible(layer.attribute("visible").as_int(1) != 0);
  addChild(child, z);
  return true;
}

// Pictures are found beside the map file.
void TMXTiledMap::readTilesets(const pugi::xml_node& map, const std::string& nameForLog) {
  size_t slash = nameForLog.rfind('/');
  // The slash is kept, so "maps/a.tmx" with the picture "t.png" gives "maps/t.png". A name without
  // a slash leaves the picture's path unchanged.
  std::string folder = slash == std::string::npos ? "" : nameForLog.substr(0, slash + 1);
  for (pugi::xml_node set : map.children("tileset")) {
    std::string picture = set.child("image").attribute("source").as_string();
    if (picture.empty()) {
      log("TMXTiledMap: %s: tileset %s has no picture, its tiles are not drawn", nameForLog.c_str(),
          set.attribute("name").as_string());
      continue;
    }
    Size tile(set.attribute("tilewidth").as_float(tileSize_.width), set.attribute("tileheight").as_float(tileSize_.height));
    // Attributes that are absent fall back to first id 1, the map's tile size, and no spacing or
    // margin.
    tilesets_.push_back(RefPtr<TMXTilesetInfo>::adopt(new TMXTilesetInfo(
        set.attribute("firstgid").as_uint(1), tile, set.attribute("spacing").as_int(0), set.attribute("margin").as_int(0),
        folder + picture)));
  }
}

TMXLayer* TMXTiledMap::layerNamed(const std::string& name) const {
  // Children that are not tile layers are passed over, and the first match wins when layers share
  // a name.
  for (Node* child : children()) {
    auto* layer = dynamic_cast<TMXLayer*>(child);
    if (layer && layer->getLayerName() == name) return layer;
  }
  return nullptr;
}

std::string TMXTiledMap::propertyNamed(const std::string& name) const {
  auto it = properties_.find(name);
  // A missing property and one with an empty value look the same to the caller.
  return it == properties_.end() ? std::string() : it->second;
}

}  // namespace engine
