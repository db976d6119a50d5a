// TKAnimalAnimationUI: an animal's animated node. Here so far: the node the layout reader makes
// (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include <string>

#include "AnimationNode.h"
#include "engine/Node.h"

class TKAnimalAnimationUI : public engine::Node, public AnimationNode {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKAnimalAnimationUI* create();
  // A new node for the animal (autoreleased), or none. The layout is not read yet.
  static TKAnimalAnimationUI* getInstance(int animalType, const std::string& file, const std::string& folder,
                                          const std::string& itemKey);
  // Runs "1" idle, "2" walking, "3" ready or "4" hungry; here so far it only keeps the name.
  void changeState(const std::string& name) { m_state = name; }
  const std::string& getCurrentState() const { return m_state; }
  bool init() override;
  // Nothing runs a timeline of this node yet.
  void completedAnimationSequenceNamed(const char* name) override;

 private:
  std::string m_state;
};
