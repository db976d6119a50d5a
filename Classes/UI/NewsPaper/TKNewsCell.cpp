// TKNewsCell: creation.
#include "TKNewsCell.h"

TKNewsCell* TKNewsCell::create() { return engine::createAutoreleased<TKNewsCell>(); }

bool TKNewsCell::init() { return engine::TableViewCell::init(); }
