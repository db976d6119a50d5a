// The shared texture cache.
#include "platform/engine/TextureCache.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Texture2D.h"

namespace engine {

namespace {
// Shares one texture among all users of the same picture, keyed by resolved path or by a name the
// caller gives. The map owns one reference to each texture, taken over from its creation, and
// callers get a plain pointer that they must retain to keep beyond a removal. Removing a texture
// drops only the cache's reference, so one still in use lives on, but the next request for its key
// loads it again.
TextureCache* g_cache = nullptr;
}

TextureCache* TextureCache::getInstance() {
  if (!g_cache) g_cache = new TextureCache();
  return g_cache;
}

void TextureCache::destroyInstance() {
  delete g_cache;
  g_cache = nullptr;
}

TextureCache::~TextureCache() { removeAllTextures(); }

Texture2D* TextureCache::addImage(const std::string& path) {
  if (path.empty()) return nullptr;
  // A full path is its own key: no copy of it per sprite of a large farm.
  FileUtils* files = FileUtils::getInstance();
  std::string found;
  if (!files->isAbsolutePath(path)) found = files->fullPathForFilename(path);
  // Falls back to the path as given when it was absolute or not resolved. The reference avoids a
  // copy in both cases.
  const std::string& full = found.empty() ? path : found;
  auto it = textures_.find(full);
  if (it != textures_.end()) return it->second;
  RefPtr<Image> image = RefPtr<Image>::adopt(new Image());
  if (!image->initWithImageFile(full)) {
    logMissingPicture(path);
    return nullptr;
  }
  Texture2D* texture = new Texture2D();
  if (!texture->initWithImage(image.get())) {
    texture->release();
    log("TextureCache: cannot make a texture of %s", path.c_str());
    return nullptr;
  }
  texture->setPath(full);
  // No retain here: the reference from new becomes the cache's own.
  textures_[full] = texture;
  return texture;
}

Texture2D* TextureCache::addUIImage(Image* image, const std::string& key) {
  if (!key.empty()) {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
  }
  Texture2D* texture = new Texture2D();
  if (!texture->initWithImage(image)) {
    texture->release();
    return nullptr;
  }
  // Without a key the texture cannot be found again, so it stays out of the map and the caller
  // gets it autoreleased.
  if (key.empty()) {
    texture->autorelease();
    return texture;
  }
  texture->setPath(key);
  textures_[key] = texture;
  return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
  auto it = textures_.find(key);
  // The key as written is tried first, which finds addUIImage names; only then is it resolved like
  // a file name, as addImage does.
  if (it == textures_.end()) it = textures_.find(FileUtils::getInstance()->fullPathForFilename(key));
  return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
  for (auto it = textures_.begin(); it != textures_.end(); ++it) {
    if (it->second == texture) {
      textures_.erase(it);
      texture->release();
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& key) {
  auto it = textures_.find(key);
  if (it == textures_.end()) it = textures_.find(FileUtils::getInstance()->fullPathForFilename(key));
  if (it == textures_.end()) return;
  Texture2D* texture = it->second;
  textures_.erase(it);
  texture->release();
}

void TextureCache::removeAllTextures() {
  std::unordered_map<std::string, Texture2D*> all;
  // Empties the map before the releases, so it does not hold pointers to textures already
  // destroyed.
  all.swap(textures_);
  for (auto& kv : all) kv.second->release();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 means that only the cache holds it. A texture retained by a tileset has at
    // least 2 and stays.
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
