// TKRoadSideItemSelectionCell: creation.
#include "TKRoadSideItemSelectionCell.h"

TKRoadSideItemSelectionCell* TKRoadSideItemSelectionCell::create() { return engine::createAutoreleased<TKRoadSideItemSelectionCell>(); }

bool TKRoadSideItemSelectionCell::init() { return engine::TableViewCell::init(); }
