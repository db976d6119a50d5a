// Tile layer of a TMX map: tile ids and the placing rules of the three orientations.
#include "platform/engine/TMXLayer.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/RenderTexture.h"

namespace engine {

namespace {
// Keeps a layer's grid of tile ids and converts between tile coordinates, positions and pictures
// to draw. Ids are stored raw, with flags in the top three bits; this mask strips them on lookup,
// while draw also reads flips from the raw value. positionAt and tileCoordinateAt are inverses and
// must change together, since draw places tiles through the first. create fits the id list to the
// layer's size, which the indexing elsewhere relies on.
constexpr uint32_t kFlipBits = 0xE0000000u;

// Odd columns of a hexagonal map sit half a tile lower. Whole positive odd numbers only, as the
// integer test had it; NaN, infinities and values beyond int are no odd column (no conversion).
bool isOddColumn(float x) { return std::fmod(std::trunc(x), 2.0f) == 1.0f; }
}

TMXLayer* TMXLayer::create(const std::string& name, const Size& layerSize, const Size& mapTileSize,
                           TMXOrientation orientation, std::vector<uint32_t> gids) {
  TMXLayer* layer = new TMXLayer();
  layer->name_ = name;
  layer->layerSize_ = layerSize;
  layer->mapTileSize_ = mapTileSize;
  layer->orientation_ = orientation;
  layer->gids_ = std::move(gids);
  // A short list is filled up with 0, which means no tile, and a long one is cut, so a whole-sided
  // layer has one id per cell.
  layer->gids_.resize(static_cast<size_t>(layerSize.width) * static_cast<size_t>(layerSize.height), 0);
  layer->setContentSize(Size(layerSize.width * mapTileSize.width, layerSize.height * mapTileSize.height));
  layer->autorelease();
  return layer;
}

bool TMXLayer::inside(const Point& t) const {
  // The upper bounds are exclusive: a width of 10 admits columns 0 to 9. NaN fails the comparisons
  // and counts as outside, so it never reaches an index cast.
  return t.x >= 0 && t.y >= 0 && t.x < layerSize_.width && t.y < layerSize_.height;
}

uint32_t TMXLayer::tileGIDAt(const Point& t) const {
  if (!inside(t)) {
    log("TMXLayer %s: tile (%g, %g) is off the layer", name_.c_str(), t.x, t.y);
    return 0;
  }
  // Rows follow one another: on a layer 10 wide, tile (2, 1) has index 12.
  size_t index = static_cast<size_t>(t.x) + static_cast<size_t>(t.y) * static_cast<size_t>(layerSize_.width);
  return gids_[index] & ~kFlipBits;
}

void TMXLayer::setTileGID(uint32_t gid, const Point& t) {
  if (!inside(t)) {
    log("TMXLayer %s: tile (%g, %g) is off the layer", name_.c_str(), t.x, t.y);
    return;
  }
  gids_[static_cast<size_t>(t.x) + static_cast<size_t>(t.y) * static_cast<size_t>(layerSize_.width)] = gid;
}

Point TMXLayer::positionAt(const Point& t) const {
  const float tw = mapTileSize_.width, th = mapTileSize_.height;
  const float mw = layerSize_.width, mh = layerSize_.height;
  switch (orientation_) {
    case TMXOrientation::kIso:
      // With a 10 by 10 map of 64 by 32 tiles, tile (1, 0) lands at x = 32 * 9 + 32 = 320 and y =
      // 16 * 17 = 272.
      return Point(tw / 2 * (mw + t.x - t.y - 1), th / 2 * (mh * 2 - t.x - t.y - 2));
    case TMXOrientation::kHex: {
      float dy = isOddColumn(t.x) ? -th / 2 : 0;
      // Columns stand three quarters of a tile apart. For 40 by 20 tiles and 5 rows, tile (1, 0)
      // is at x = 30 and y = 80 - 10 = 70.
      return Point(t.x * tw * 3 / 4, (mh - t.y - 1) * th + dy);
    }
    case TMXOrientation::kOrtho:
      break;
  }
  return Point(t.x * tw, (mh - t.y - 1) * th);
}

Point TMXLayer::tileCoordinateAt(const Point& p) const {
  const float tw = mapTileSize_.width, th = mapTileSize_.height;
  const float mw = layerSize_.width, mh = layerSize_.height;
  if (tw <= 0 || th <= 0) return Point();
  switch (orientation_) {
    case TMXOrientation::kIso: {
      // x - y = 2px/tw - mw + 1 and x + y = 2mh - 2 - 2py/th.
      float diff = 2 * p.x / tw - mw + 1;
      float sum = mh * 2 - 2 - 2 * p.y / th;
      // Adding or subtracting the two axes isolates x or y. The point (320, 272) of a 10 by 10 map
      // of 64 by 32 tiles gives diff 1 and sum 1, hence tile (1, 0).
      return Point(std::floor((sum + diff) / 2 + 0.5f), std::floor((sum - diff) / 2 + 0.5f));
    }
    case TMXOrientation::kHex: {
      float x = std::floor(p.x / (tw * 3 / 4) + 0.5f);
      // The column has to be settled first, because its parity decides the vertical shift to undo
      // before the row is found.
      float dy = isOddColumn(x) ? -th / 2 : 0;
      return Point(x, std::floor(mh - 1 - (p.y - dy) / th + 0.5f));
    }
    case TMXOrientation::kOrtho:
      break;
  }
  return Point(std::floor(p.x / tw + 0.5f), std::floor(mh - 1 - p.y / th + 0.5f));
}

std::string TMXLayer::propertyNamed(const std::string& name) const {
  auto it = properties_.find(name);
  return it == properties_.end() ? std::string() : it->second;
}

void TMXLayer::draw() {
  RenderTexture* target = RenderTexture::current();
  if (!target || tilesets_.empty()) return;
  const auto w = static_cast<size_t>(layerSize_.width), h = static_cast<size_t>(layerSize_.height);
  for (size_t y = 0; y < h; ++y) {
    for (size_t x = 0; x < w; ++x) {
      uint32_t raw = gids_[y * w + x];
      uint32_t gid = raw & ~kFlipBits;
      if (gid == 0) continue;
      TMXTilesetInfo* set = nullptr;
      for (const RefPtr<TMXTilesetInfo>& t : tilesets_) {
        // The owner is the set with the highest first id not above the tile's, whatever the order
        // of the list: with sets starting at 1 and 101, id 150 belongs to the second.
        if (t->getFirstGid() <= gid && (!set || t->getFirstGid() > set->getFirstGid())) set = t.get();
      }
      if (!set) continue;
      // The quad takes the tileset's own tile size, which may differ from the map's cell size; the
      // position still follows the cell grid.
      Rect quad(positionAt(Point(static_cast<float>(x), static_cast<float>(y))), set->getTileSize());
      Texture2D* texture = set->texture();
      if (!texture) {
        if (target->drawsMissingArt()) target->drawMissingArt(quad, set->getPicture(), displayedOpacity_);
        continue;
      }
      Rect rect = set->rectForGid(gid);
      if (rect.size.width <= 0) continue;
      target->drawTexture(texture, rect, false, quad, (raw & 0x80000000u) != 0, (raw & 0x40000000u) != 0,
                          displayedColor_, displayedOpacity_);
    }
  }
}

}  // namespace engine
