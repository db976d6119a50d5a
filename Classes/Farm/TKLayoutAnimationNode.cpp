// TKLayoutAnimationNode: reading the document, playing timelines and the manager's delegate.
#include "TKLayoutAnimationNode.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "platform/engine/Array.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/LayoutReader.h"
#include "platform/engine/NodeLoaderLibrary.h"
#include "platform/engine/Ref.h"

// Connects a layout document's animation manager to the node that plays its timelines. Reading
// supplies the root, findManager locates its manager, and entering or leaving the stage starts or
// stops listening. Destruction stops listening too.
TKLayoutAnimationNode::~TKLayoutAnimationNode() { stopListeningToAnimationManager(); }

// The root path is set before the read, which resolves pictures against it. A failed read is
// logged and returns null, which readNode turns into an empty node.
engine::Node* TKLayoutAnimationNode::readRoot(const std::string& filePath, const std::string& folder) {
  engine::RefPtr<engine::LayoutReader> reader =
      engine::RefPtr<engine::LayoutReader>::adopt(new engine::LayoutReader(engine::NodeLoaderLibrary::getInstance()));
  reader->setRootPath(folder);
  engine::Node* root = reader->readNodeGraphFromFile(filePath.c_str());
  if (!root) KWLog::log("\n LOG: animation node: no document at %s", filePath.c_str());
  return root;
}

engine::LayoutAnimationManager* TKLayoutAnimationNode::findManager() {
  if (auto* own = dynamic_cast<engine::LayoutAnimationManager*>(getUserObject())) return own;
  // readNode wraps a root of another class as the only child, so the manager may sit there.
  if (getChildrenCount() == 1) {
    auto* child = static_cast<engine::Node*>(getChildren()->objectAtIndex(0));
    if (child) return dynamic_cast<engine::LayoutAnimationManager*>(child->getUserObject());
  }
  return nullptr;
}

void TKLayoutAnimationNode::onEnter() {
  engine::Node::onEnter();
  listenToAnimationManager();
}

void TKLayoutAnimationNode::onExit() {
  stopListeningToAnimationManager();
  engine::Node::onExit();
}

void TKLayoutAnimationNode::changeState(const std::string& sequence) {
  // A node not built through readNode may have no manager yet, so it is looked up on first use;
  // isRunning keeps an off-stage node from listening.
  if (!getAnimationManager()) takeAnimationManager(findManager(), isRunning());
  if (engine::LayoutAnimationManager* manager = getAnimationManager())
    manager->runAnimationsForSequenceNamed(sequence.c_str());
}
