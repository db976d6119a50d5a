// TKLevelUpCell: creation.
#include "TKLevelUpCell.h"

TKLevelUpCell* TKLevelUpCell::create() { return engine::createAutoreleased<TKLevelUpCell>(); }

bool TKLevelUpCell::init() { return engine::TableViewCell::init(); }
