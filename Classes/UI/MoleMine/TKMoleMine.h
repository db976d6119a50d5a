// TKMoleMine: the mole mine's animated node, read from "TKMoleMine.ccbi", with one timeline per
// mine state ("locked", "free", "processing", "completed"). It answers the hit test of its
// farm object over the drawn mine ("mineImage_"), is drawn only while the mine can be on screen,
// and holds the one-shot timer that ends a run.
#pragma once

#include <string>

#include "Classes/Backend/Models/TKMoleMineModel.h"
#include "Classes/Farm/GridPoint.h"
#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/UI/PopUpFramework/TKLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"

class TKMoleMine : public TKLayer,
                   public AnimationNode,
                   public engine::SelectorResolver,
                   public KWLayoutMembers {
 public:
  // Read from its document with touches on (autoreleased); none when the document gives none.
  static TKMoleMine* getInstance();
  // A new, initialised node (autoreleased): what the layout reader makes.
  static TKMoleMine* create();
  TKMoleMine() = default;
  ~TKMoleMine() override;
  bool init() override { return TKLayer::init(); }

  int getObjectType() override { return kObjectTypeMoleMine; }
  void resourceNeededCallback(bool, int) override {}
  void completedAnimationSequenceNamed(const char*) override {}

  // Runs the named timeline; nothing without an animation manager.
  void playAnimation(const std::string& sequence, float tween);
  // The state's timeline; the empty name for any other value.
  void playAnimation(tk_kMineState state);
  // Ends the run once, after seconds on the engine scheduler.
  void scheduleMoleMine(float seconds);
  // Unschedules itself and tells the game state's mine manager that the run is over.
  void unScheduleMoleMine(float dt);

  // Whether the touch (world space) lies on the drawn, non-transparent part of the mine.
  bool handleSingleTouchEvent(GridPoint gridPoint, const engine::Point& point);
  bool isMyTouch(const engine::Point& point);
  // Hidden, children unvisited, while the mine cannot be on screen.
  void visit() override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref*, const char*) override { return nullptr; }

  KW_LAYOUT_MEMBER(engine::Sprite, mineImage_);
};
