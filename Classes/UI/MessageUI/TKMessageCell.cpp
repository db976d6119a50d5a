// TKMessageCell: creation.
#include "TKMessageCell.h"

TKMessageCell* TKMessageCell::create() { return engine::createAutoreleased<TKMessageCell>(); }

bool TKMessageCell::init() { return engine::TableViewCell::init(); }
