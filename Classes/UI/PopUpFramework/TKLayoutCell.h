// TKLayoutCell: a table row read from a layout document. It binds the document's members and
// names no menu selectors unless it overrides; a row with icons a finger can hold says which one
// lies under a point, so the table's popup can hold it.
#pragma once

#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/TableViewCell.h"

class TKLayoutCell : public engine::TableViewCell,
                     public engine::SelectorResolver,
                     public KWLayoutMembers {
 public:
  bool init() override { return engine::TableViewCell::init(); }

  // Whether the point (the row's space) lies on an icon that can be held; that icon becomes the
  // row's selected one. A row without such icons holds none.
  virtual bool cellIconTouched(const engine::Point&) { return false; }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
};
