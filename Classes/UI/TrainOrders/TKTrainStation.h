// TKTrainStation: the train station on the farm's main layer, read from its layout, with the
// leaderboard board beside it and, on a neighbour's farm, the pulsing sign of requested help; taps
// reach it through the farm's routing for special objects. Skips drawing off screen.
#pragma once

#include "Classes/Farm/GridPoint.h"
#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/UI/PopUpFramework/TKLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"

class TKTrainStationLeaderboard;

class TKTrainStation : public AnimationNode,
                       public TKLayer,
                       public engine::SelectorResolver,
                       public KWLayoutMembers {
 public:
  // The station's tag among the main layer's children, its place and depth there.
  static constexpr int kStationTag = 1003;
  static constexpr float kStationX = 3870;
  static constexpr float kStationY = 2400;
  static constexpr int kStationDepth = -1;
  static constexpr const char* kLayoutFile = "TKTrainStation.ccbi";
  static constexpr const char* kMaskName = "station.png";
  static constexpr const char* kSignImage = "ex_sign.png";
  static constexpr int kSignTag = 1;
  static constexpr float kBoardX = -400;
  static constexpr float kBoardY = 420;
  // The station's picture starts this far above its origin.
  static constexpr float kPictureBottom = 40;

  // A new, initialised node (autoreleased): what the layout reader makes.
  static TKTrainStation* create();
  // Read from its layout with its board (autoreleased); none without the layout.
  static TKTrainStation* getInstance();
  bool init() override;
  void visit() override;
  int getObjectType() override { return 0; }
  void resourceNeededCallback(bool, int) override {}
  // The station takes no touches of its own.
  void registerWithTouchDispatcher() override {}

  // A tap outside the grid (touch in world space): the board first, then the station, which opens
  // the train's orders; true when one of them took it.
  bool handleSingleTouchEvent(GridPoint point, const engine::Point& touch);
  // Shows (and restarts the pulse of) or hides the sign of requested help on a neighbour's farm.
  void displayNotificationIcon(bool show);
  // The sign, once it has been shown.
  engine::Sprite* getNotificationIcon() const;
  bool isNotificationIconShown() const;
  engine::Sprite* getStationImage() const { return m_stationImg.get(); }
  TKTrainStationLeaderboard* getBoard() const;

  void completedAnimationSequenceNamed(const char*) override {}
  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }

 private:
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, m_stationImg, "stationImg_");
  // A child of the station; watched, the station's children hold it.
  engine::WeakPtr<TKTrainStationLeaderboard> m_board;
};
