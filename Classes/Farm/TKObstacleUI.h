// TKObstacleUI: an obstacle's animated node, read from "obstacle.ccbi" with the timelines "normal", "tap_normal" and "remove"; it tells the obstacle's sprite when a timeline ends. Here so far: reading the document as this node's child, running
// sequences and the node the layout reader makes.
#pragma once

#include <string>

#include "AnimationNode.h"
#include "engine/Node.h"

class TKUIObstacle;

class TKObstacleUI : public engine::Node, public AnimationNode {
 public:
  // An autoreleased node holding the document read with rootPath as its resource folder; with
  // no readable document the node is empty and runs nothing.
  static TKObstacleUI* getInstance(const std::string& filePath, const std::string& rootPath);
  // A new, initialised node (autoreleased), or none: what the layout reader makes.
  static TKObstacleUI* create();
  bool init() override;
  TKObstacleUI() = default;
  ~TKObstacleUI() override;

  void setDelegate(TKUIObstacle* delegate) { m_delegate = delegate; }
  TKUIObstacle* getDelegate() const { return m_delegate; }
  // The manager tells this node of the ends of sequences while it is on the stage.
  void onEnter() override;
  void onExit() override;
  // Runs the sequence when the document has it.
  void changeState(const std::string& sequence);
  void completedAnimationSequenceNamed(const char* name) override;

 private:
  TKUIObstacle* m_delegate = nullptr;
};
