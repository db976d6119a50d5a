// TKStorageCell: creation.
#include "TKStorageCell.h"

TKStorageCell* TKStorageCell::create() { return engine::createAutoreleased<TKStorageCell>(); }

bool TKStorageCell::init() { return engine::TableViewCell::init(); }
