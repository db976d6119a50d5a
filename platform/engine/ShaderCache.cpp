// Shader programs and their cache.
#include "platform/engine/ShaderCache.h"

#include "platform/engine/ShaderProgram.h"

namespace engine {

namespace {
// Keeps one shared table of reference-counted programs, built on first use and filled with the
// default programs. The cache owns one reference per entry, and lookups hand out the pointer
// without adding another.
ShaderCache* g_cache = nullptr;
}

ShaderCache* ShaderCache::getInstance() {
  if (!g_cache) {
    g_cache = new ShaderCache();
    g_cache->loadDefaultShaders();
  }
  return g_cache;
}

// The next getInstance() builds a new cache with fresh defaults and a reload count of 0.
void ShaderCache::destroyInstance() {
  delete g_cache;
  g_cache = nullptr;
}

ShaderCache::~ShaderCache() {
  for (auto& kv : programs_) kv.second->release();
}

void ShaderCache::addProgram(ShaderProgram* program, const std::string& key) {
  if (!program) return;
  // Retained before the old entry is released, so adding the same program again under its key
  // cannot destroy it.
  program->retain();
  auto it = programs_.find(key);
  if (it != programs_.end()) {
    it->second->release();
    it->second = program;
    return;
  }
  programs_[key] = program;
}

ShaderProgram* ShaderCache::programForKey(const std::string& key) const {
  auto it = programs_.find(key);
  return it == programs_.end() ? nullptr : it->second;
}

void ShaderCache::loadDefaultShaders() {
  for (const char* name : {kShaderPositionTextureColor, kShaderPositionColor, kShaderPositionTexture}) {
    ShaderProgram* p = new ShaderProgram();
    p->initWithVertexShaderByteArray(name, name);
    p->addAttribute(kAttributeNamePosition, 0);
    p->addAttribute(kAttributeNameColor, 1);
    p->addAttribute(kAttributeNameTexCoord, 2);
    p->link();
    addProgram(p, name);
    // The cache took its own reference, so dropping the creating one leaves it the only owner.
    p->release();
  }
}

void ShaderCache::reloadDefaultShaders() {
  // Only the default keys are replaced; programs added under other keys stay.
  ++reloads_;
  loadDefaultShaders();
}

}  // namespace engine
