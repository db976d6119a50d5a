// TKTutorialRacoon: the raccoon guide of the tutorial, read from "TKTutorialRacoon.ccbi": the
// raccoon picture with its speech text, standing on the farm next to the object a step is about.
// It does not react to touches.
#pragma once

#include <string>

#include "Classes/Farm/GridPoint.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"

class TKTutorialRacoon : public engine::Layer,
                         public engine::SelectorResolver,
                         public KWLayoutMembers {
 public:
  static constexpr const char* kLayoutFile = "TKTutorialRacoon.ccbi";
  static constexpr float kFontSize = 29;
  static constexpr float kScale = 0.6f;
  // Where a new raccoon stands until it is placed on a cell.
  static constexpr float kStartX = 2400;
  static constexpr float kStartY = 1500;
  // A turn moves the text this far left, so it still sits in the speech bubble.
  static constexpr float kLabelShiftOnTurn = 18.0f;

  // A new, initialised node (autoreleased), or none.
  static TKTutorialRacoon* create();
  // A new raccoon read from its layout (autoreleased, not yet added) showing the message, or none.
  static TKTutorialRacoon* getInstance(const std::string& message);

  // Replaces the text the raccoon shows.
  void updateRacoonMessage(const std::string& text);
  // The text shown; empty without a label.
  std::string getMessage() const;
  void setPositionByCCPoint(const engine::Point& point) { setPosition(point); }
  // The cell's place on the farm's background tile layer; nothing without one.
  void setPositionByGridPoint(GridPoint cell);
  // Turns the raccoon about its vertical axis and its text alike, so the text still reads, and
  // moves the text left. Seen flat on, a turn narrows a node's width by the angle's cosine (180
  // mirrors it); the raccoon and its text are scaled alike in both directions.
  void setRotationY(float degrees);
  float getRotationY() const { return m_rotationY; }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }

  engine::LabelTTF* getDescLabel() const { return descLabel.get(); }

 private:
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, descLabel, "desclbl_");
  float m_rotationY = 0;
};
