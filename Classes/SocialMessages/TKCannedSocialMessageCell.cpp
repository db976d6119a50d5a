// TKCannedSocialMessageCell: creation.
#include "TKCannedSocialMessageCell.h"

TKCannedSocialMessageCell* TKCannedSocialMessageCell::create() { return engine::createAutoreleased<TKCannedSocialMessageCell>(); }

bool TKCannedSocialMessageCell::init() { return engine::TableViewCell::init(); }
