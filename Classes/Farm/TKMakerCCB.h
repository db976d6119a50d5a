// TKMakerCCB: a maker's animated node (idle, running, tap). Here so far: the node the layout reader
// makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include <string>

#include "AnimationNode.h"
#include "engine/Node.h"

class TKMakerCCB : public engine::Node, public AnimationNode {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKMakerCCB* create();
  // A new node for the maker's layout file and folder (autoreleased), or none. The layout is not
  // read yet.
  static TKMakerCCB* getInstance(const std::string& file, const std::string& folder);
  // Runs "Idle", "Running" or "Tap"; here so far it only keeps the name.
  void changeState(const std::string& name) { m_state = name; }
  const std::string& getCurrentState() const { return m_state; }
  bool init() override;
  // Nothing runs a timeline of this node yet.
  void completedAnimationSequenceNamed(const char* name) override;

 private:
  std::string m_state;
};
