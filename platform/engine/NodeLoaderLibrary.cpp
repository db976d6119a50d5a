// The class-name registry of node loaders, with the engine's own kinds.
#include "platform/engine/NodeLoaderLibrary.h"

#include "platform/engine/LabelTTFLoader.h"
#include "platform/engine/LayerColorLoader.h"
#include "platform/engine/LayerLoader.h"
#include "platform/engine/MenuItemImageLoader.h"
#include "platform/engine/MenuLoader.h"
#include "platform/engine/ParticleSystemLoader.h"
#include "platform/engine/NodeLoader.h"
#include "platform/engine/Scale9SpriteLoader.h"
#include "platform/engine/SpriteLoader.h"

namespace engine {

namespace {
// Maps class names to loaders, holding one reference for each entry. The shared library is built
// and filled with the engine's kinds on first use, and newDefaultLibrary fills a separate one the
// same way. After destroyInstance the next getInstance starts afresh, without loaders that were
// registered by hand.
NodeLoaderLibrary* g_shared = nullptr;
}

NodeLoaderLibrary* NodeLoaderLibrary::getInstance() {
  if (!g_shared) {
    g_shared = new NodeLoaderLibrary();
    g_shared->registerEngineKinds();
  }
  return g_shared;
}

void NodeLoaderLibrary::destroyInstance() {
  // Released rather than deleted, so a holder that retained the library keeps it.
  if (g_shared) g_shared->release();
  g_shared = nullptr;
}

NodeLoaderLibrary* NodeLoaderLibrary::newDefaultLibrary() {
  auto* library = new NodeLoaderLibrary();
  library->registerEngineKinds();
  library->autorelease();
  return library;
}

NodeLoaderLibrary::~NodeLoaderLibrary() {
  for (auto& entry : loaders_) entry.second->release();
}

void NodeLoaderLibrary::registerEngineKinds() {
  // The loaders arrive autoreleased; the reference taken by registerNodeLoader is what keeps them.
  registerNodeLoader("Node", NodeLoader::loader());
  registerNodeLoader("Layer", LayerLoader::loader());
  registerNodeLoader("LayerColor", LayerColorLoader::loader());
  registerNodeLoader("Sprite", SpriteLoader::loader());
  registerNodeLoader("Scale9Sprite", Scale9SpriteLoader::loader());
  registerNodeLoader("LabelTTF", LabelTTFLoader::loader());
  registerNodeLoader("Menu", MenuLoader::loader());
  registerNodeLoader("MenuItemImage", MenuItemImageLoader::loader());
  registerNodeLoader("ParticleSystem", ParticleSystemLoader::loader());
}

void NodeLoaderLibrary::registerNodeLoader(const char* className, NodeLoader* loader) {
  if (!className || !loader) return;
  // Retained before the old entry is released, so registering the same loader again under its name
  // cannot destroy it in between.
  loader->retain();
  // A new name gets a null slot here, which is how a first registration differs from a
  // replacement.
  NodeLoader*& slot = loaders_[className];
  if (slot) slot->release();
  slot = loader;
}

void NodeLoaderLibrary::unregisterNodeLoader(const char* className) {
  if (!className) return;
  auto it = loaders_.find(className);
  if (it == loaders_.end()) return;
  it->second->release();
  loaders_.erase(it);
}

NodeLoader* NodeLoaderLibrary::getNodeLoader(const char* className) const {
  if (!className) return nullptr;
  auto it = loaders_.find(className);
  // The caller gets no reference of its own and must retain the loader to outlast its entry.
  return it == loaders_.end() ? nullptr : it->second;
}

}  // namespace engine
