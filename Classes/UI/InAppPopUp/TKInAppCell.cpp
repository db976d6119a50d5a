// TKInAppCell: creation.
#include "TKInAppCell.h"

TKInAppCell* TKInAppCell::create() { return engine::createAutoreleased<TKInAppCell>(); }

bool TKInAppCell::init() { return engine::TableViewCell::init(); }
