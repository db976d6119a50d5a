// One tileset of a TMX map: its first tile id, tile size, spacing and margin, and the picture the
// tiles are cut from (looked up once, when first drawn). Tile ids count along the picture's rows.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace engine {

class Texture2D;

class TMXTilesetInfo : public Ref {
 public:
  TMXTilesetInfo(uint32_t firstGid, const Size& tileSize, int spacing, int margin, const std::string& picture);
  ~TMXTilesetInfo() override;

  uint32_t getFirstGid() const { return firstGid_; }
  const Size& getTileSize() const { return tileSize_; }
  const std::string& getPicture() const { return picture_; }
  // The picture's texture, or none when it cannot be loaded.
  Texture2D* texture();
  // The rectangle of a tile id in the picture, in pixels from its top left; empty when the id
  // lies before this set or past the picture.
  Rect rectForGid(uint32_t gid);

 private:
  uint32_t firstGid_;
  Size tileSize_;
  int spacing_, margin_;
  std::string picture_;
  Texture2D* texture_ = nullptr;
  bool lookedUp_ = false;
};

}  // namespace engine
