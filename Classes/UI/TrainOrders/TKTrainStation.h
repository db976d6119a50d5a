// TKTrainStation: the train station on the farm's main layer. The least form: the node the
// layout reader makes, its making for the farm, a tap test that takes nothing and the
// notification icon's flag; not built yet: its layout document, members, pictures and the
// leaderboard board.
#pragma once

#include "Classes/Farm/GridPoint.h"
#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "platform/engine/Node.h"

class TKTrainStation : public AnimationNode, public engine::Node {
 public:
  // The station's tag among the main layer's children, its place and depth there.
  static constexpr int kStationTag = 1003;
  static constexpr float kStationX = 3870;
  static constexpr float kStationY = 2400;
  static constexpr int kStationDepth = -1;

  // A new, initialised node (autoreleased), or none.
  static TKTrainStation* create();
  // The station for the farm being built (autoreleased), or none.
  static TKTrainStation* getInstance() { return create(); }
  bool init() override;
  // Nothing runs a timeline of this node yet.
  void completedAnimationSequenceNamed(const char* name) override;

  // A tap outside the grid: the station has no picture to hit yet, so it takes none.
  bool handleSingleTouchEvent(GridPoint point, const engine::Point& touch);
  // Shows or hides the icon that tells of requested orders.
  void displayNotificationIcon(bool show) { m_notificationShown = show; }
  bool isNotificationIconShown() const { return m_notificationShown; }

 private:
  bool m_notificationShown = false;
};
