// TKTrainNextOrdersCell: creation.
#include "TKTrainNextOrdersCell.h"

TKTrainNextOrdersCell* TKTrainNextOrdersCell::create() { return engine::createAutoreleased<TKTrainNextOrdersCell>(); }

bool TKTrainNextOrdersCell::init() { return engine::TableViewCell::init(); }
