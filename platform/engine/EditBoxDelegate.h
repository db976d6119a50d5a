// Told about the editing of an edit box.
#pragma once

#include <string>

namespace engine {

class EditBox;

class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox* editBox) { (void)editBox; }
  virtual void editBoxEditingDidEnd(EditBox* editBox) { (void)editBox; }
  virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) { (void)editBox, (void)text; }
  // The keyboard's return key; the editing has ended just before.
  virtual void editBoxReturn(EditBox* editBox) = 0;
};

}  // namespace engine
