// The file name of the picture a sprite shows: its texture's, or the one whose art was missing
// and that the sprite's placeholder stands in for. Tests read what an object draws with it,
// whether or not the picture is present.
#pragma once

#include <string>

namespace engine {
class Sprite;
}

namespace testsupport {

// The name after the last "/"; empty for a sprite with neither.
std::string pictureFileOf(const engine::Sprite* sprite);

}  // namespace testsupport
