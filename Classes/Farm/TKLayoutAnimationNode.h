// TKLayoutAnimationNode: the common part of the farm objects' animation nodes. The node is read
// from a layout document whose timelines are the object's states; it plays them by name and is
// told by the document's animation manager when one ends, but only while it is on the stage (the
// manager keeps its delegate alive, so a node off the stage is never its delegate).
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Node.h"

class TKLayoutAnimationNode : public engine::Node, public AnimationNode {
 public:
  ~TKLayoutAnimationNode() override;

  bool init() override { return engine::Node::init(); }
  void onEnter() override;
  // Stops being the manager's delegate (the manager is kept), then leaves the stage.
  void onExit() override;
  // Runs the named timeline; a node whose document has no timelines ignores it.
  virtual void changeState(const std::string& sequence);

 protected:
  // Reads the document at filePath with folder as the root path of its pictures. A document whose
  // root is of class T is the node itself; any other root becomes the child of a new T. A document
  // that cannot be read gives an empty T without timelines.
  template <class T>
  static T* readNode(const std::string& filePath, const std::string& folder);
  // The manager the reader attached to this node (or to its one child), or none.
  engine::LayoutAnimationManager* findManager();

 private:
  static engine::Node* readRoot(const std::string& filePath, const std::string& folder);
};

template <class T>
T* TKLayoutAnimationNode::readNode(const std::string& filePath, const std::string& folder) {
  engine::Node* root = readRoot(filePath, folder);
  T* node = dynamic_cast<T*>(root);
  if (!node) {
    node = engine::createAutoreleasedWith<T>([](T& n) { return n.init(); });
    if (!node) return nullptr;
    if (root) node->addChild(root);
  }
  node->takeAnimationManager(node->findManager(), node->isRunning());
  return node;
}
