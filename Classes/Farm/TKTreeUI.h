// TKTreeUI: a fruit tree's animated node, read from the tree's "tree.ccbi"; it tells the tree's sprite when a sequence ends. Here so far: reading the document as this node's child, running
// sequences and the node the layout reader makes.
#pragma once

#include <string>

#include "AnimationNode.h"
#include "engine/Node.h"

class TKUITree;

class TKTreeUI : public engine::Node, public AnimationNode {
 public:
  // An autoreleased node holding the document read with rootPath as its resource folder; with
  // no readable document the node is empty and runs nothing.
  static TKTreeUI* getInstance(const std::string& filePath, const std::string& rootPath);
  // A new, initialised node (autoreleased), or none: what the layout reader makes.
  static TKTreeUI* create();
  bool init() override;
  TKTreeUI() = default;
  ~TKTreeUI() override;

  void setDelegate(TKUITree* delegate) { m_delegate = delegate; }
  TKUITree* getDelegate() const { return m_delegate; }
  // The manager tells this node of the ends of sequences while it is on the stage.
  void onEnter() override;
  void onExit() override;
  // Runs the sequence when the document has it.
  void changeState(const std::string& sequence);
  void completedAnimationSequenceNamed(const char* name) override;

 private:
  TKUITree* m_delegate = nullptr;
};
