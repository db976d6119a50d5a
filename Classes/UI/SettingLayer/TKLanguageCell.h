// TKLanguageCell: one language row of the language popup. Here so far: the node the layout reader
// makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "engine/TableViewCell.h"

class TKLanguageCell : public engine::TableViewCell {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKLanguageCell* create();
  bool init() override;
};
