// TKSocialItemCell: creation.
#include "TKSocialItemCell.h"

TKSocialItemCell* TKSocialItemCell::create() { return engine::createAutoreleased<TKSocialItemCell>(); }

bool TKSocialItemCell::init() { return engine::TableViewCell::init(); }
