// TKShopCell: creation.
#include "TKShopCell.h"

TKShopCell* TKShopCell::create() { return engine::createAutoreleased<TKShopCell>(); }

bool TKShopCell::init() { return engine::TableViewCell::init(); }
