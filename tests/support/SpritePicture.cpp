// Picture names of sprites.
#include "SpritePicture.h"

#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace testsupport {

std::string pictureFileOf(const engine::Sprite* sprite) {
  if (!sprite) return std::string();
  std::string name = sprite->placeholderName();
  if (name.empty() && sprite->getTexture()) name = sprite->getTexture()->getPath();
  // Without a "/" rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  return name.substr(name.rfind('/') + 1);
}

}  // namespace testsupport
