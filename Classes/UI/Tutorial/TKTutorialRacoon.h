// TKTutorialRacoon: the raccoon guide of the tutorial. Here so far: the node the layout reader
// makes (create and init) and the guide the tutorial asks for, holding its text and standing on a
// farm cell. Not built yet: its layout document, members and behaviour.
#pragma once

#include <string>

#include "Classes/Farm/GridPoint.h"
#include "platform/engine/Layer.h"

class TKTutorialRacoon : public engine::Layer {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKTutorialRacoon* create();
  // A new raccoon (autoreleased, not yet added) showing the message.
  static TKTutorialRacoon* getInstance(const std::string& message);
  bool init() override;

  // Replaces the text the raccoon shows.
  void updateRacoonMessage(const std::string& text) { m_message = text; }
  const std::string& getMessage() const { return m_message; }
  // The cell's place on the farm's background tile layer; nothing without one.
  void setPositionByGridPoint(GridPoint cell);

 private:
  std::string m_message;
};
