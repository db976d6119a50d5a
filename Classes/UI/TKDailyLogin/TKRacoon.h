// TKRacoon: the raccoon of the daily-login card game, read from "TKRacoon.ccbi" (member
// "contentNode", its picture). On the farm it stands while the daily bonus is due and opens the
// card popup when tapped; the popup shows one of its own. Either hides itself while it lies off
// the screen.
#pragma once

#include "Classes/Farm/GridPoint.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"

class TKRacoon : public engine::Layer, public engine::SelectorResolver, public KWLayoutMembers {
 public:
  static constexpr float kStartX = 2400;
  static constexpr float kStartY = 1500;
  static constexpr float kScale = 0.6f;

  // The raccoon read from its document at its start position and scale (autoreleased, no
  // parent yet), or none.
  static TKRacoon* getInstance();
  // A new, initialised node (autoreleased), or none.
  static TKRacoon* create();

  void setPositionByPoint(const engine::Point& point) { setPosition(point); }
  // The centre line of the cell's tile on the farm's background tile layer.
  void setPositionByGridPoint(GridPoint cell);
  // Whether the tap (a screen point) lands in the raccoon's tap area, which then opens the card
  // game; the cell is not used.
  bool handleSingleTouchEvent(GridPoint cell, const engine::Point& touch);
  // The tap sound, and the card popup when the popup manager can take one.
  void menuPressed();
  // Leaves the farm (the free pick of the day is taken).
  void closeDailyLoginCB();

  // Not drawn while off the screen, else drawn as any node. The node stays visible, since the
  // engine visits only visible nodes and the test must run again on every frame.
  void visit() override;
  // Whether the last drawing pass found the raccoon off the screen.
  bool isHiddenOffScreen() const { return m_offScreen; }
  // Whether a raccoon at the world point with a picture of size w x h lies off the window, the
  // farm being scaled by sx, sy.
  static bool isOffScreen(const engine::Point& world, float w, float h, float sx, float sy, const engine::Size& window);

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }

  engine::Node* getContentNode() const { return contentNode.get(); }

 private:
  KW_LAYOUT_MEMBER(engine::Node, contentNode);
  bool m_offScreen = false;
};
