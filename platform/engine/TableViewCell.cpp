// Table view rows.
#include "engine/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create() { return createAutoreleased<TableViewCell>(); }

}  // namespace engine
