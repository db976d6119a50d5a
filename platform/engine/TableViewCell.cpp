// Table view rows.
#include "platform/engine/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create() { return createAutoreleased<TableViewCell>(); }

}  // namespace engine
