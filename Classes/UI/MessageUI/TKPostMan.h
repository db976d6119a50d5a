// TKPostMan: the postman figure the walking postman (TKPostManUI) carries, read from
// "TKPostManUI.ccbi". When its "PutPackageDown" timeline ends, the gift manager puts the box on
// the farm and the walker carrying the figure walks out along its going path.
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Node.h"
#include "platform/engine/SelectorResolver.h"

class TKPostMan : public engine::Node,
                  public AnimationNode,
                  public engine::SelectorResolver,
                  public KWLayoutMembers {
 public:
  static constexpr const char* kLayoutFile = "TKPostManUI.ccbi";
  static constexpr const char* kWalkTimeline = "WalkBack";
  static constexpr const char* kPutDownTimeline = "PutPackageDown";

  // The document's root (autoreleased), or none when it gives no postman.
  static TKPostMan* getInstance();
  // A new, initialised node (autoreleased), or none: what the layout reader makes.
  static TKPostMan* create();
  ~TKPostMan() override;
  bool init() override { return engine::Node::init(); }

  // Runs the named timeline with the tween time and, from then on, is told when a timeline ends.
  // Without an animation manager nothing happens.
  void playAnimation(const std::string& name, float tweenDuration);
  // Only exactly "PutPackageDown": the box goes onto the farm, then the walker walks out.
  void completedAnimationSequenceNamed(const char* name) override;

  void onEnter() override;
  // Stops being the manager's delegate (which keeps its delegate alive), then leaves.
  void onExit() override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref*, const char*) override { return nullptr; }

 private:
  engine::LayoutAnimationManager* manager() const;
  void detachFromManager();

  // Set by the first timeline played: the node is the manager's delegate while on the stage.
  bool m_isDelegate = false;
};
