// The shared library of node loaders: class name to loader. It is created on first use holding
// the engine's own kinds ("Node", "Layer", "LayerColor", "Sprite", "Scale9Sprite", "LabelTTF",
// "Menu", "MenuItemImage"), keeps a reference on every loader registered, and lives until
// destroyInstance.
#pragma once

#include <map>
#include <string>

#include "platform/engine/Ref.h"

namespace engine {

class NodeLoader;

class NodeLoaderLibrary : public Ref {
 public:
  static NodeLoaderLibrary* getInstance();
  static NodeLoaderLibrary* sharedNodeLoaderLibrary() { return getInstance(); }
  static void destroyInstance();
  // A library of the engine's kinds only, autoreleased.
  static NodeLoaderLibrary* newDefaultLibrary();

  ~NodeLoaderLibrary() override;

  // Retains the loader; a name registered again takes the new loader.
  void registerNodeLoader(const char* className, NodeLoader* loader);
  void unregisterNodeLoader(const char* className);
  // The loader of the name, or none.
  NodeLoader* getNodeLoader(const char* className) const;
  size_t count() const { return loaders_.size(); }

 private:
  void registerEngineKinds();
  std::map<std::string, NodeLoader*> loaders_;
};

}  // namespace engine
