// Told when a node of a layout document has been read with its children.
#pragma once

namespace engine {

class Node;
class NodeLoader;

class NodeLoaderListener {
 public:
  virtual ~NodeLoaderListener() = default;
  virtual void onNodeLoaded(Node* node, NodeLoader* nodeLoader) = 0;
};

}  // namespace engine
