// TKLabelStyle: the held label and its setters.
#include "TKLabelStyle.h"

#include <cstring>

#include "platform/engine/LabelTTF.h"
#include "platform/engine/Log.h"

// Keeps a reference to the label that the layout reader hands over, and passes text, font name and
// size straight on to it. The setters store nothing, so a value set before the label is assigned
// is lost.
TKLabelStyle* TKLabelStyle::create() { return engine::createAutoreleased<TKLabelStyle>(); }

TKLabelStyle::~TKLabelStyle() {
  m_label.reset();
}

bool TKLabelStyle::onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) {
  if (target != this || !memberVariableName || std::strcmp(memberVariableName, "label_") != 0) return false;
  auto* label = dynamic_cast<engine::LabelTTF*>(node);
  if (!label) {
    engine::logAssertion("Classes/UI/Common/TKLabelStyle", "onAssignCCBMemberVariable", 11,
                         "label_ is not a TrueType label");
  }
  // The same label assigned again keeps the reference already held. A failed cast gives null,
  // which drops a label held before.
  if (label != m_label.get()) {
    m_label = engine::RefPtr<engine::LabelTTF>::retain(label);
  }
  return true;
}

void TKLabelStyle::setText(const char* text) {
  if (m_label && text) m_label->setString(text);
}

void TKLabelStyle::setFontName(const char* fontName) {
  if (m_label && fontName) m_label->setFontName(fontName);
}

void TKLabelStyle::setFontSize(float size) {
  if (m_label) m_label->setFontSize(size);
}
