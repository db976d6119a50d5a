// TKMoleMine: the mole mine's animated node, read from "TKMoleMine.ccbi", with one timeline per
// mine state. Here so far: reading the document as this node's child, playing a state's timeline,
// a hit test over the drawn mine and the node the layout reader makes; forwarding the tap to the
// mole mine manager is not built yet.
#pragma once

#include "AnimationNode.h"
#include "GridPoint.h"
#include "TKMoleMineModel.h"
#include "engine/Node.h"

class TKMoleMine : public engine::Node, public AnimationNode {
 public:
  // Autoreleased; empty when the document cannot be read.
  static TKMoleMine* getInstance();
  // A new, initialised node (autoreleased), or none: what the layout reader makes.
  static TKMoleMine* create();
  TKMoleMine() = default;
  ~TKMoleMine() override;

  // The timeline named after the state: "locked", "free", "processing" or "completed".
  void playAnimation(tk_kMineState state);
  // Whether the point (world space) lies on the drawn mine.
  bool handleSingleTouchEvent(GridPoint gridPoint, const engine::Point& point);
  void completedAnimationSequenceNamed(const char*) override {}
};
