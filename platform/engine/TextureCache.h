// Textures by file path: a file is decoded once and shared; a missing file gives none.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/engine/Ref.h"

namespace engine {

class Image;
class Texture2D;

class TextureCache {
 public:
  static TextureCache* getInstance();
  static void destroyInstance();

  // The texture of an image file (through the search paths), or none when it cannot be loaded.
  Texture2D* addImage(const std::string& path);
  // A texture from a decoded image, cached under key (not cached when key is empty).
  Texture2D* addUIImage(Image* image, const std::string& key);
  Texture2D* textureForKey(const std::string& key) const;
  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& key);
  void removeAllTextures();
  // Drops the textures nothing but the cache holds.
  void removeUnusedTextures();
  // GL context loss: nothing to reload headless; counted for the host's report.
  void reloadAllTextures() { ++reloads_; }
  int reloadCount() const { return reloads_; }
  size_t count() const { return textures_.size(); }

 private:
  ~TextureCache();
  std::unordered_map<std::string, Texture2D*> textures_;
  int reloads_ = 0;
};

}  // namespace engine
