// Tilesets of TMX maps.
#include "platform/engine/TMXTilesetInfo.h"

#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {

// Cuts the tiles of one tileset out of its picture. Asking for a tile's rectangle loads the
// texture on first use through the shared cache, because the picture's pixel size decides how many
// tiles fit in a row. The set keeps its own reference to the texture until it is destroyed.
TMXTilesetInfo::TMXTilesetInfo(uint32_t firstGid, const Size& tileSize, int spacing, int margin,
                               const std::string& picture)
    : firstGid_(firstGid), tileSize_(tileSize), spacing_(spacing), margin_(margin), picture_(picture) {}

TMXTilesetInfo::~TMXTilesetInfo() {
  if (texture_) texture_->release();
}

Texture2D* TMXTilesetInfo::texture() {
  if (lookedUp_) return texture_;
  // Set before the load, so a picture that failed is not tried again for each tile.
  lookedUp_ = true;
  texture_ = TextureCache::getInstance()->addImage(picture_);
  if (texture_) texture_->retain();
  return texture_;
}

Rect TMXTilesetInfo::rectForGid(uint32_t gid) {
  Texture2D* t = texture();
  // A negative spacing or margin (a map's own numbers) cuts no tile; it could cancel the width.
  // Nor does a tile larger than the picture.
  if (!t || gid < firstGid_ || tileSize_.width <= 0 || tileSize_.height <= 0 || spacing_ < 0 || margin_ < 0 ||
      margin_ > t->getPixelsWide() || spacing_ > t->getPixelsWide() || tileSize_.width > t->getPixelsWide() ||
      tileSize_.height > t->getPixelsHigh())
    return Rect();
  const int tw = static_cast<int>(tileSize_.width), th = static_cast<int>(tileSize_.height);
  int perRow = (t->getPixelsWide() - 2 * margin_ + spacing_) / (tw + spacing_);
  if (perRow <= 0) return Rect();
  uint32_t index = gid - firstGid_;
  int column = static_cast<int>(index % static_cast<uint32_t>(perRow));
  uint32_t row = index / static_cast<uint32_t>(perRow);
  // A gid far past the picture's last row must not overflow on its way to being refused.
  const int64_t y = margin_ + static_cast<int64_t>(row) * (th + spacing_);
  if (y + th > t->getPixelsHigh()) return Rect();
  return Rect(static_cast<float>(margin_ + column * (tw + spacing_)), static_cast<float>(y), tileSize_.width,
              tileSize_.height);
}

}  // namespace engine
