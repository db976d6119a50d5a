// TKQuestsCell: creation.
#include "TKQuestsCell.h"

TKQuestsCell* TKQuestsCell::create() { return engine::createAutoreleased<TKQuestsCell>(); }

bool TKQuestsCell::init() { return engine::TableViewCell::init(); }
