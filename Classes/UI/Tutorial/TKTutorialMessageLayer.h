// TKTutorialMessageLayer: the tutorial's message box. Here so far: the node the layout reader makes
// (create and init) and the box the tutorial asks for, holding the text it shows. Not built yet:
// its layout document, members and behaviour (the tap that finishes the step).
#pragma once

#include <string>

#include "platform/engine/Layer.h"

class TKTutorialMessageLayer : public engine::Layer {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKTutorialMessageLayer* create();
  // A new box (autoreleased, not yet added) showing the message; with a number other than 0 the
  // message is a localised format filled with that number.
  static TKTutorialMessageLayer* getInstance(const std::string& message, int number);
  bool init() override;

  const std::string& getMessage() const { return m_message; }

 private:
  std::string m_message;
};
