// TKLabelStyle: a node that holds one text label of a layout document (member "label_") and lets
// its owner set the text, font name and font size.
#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/MemberVariableAssigner.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"

class TKLabelStyle : public engine::Node, public engine::MemberVariableAssigner {
 public:
  static TKLabelStyle* create();
  ~TKLabelStyle() override;

  // Takes "label_" addressed to this node; a node that is not a TrueType label is logged and
  // holds no label, but counts as taken.
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Each does nothing while no label is held.
  void setText(const char* text);
  void setFontName(const char* fontName);
  void setFontSize(float size);

  engine::LabelTTF* getLabel() const { return m_label.get(); }

 private:
  engine::RefPtr<engine::LabelTTF> m_label;
};
