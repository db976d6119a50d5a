// TKTrainEngine: the train's locomotive, read from its layout: its timelines (looped while the
// train moves, slowed down before the stop, standing) and its smoke; skips drawing off screen.
#pragma once

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"

class TKTrainEngine : public engine::Layer,
                      public AnimationNode,
                      public engine::SelectorResolver,
                      public KWLayoutMembers {
 public:
  static constexpr const char* kLayoutFile = "TKTrainEngine.ccbi";
  static constexpr const char* kDefaultTimeline = "Default Timeline";
  static constexpr const char* kSlowStartTimeline = "Slow_Start";
  static constexpr const char* kSlowEndTimeline = "Slow_End";
  static constexpr const char* kStopTimeline = "Stop";

  // A new, initialised node (autoreleased): what the layout reader makes.
  static TKTrainEngine* create();
  // Read from its layout, running "Default Timeline" (autoreleased); none without the layout.
  static TKTrainEngine* getInstance();
  ~TKTrainEngine() override;
  bool init() override { return engine::Layer::init(); }
  void onEnter() override;
  void onExit() override;
  void visit() override;
  // The off-screen test: shows or hides the node; true when it is to be drawn.
  bool updateVisibilityOnScreen();

  // Runs the named timeline (nothing without an animation manager or a name).
  void playAnimation(const char* name);
  // The train is 2.5 s from its stop: the next loop's end plays "Slow_End" (a one-shot selector
  // on the global scheduler).
  void playEngineStopAnim(float dt = 0.0f);
  bool isStopRequested() const { return m_stopRequested; }
  void applyStopEngineSmokeSettings();
  void applyMoveEngineSmokeSettings();
  engine::Sprite* getEngineImage() const { return m_engineSp.get(); }
  engine::ParticleSystem* getSmoke() const { return m_smoke.get(); }

  void completedAnimationSequenceNamed(const char* name) override;
  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }

 private:
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, m_engineSp, "engineSp_");
  KW_LAYOUT_MEMBER_NAMED(engine::ParticleSystem, m_smoke, "smoke");
  bool m_stopRequested = false;
};
