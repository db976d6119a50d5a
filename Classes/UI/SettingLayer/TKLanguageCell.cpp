// TKLanguageCell: creation.
#include "TKLanguageCell.h"

TKLanguageCell* TKLanguageCell::create() { return engine::createAutoreleased<TKLanguageCell>(); }

bool TKLanguageCell::init() { return engine::TableViewCell::init(); }
