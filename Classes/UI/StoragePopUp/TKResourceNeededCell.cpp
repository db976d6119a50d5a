// TKResourceNeededCell: creation.
#include "TKResourceNeededCell.h"

TKResourceNeededCell* TKResourceNeededCell::create() { return engine::createAutoreleased<TKResourceNeededCell>(); }

bool TKResourceNeededCell::init() { return engine::TableViewCell::init(); }
