// TKObstacleUI: an obstacle's animated node ("obstacle.ccbi" in the obstacle's folder) with the
// timelines "normal", "tap_normal" and "remove". The ends of its timelines go to its delegate,
// the obstacle's sprite.
#pragma once

#include <string>

#include "TKLayoutAnimationNode.h"
#include "platform/engine/Ref.h"

class TKUIObstacle;

class TKObstacleUI : public TKLayoutAnimationNode {
 public:
  static TKObstacleUI* getInstance(const std::string& filePath, const std::string& folder);
  // A new, initialised node (autoreleased), or none: what the layout reader makes.
  static TKObstacleUI* create();
  ~TKObstacleUI() override;
  bool init() override;

  // The obstacle's sprite, not retained: it owns this node.
  void setDelegate(TKUIObstacle* delegate);
  TKUIObstacle* getDelegate() const { return m_delegate.get(); }
  void completedAnimationSequenceNamed(const char* name) override;

 private:
  engine::WeakPtr<TKUIObstacle> m_delegate;  // the farm sprite showing this node
};
