// TKStorageCell: one good's cell of the barn or silo popup. Here so far: the node the layout reader
// makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "engine/TableViewCell.h"

class TKStorageCell : public engine::TableViewCell {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKStorageCell* create();
  bool init() override;
};
