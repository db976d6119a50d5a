// TKDecorationUI: the animation node of an animated decoration, read from its layout document
// ("decoration1.ccbi" in the item's folder) with the sequences "normal" and "bubble". It tells its
// delegate, the decoration's sprite, when a sequence ends. Here so far: reading the document as
// this node's child, running sequences and the node the layout reader makes.
#pragma once

#include <string>

#include "AnimationNode.h"
#include "engine/Node.h"

class TKUIDecoration;

class TKDecorationUI : public engine::Node, public AnimationNode {
 public:
  // An autoreleased node holding the document read with rootPath as its resource folder; with
  // no readable document the node is empty and runs nothing.
  static TKDecorationUI* getInstance(const std::string& filePath, const std::string& rootPath);
  // A new, initialised node (autoreleased), or none: what the layout reader makes.
  static TKDecorationUI* create();
  TKDecorationUI() = default;
  ~TKDecorationUI() override;

  void setDelegate(TKUIDecoration* delegate) { m_delegate = delegate; }
  // The manager tells this node of the ends of sequences while it is on the stage; it holds its
  // delegate, so leaving the stage lets go of it.
  void onEnter() override;
  void onExit() override;
  // Runs the sequence when the document has it.
  void changeState(const std::string& sequence);
  void completedAnimationSequenceNamed(const char* name) override;

 private:
  TKUIDecoration* m_delegate = nullptr;
};
