// TKCropUI: a crop's animated node on a plow patch, read from the crop's "1.ccbi"; when its harvest sequence "4" ends it hands the patch its reward step and empties it. Here so far: reading the document as this node's child, running
// sequences and the node the layout reader makes.
#pragma once

#include <string>

#include "AnimationNode.h"
#include "engine/Node.h"

class TKUIPllowPatch;

class TKCropUI : public engine::Node, public AnimationNode {
 public:
  // An autoreleased node holding the document read with rootPath as its resource folder; with
  // no readable document the node is empty and runs nothing.
  static TKCropUI* getInstance(const std::string& filePath, const std::string& rootPath);
  // A new, initialised node (autoreleased), or none: what the layout reader makes.
  static TKCropUI* create();
  bool init() override;
  TKCropUI() = default;
  ~TKCropUI() override;

  void setDelegate(TKUIPllowPatch* delegate) { m_delegate = delegate; }
  TKUIPllowPatch* getDelegate() const { return m_delegate; }
  // The manager tells this node of the ends of sequences while it is on the stage.
  void onEnter() override;
  void onExit() override;
  // Runs the sequence when the document has it.
  void changeState(const std::string& sequence);
  void completedAnimationSequenceNamed(const char* name) override;

 private:
  TKUIPllowPatch* m_delegate = nullptr;
};
