// The file-local helpers that the TKAttributeWindow*.cpp files share. Only those files include it.
#pragma once

#include <string>

#include "Classes/Main/TKMainController.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Node.h"

namespace TKAttributeWindowHelpers {

inline void show(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

inline void setText(engine::LabelTTF* label, const std::string& text) {
  if (label) label->setString(text);
}

inline TKMainController* mainController() { return TKMainController::getMainController(); }

}  // namespace TKAttributeWindowHelpers
