// Tile maps: any text read as a TMX map, then for the tiles of each layer their id, where their
// picture goes and the tile found at that place, which must be the tile itself on maps of sane
// sizes; then the map is drawn.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzEnvironment.h"
#include "platform/engine/Array.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TMXLayer.h"
#include "platform/engine/TMXTiledMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzenv::setUp();
  {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    auto map = engine::RefPtr<engine::TMXTiledMap>::retain(engine::TMXTiledMap::createWithXML(xml, "fuzz.tmx"));
    if (map) {
      (void)map->propertyNamed("name");
      for (engine::Ref* child : *map->getChildren()) {
        auto* layer = dynamic_cast<engine::TMXLayer*>(child);
        if (!layer) continue;
        const engine::Size tile = layer->getMapTileSize();
        const engine::Size side = layer->getLayerSize();
        const bool sane = tile.width >= 1 && tile.width <= 1024 && tile.height >= 1 && tile.height <= 1024 &&
                          side.width <= 1024 && side.height <= 1024 && tile.width == static_cast<int>(tile.width) &&
                          tile.height == static_cast<int>(tile.height);
        const int columns = static_cast<int>(std::min(side.width + 1, 64.0f));
        const int rows = static_cast<int>(std::min(side.height + 1, 64.0f));
        for (int y = -1; y < rows; ++y) {
          for (int x = -1; x < columns; ++x) {
            engine::Point at(static_cast<float>(x), static_cast<float>(y));
            (void)layer->tileGIDAt(at);
            engine::Point place = layer->positionAt(at);
            engine::Point back = layer->tileCoordinateAt(place);
            if (sane) FUZZ_CHECK(back.x == at.x && back.y == at.y, "a tile's place leads to another tile");
          }
        }
        (void)layer->tileCoordinateAt(engine::Point(1e30f, -1e30f));
        (void)layer->positionAt(engine::Point(3e9f, -3e9f));
      }
      fuzzenv::stage()->addChild(map.get());
      fuzzenv::drawFrame();
      map->removeFromParentAndCleanup(true);
    }
  }
  fuzzenv::endInput();
  return 0;
}
