// Setting a laid-out node that a layout document may not give: each call does nothing when the
// node is missing.
#pragma once

#include <string>

#include "Classes/Common/TKUtil.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"

namespace TKNodeText {

inline void setText(engine::LabelTTF* label, const std::string& text) {
  if (label) label->setString(text);
}

// The locale's text for the key.
inline void setLocalisedText(engine::LabelTTF* label, const std::string& key) {
  if (label) label->setString(TKUtil::localisedText(key));
}

inline void setShown(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

inline void setEnabled(engine::MenuItem* item, bool enabled) {
  if (item) item->setEnabled(enabled);
}

}  // namespace TKNodeText
