// TKTrainStationLeaderboard: the board beside the train station, read from its layout with its
// glowing timeline; a tap on it presses it and opens the train points leaderboard.
#pragma once

#include "Classes/Farm/GridPoint.h"
#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"

class TKTrainStationLeaderboard : public engine::Layer,
                                  public AnimationNode,
                                  public engine::SelectorResolver,
                                  public KWLayoutMembers {
 public:
  static constexpr const char* kLayoutFile = "LeaderBoard.ccbi";
  static constexpr const char* kGlowTimeline = "glow_anim";
  static constexpr const char* kMaskName = "stationLeaderboard.png";
  static constexpr float kPressScale = 1.1f;
  static constexpr float kPressSeconds = 0.09f;

  // A new, initialised node (autoreleased): what the layout reader makes.
  static TKTrainStationLeaderboard* create();
  // Read from its layout, glowing (autoreleased); none without the layout.
  static TKTrainStationLeaderboard* getInstance();
  ~TKTrainStationLeaderboard() override;
  bool init() override { return engine::Layer::init(); }
  void onEnter() override;
  void onExit() override;

  // A tap on the board (touch in world space): the press effect, then the leaderboard; true.
  bool handleSingleTouchEvent(GridPoint point, const engine::Point& touch);
  // Shows the leaderboard popup when the popup manager can take one.
  void openLeaderBoard();
  engine::Sprite* getBoardImage() const { return m_boardSp.get(); }

  void completedAnimationSequenceNamed(const char*) override {}
  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }

 private:
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, m_boardSp, "boardSp_");
};
